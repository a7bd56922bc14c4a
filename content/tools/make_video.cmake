# Makes one film with ffmpeg from still pictures and a sound track (run as:
# cmake -DFFMPEG=... -DPICTURES=a.png,b.png -DSECONDS=8,8 -DAUDIO=bed.wav -DOUT=film.mp4 -P make_video.cmake).
#
#   PICTURES  the stills in order; SECONDS how long each is shown. Each still drifts slowly closer and
#             fades in from black and out to black.
#   GRADE     optional ffmpeg filters applied to the whole film (a colour grade)
# The film is H.264 in MP4, 540x960 at 24 frames a second, with AAC sound, written bit-exact so that the
# same inputs give the same file.

foreach(var FFMPEG PICTURES SECONDS AUDIO OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "make_video: ${var} is not set")
  endif()
endforeach()
set(fps 24)
string(REPLACE "," ";" pictures "${PICTURES}")
string(REPLACE "," ";" seconds "${SECONDS}")
list(LENGTH pictures count)
list(LENGTH seconds count_seconds)
if(NOT count EQUAL count_seconds)
  message(FATAL_ERROR "make_video: ${count} pictures but ${count_seconds} durations")
endif()

set(inputs)
set(graph "")
set(labels "")
set(total 0)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  list(GET pictures ${i} picture)
  list(GET seconds ${i} duration)
  list(APPEND inputs -i "${picture}")
  # Frames of this still (durations in tenths of a second keep the arithmetic whole).
  string(REGEX REPLACE "\\..*$" "" whole "${duration}")
  if(duration MATCHES "\\.([0-9])")
    math(EXPR tenths "${whole} * 10 + ${CMAKE_MATCH_1}")
  else()
    math(EXPR tenths "${whole} * 10")
  endif()
  math(EXPR frames "${tenths} * ${fps} / 10")
  math(EXPR out_start_tenths "${tenths} - 6")
  math(EXPR out_whole "${out_start_tenths} / 10")
  math(EXPR out_part "${out_start_tenths} % 10")
  string(APPEND graph
         "[${i}:v]scale=720:1280,zoompan=z='min(zoom+0.0006,1.12)':d=${frames}:"
         "x='iw/2-(iw/zoom/2)':y='ih/2-(ih/zoom/2)':s=540x960:fps=${fps},"
         "fade=t=in:st=0:d=0.6,fade=t=out:st=${out_whole}.${out_part}:d=0.6,setsar=1[v${i}];")
  string(APPEND labels "[v${i}]")
  math(EXPR total "${total} + ${tenths}")
endforeach()
set(grade_filter "")
if(DEFINED GRADE AND NOT GRADE STREQUAL "")
  set(grade_filter ",${GRADE}")
endif()
string(APPEND graph "${labels}concat=n=${count}:v=1:a=0${grade_filter},format=yuv420p[v]")
math(EXPR total_whole "${total} / 10")
math(EXPR total_part "${total} % 10")

execute_process(
  COMMAND "${FFMPEG}" -nostdin -y -loglevel error ${inputs} -i "${AUDIO}" -filter_complex "${graph}"
          -map "[v]" -map ${count}:a -c:v libx264 -preset veryfast -crf 26 -r ${fps} -c:a aac -b:a 96k
          -t ${total_whole}.${total_part} -map_metadata -1 -fflags +bitexact -flags:v +bitexact
          -flags:a +bitexact -movflags +faststart "${OUT}"
  RESULT_VARIABLE result ERROR_VARIABLE error)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ffmpeg failed for ${OUT}: ${error}")
endif()
