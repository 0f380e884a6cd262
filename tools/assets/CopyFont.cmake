# Copies one font into the build's assets: cmake -DFONT=name.ttf -DFONT_DIR=dir -DOUTPUT=out -P ...
cmake_minimum_required(VERSION 3.25)
set(source "${FONT_DIR}/${FONT}")
if(NOT EXISTS "${source}")
  message(FATAL_ERROR "${source} is missing (package fonts-dejavu-core): run tools/setup.sh")
endif()
get_filename_component(out_dir "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${out_dir}")
file(COPY_FILE "${source}" "${OUTPUT}" ONLY_IF_DIFFERENT)
