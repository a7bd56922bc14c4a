# Makes one sound from its recipe with sox (run as: cmake -DSOX=... -DRECIPE=... -DOUT=... -P make_sound.cmake).
#
# A recipe is a text file of lines:
#   # a comment (also after a line's text)
#   layer <sox effects>   one layer, synthesised from silence at 48 kHz mono: "layer synth 0.2 sine 440 fade 0 0.2 0.1"
#   final <sox effects>   effects applied to the mix of all layers (optional, one line)
# Layers are mixed together (each placed in time with its own "pad" or "delay"). Arguments are split like
# a shell's words but no shell runs them, and sox runs in repeatable mode, so noise comes out the same
# on every build.

foreach(var SOX RECIPE OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "make_sound: ${var} is not set")
  endif()
endforeach()

file(STRINGS "${RECIPE}" lines ENCODING UTF-8)
get_filename_component(name "${OUT}" NAME_WE)
set(parts "${OUT}.parts")
file(REMOVE_RECURSE "${parts}")
file(MAKE_DIRECTORY "${parts}")

set(layers)
set(final)
set(number 0)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "#.*$" "" line "${line}")
  string(STRIP "${line}" line)
  if(line STREQUAL "")
    continue()
  endif()
  if(line MATCHES "^layer[ \t]+(.+)$")
    separate_arguments(effects UNIX_COMMAND "${CMAKE_MATCH_1}")
    set(part "${parts}/${number}.wav")
    math(EXPR number "${number} + 1")
    execute_process(COMMAND "${SOX}" -R -n -r 48000 -c 1 -b 16 "${part}" ${effects}
                    RESULT_VARIABLE result ERROR_VARIABLE error)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "${RECIPE}: layer ${number} failed: ${error}")
    endif()
    list(APPEND layers "${part}")
  elseif(line MATCHES "^final[ \t]+(.+)$")
    separate_arguments(final UNIX_COMMAND "${CMAKE_MATCH_1}")
  else()
    message(FATAL_ERROR "${RECIPE}: expected 'layer ...' or 'final ...', got: ${line}")
  endif()
endforeach()

list(LENGTH layers count)
if(count EQUAL 0)
  message(FATAL_ERROR "${RECIPE}: no layer")
elseif(count EQUAL 1)
  set(inputs ${layers})
else()
  set(inputs -m ${layers})
endif()
execute_process(COMMAND "${SOX}" -R ${inputs} -r 48000 -c 1 -b 16 "${OUT}" ${final}
                RESULT_VARIABLE result ERROR_VARIABLE error)
file(REMOVE_RECURSE "${parts}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${RECIPE}: mixing failed: ${error}")
endif()
