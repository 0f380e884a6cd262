# Renders one SVG at its own pixel size: cmake -DSVG=in.svg -DOUTPUT=out.png -P RenderSvg.cmake
# (-DSIZE=N renders it N x N instead, as the desktop icons are).
cmake_minimum_required(VERSION 3.25)
foreach(var SVG OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RenderSvg.cmake: -D${var}=... is required")
  endif()
endforeach()

find_program(RSVG_CONVERT_PROGRAM rsvg-convert)
if(NOT RSVG_CONVERT_PROGRAM)
  message(FATAL_ERROR "rsvg-convert is not installed: run tools/setup.sh to install the asset tools")
endif()

get_filename_component(out_dir "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${out_dir}")
set(partial "${OUTPUT}.partial.png")
# Without SIZE, the SVG's width and height (in px at 96 dpi) are the sprite's pixel size.
set(size_args)
if(DEFINED SIZE)
  set(size_args --width=${SIZE} --height=${SIZE})
endif()
execute_process(
  COMMAND "${RSVG_CONVERT_PROGRAM}" --format=png ${size_args} --output "${partial}" "${SVG}"
  RESULT_VARIABLE status
  ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  file(REMOVE "${partial}")
  string(STRIP "${err}" err)
  message(FATAL_ERROR "${SVG}: rsvg-convert failed: ${err}")
endif()
file(RENAME "${partial}" "${OUTPUT}")
