# Makes one sound from its recipe: cmake -DRECIPE=in.sox -DOUTPUT=out.wav -P RenderSound.cmake
# A recipe is sox effect arguments for a null input; a word starting with '#' starts a comment,
# lines are joined with spaces (docs/assets.md). Output: 44.1 kHz, mono, 16-bit WAV, the same
# bytes on every run.
cmake_minimum_required(VERSION 3.25)
foreach(var RECIPE OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RenderSound.cmake: -D${var}=... is required")
  endif()
endforeach()

find_program(SOX_PROGRAM sox)
if(NOT SOX_PROGRAM)
  message(FATAL_ERROR "sox is not installed: run tools/setup.sh to install the asset tools")
endif()

file(STRINGS "${RECIPE}" lines ENCODING UTF-8)
set(text "")
foreach(line IN LISTS lines)
  # A comment starts with a '#' that begins a word, so sharps such as G#3 stay notes.
  string(REGEX REPLACE "(^|[ \t])#.*$" "\\1" line "${line}")
  string(STRIP "${line}" line)
  if(NOT line STREQUAL "")
    string(APPEND text " ${line}")
  endif()
endforeach()
separate_arguments(effects UNIX_COMMAND "${text}")
if(NOT effects)
  message(FATAL_ERROR "${RECIPE}: the recipe holds no sox arguments")
endif()

get_filename_component(out_dir "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${out_dir}")
# Written aside and renamed, so an interrupted build never leaves half a file behind.
set(partial "${OUTPUT}.partial.wav")
# -R seeds dither and noise generators: rebuilding gives the same file.
execute_process(
  COMMAND "${SOX_PROGRAM}" -R -n -r 44100 -c 1 -b 16 "${partial}" ${effects}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  file(REMOVE "${partial}")
  string(STRIP "${err}" err)
  message(FATAL_ERROR "${RECIPE}: sox failed: ${err}")
endif()
if(NOT err STREQUAL "")
  string(STRIP "${err}" err)
  message(WARNING "${RECIPE}: ${err}")
endif()
file(RENAME "${partial}" "${OUTPUT}")
