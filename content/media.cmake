# The game's generated media: sounds made with sox from the recipes in content/sounds/, voice lines
# spoken by espeak-ng from the language files' own texts, pictures rendered from our SVG with
# rsvg-convert, and films made with ffmpeg from those pictures. Everything lands in
# <build tree>/media/ and is built by the target lumora_media; nothing generated goes into git.
#
#   media/sounds/<name>.wav            one per recipe content/sounds/<name>.sox
#   media/voices/<lang>/<clip>.wav     the 13 voice lines in each of the 8 languages
#   media/pictures/<name>.png          film stills (content/art/videos/), printable cards (content/art/markers/),
#                                      interface pictures (content/art/interface/) and the items' pictures
#                                      (content/art/items/)
#                                      and each scenario's places, props, puzzle pieces and screens
#                                      (content/art/haunted/, content/art/orlith/)
#   media/videos/<name>.mp4            vid_haunted_intro, vid_elizabeth_mirror_o, vid_elizabeth_mirror_h

option(LUMORA_MEDIA "Make the game's sounds, voices, pictures and films at build time" ON)

set(LUMORA_MEDIA_DIR "")
if(LUMORA_MEDIA)
  find_program(LUMORA_SOX sox)
  find_program(LUMORA_ESPEAK espeak-ng)
  find_program(LUMORA_FFMPEG ffmpeg)
  find_program(LUMORA_FFPROBE ffprobe)
  find_program(LUMORA_RSVG rsvg-convert)
  set(missing)
  foreach(tool LUMORA_SOX LUMORA_ESPEAK LUMORA_FFMPEG LUMORA_FFPROBE LUMORA_RSVG)
    if(NOT ${tool})
      list(APPEND missing ${tool})
    endif()
  endforeach()
  if(missing)
    message(WARNING "The media are not made: ${missing} not found (./setup.sh installs sox, espeak-ng, ffmpeg "
                    "and librsvg2-bin).")
  else()
    set(LUMORA_MEDIA_DIR "${CMAKE_BINARY_DIR}/media")
  endif()
endif()

# The program and the tests learn where the media are; empty when they are not made.
target_compile_definitions(lumora PRIVATE LUMORA_MEDIA_DIR="${LUMORA_MEDIA_DIR}")
target_compile_definitions(lumora_tests PRIVATE LUMORA_MEDIA_DIR="${LUMORA_MEDIA_DIR}")
target_compile_definitions(lumora_content PRIVATE LUMORA_MEDIA_DIR="${LUMORA_MEDIA_DIR}")
if(NOT LUMORA_MEDIA_DIR)
  return()
endif()

set(content_dir "${PROJECT_SOURCE_DIR}/content")
set(tools_dir "${content_dir}/tools")
foreach(folder sounds voices pictures videos)
  file(MAKE_DIRECTORY "${LUMORA_MEDIA_DIR}/${folder}")
endforeach()
set(media_outputs)

# Sounds.
file(GLOB sound_recipes CONFIGURE_DEPENDS "${content_dir}/sounds/*.sox")
foreach(recipe IN LISTS sound_recipes)
  get_filename_component(name "${recipe}" NAME_WE)
  set(out "${LUMORA_MEDIA_DIR}/sounds/${name}.wav")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND "${CMAKE_COMMAND}" "-DSOX=${LUMORA_SOX}" "-DRECIPE=${recipe}" "-DOUT=${out}" -P
            "${tools_dir}/make_sound.cmake"
    DEPENDS "${recipe}" "${tools_dir}/make_sound.cmake"
    COMMENT "Sound ${name}"
    VERBATIM)
  list(APPEND media_outputs "${out}")
endforeach()

# Voice lines: clip | keys spoken in turn | who speaks.
set(voice_lines
    "vo_letter1|VoiceLetter1|girl" "vo_letter2|VoiceLetter2|girl" "vo_letter3|VoiceLetter3|girl"
    "vo_letter4|VoiceLetter4|girl" "vo_letter5|VoiceLetter5|girl" "vo_letter6|VoiceLetter6|girl"
    "vo_phone_orlith|VoicePhoneOrlith|girl" "vo_phone_haunted|VoicePhoneHaunted|girl"
    "vo_ghost|VoiceGhost|girl" "vo_fireplace|VoiceFireplace|girl"
    "vo_fireplace_answer|VoiceFireplaceAnswer|girl"
    "vo_haunted_intro|HauntedIntroCard1,HauntedIntroCard2|narrator" "vo_whisper|VoiceWhisper|whisper")
# espeak-ng voice per language file (the Chinese voice reads the pinyin its lexicon supplies).
set(espeak_en en-gb)
set(espeak_de de)
set(espeak_fr fr-fr)
set(espeak_it it)
set(espeak_ko ko)
set(espeak_jp ja)
set(espeak_es es)
set(espeak_cn cmn-latn-pinyin)
# Elizabeth, fourteen, from far away; the narrator of the Haunted intro; a whisper in the dark.
set(girl_variant f4)
set(girl_speed 135)
set(girl_pitch 72)
set(girl_effects "highpass 150 reverb 45 50 100 gain -n -3 pad 0.2 0.5")
set(narrator_variant m3)
set(narrator_speed 140)
set(narrator_pitch 35)
set(narrator_effects "lowpass 6000 reverb 20 gain -n -3 pad 0.3 0.5")
set(whisper_variant whisper)
set(whisper_speed 110)
set(whisper_pitch 60)
set(whisper_effects "reverb 70 gain -n -6 pad 0.1 0.6")

foreach(lang en de fr it ko jp es cn)
  file(MAKE_DIRECTORY "${LUMORA_MEDIA_DIR}/voices/${lang}")
  set(lang_file "${content_dir}/packaged/Localization/${lang}.csv")
  set(lexicon "${content_dir}/voices/${lang}.lexicon")
  if(NOT EXISTS "${lexicon}")
    set(lexicon "")
  endif()
  foreach(entry IN LISTS voice_lines)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 clip)
    list(GET fields 1 keys)
    list(GET fields 2 who)
    set(out "${LUMORA_MEDIA_DIR}/voices/${lang}/${clip}.wav")
    add_custom_command(
      OUTPUT "${out}"
      COMMAND "${CMAKE_COMMAND}" "-DESPEAK=${LUMORA_ESPEAK}" "-DSOX=${LUMORA_SOX}" "-DLANG_FILE=${lang_file}"
              "-DKEYS=${keys}" "-DVOICE=${espeak_${lang}}+${${who}_variant}" "-DSPEED=${${who}_speed}"
              "-DPITCH=${${who}_pitch}" "-DEFFECTS=${${who}_effects}" "-DLEXICON=${lexicon}" "-DOUT=${out}" -P
              "${tools_dir}/make_voice.cmake"
      DEPENDS "${lang_file}" ${lexicon} "${tools_dir}/make_voice.cmake"
      COMMENT "Voice ${lang}/${clip}"
      VERBATIM)
    list(APPEND media_outputs "${out}")
  endforeach()
endforeach()

# Pictures: film stills at twice the film's size (room for the slow push-in), printable cards at 300 dpi.
function(lumora_picture svg width)
  get_filename_component(name "${svg}" NAME_WE)
  set(out "${LUMORA_MEDIA_DIR}/pictures/${name}.png")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND "${LUMORA_RSVG}" -w ${width} -o "${out}" "${svg}"
    DEPENDS "${svg}"
    COMMENT "Picture ${name}"
    VERBATIM)
  set(media_outputs ${media_outputs} "${out}" PARENT_SCOPE)
endfunction()
file(GLOB film_stills CONFIGURE_DEPENDS "${content_dir}/art/videos/*.svg")
foreach(svg IN LISTS film_stills)
  lumora_picture("${svg}" 720)
endforeach()
file(GLOB marker_cards CONFIGURE_DEPENDS "${content_dir}/art/markers/*.svg")
foreach(svg IN LISTS marker_cards)
  lumora_picture("${svg}" 744)
endforeach()
# Interface pictures (menu background, tutorial hints and the hand), 512 wide, backgrounds 1080.
file(GLOB interface_pictures CONFIGURE_DEPENDS "${content_dir}/art/interface/*.svg")
foreach(svg IN LISTS interface_pictures)
  if(svg MATCHES "background")
    lumora_picture("${svg}" 1080)
  else()
    lumora_picture("${svg}" 512)
  endif()
endforeach()
# The items' pictures, shown in the inventory and on the item-collected screen.
file(GLOB item_pictures CONFIGURE_DEPENDS "${content_dir}/art/items/*.svg")
foreach(svg IN LISTS item_pictures)
  lumora_picture("${svg}" 512)
endforeach()
# The scenarios' own pictures: the portrait screens (img_*) 1080 wide, a scenario's own film stills
# (film_*) at the stills' size, places, props and pieces 512.
file(GLOB scenario_pictures CONFIGURE_DEPENDS "${content_dir}/art/haunted/*.svg" "${content_dir}/art/orlith/*.svg")
foreach(svg IN LISTS scenario_pictures)
  get_filename_component(name "${svg}" NAME_WE)
  if(name MATCHES "^img_")
    lumora_picture("${svg}" 1080)
  elseif(name MATCHES "^film_")
    lumora_picture("${svg}" 720)
  else()
    lumora_picture("${svg}" 512)
  endif()
endforeach()

# Films: name | stills | seconds each | sound track | colour grade.
set(films
    "vid_haunted_intro|haunted_intro_1,haunted_intro_2,haunted_intro_3|8,8,8|video_haunted_intro|"
    "vid_elizabeth_mirror_o|film_elizabeth_mirror_o_1,film_elizabeth_mirror_o_2,film_elizabeth_mirror_o_3|3,2.5,2.5|video_elizabeth_mirror|"
    "vid_elizabeth_mirror_h|elizabeth_mirror_1,elizabeth_mirror_2,elizabeth_mirror_3|3,2.5,2.5|video_elizabeth_mirror|hue=s=0.35,colorbalance=bs=0.15:bm=0.1"
)
foreach(entry IN LISTS films)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 name)
  list(GET fields 1 stills)
  list(GET fields 2 seconds)
  list(GET fields 3 track)
  list(LENGTH fields field_count)
  set(grade "")
  if(field_count GREATER 4)
    list(GET fields 4 grade)
  endif()
  string(REPLACE "," ";" still_names "${stills}")
  set(still_files)
  foreach(still IN LISTS still_names)
    list(APPEND still_files "${LUMORA_MEDIA_DIR}/pictures/${still}.png")
  endforeach()
  string(REPLACE ";" "," still_arg "${still_files}")
  set(audio "${LUMORA_MEDIA_DIR}/sounds/${track}.wav")
  set(out "${LUMORA_MEDIA_DIR}/videos/${name}.mp4")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND "${CMAKE_COMMAND}" "-DFFMPEG=${LUMORA_FFMPEG}" "-DPICTURES=${still_arg}" "-DSECONDS=${seconds}"
            "-DAUDIO=${audio}" "-DGRADE=${grade}" "-DOUT=${out}" -P "${tools_dir}/make_video.cmake"
    DEPENDS ${still_files} "${audio}" "${tools_dir}/make_video.cmake"
    COMMENT "Film ${name}"
    VERBATIM)
  list(APPEND media_outputs "${out}")
endforeach()

add_custom_target(lumora_media ALL DEPENDS ${media_outputs})
# An installed game finds them beside its packaged files.
install(DIRECTORY "${LUMORA_MEDIA_DIR}/" DESTINATION ${CMAKE_INSTALL_DATADIR}/lumora/media)
# The media tests read what this target makes.
add_dependencies(lumora_tests lumora_media)

add_test(NAME MediaFilms.LengthsAndPictureSize
         COMMAND "${CMAKE_COMMAND}" "-DFFPROBE=${LUMORA_FFPROBE}" "-DMEDIA=${LUMORA_MEDIA_DIR}" -P
                 "${tools_dir}/check_films.cmake")
