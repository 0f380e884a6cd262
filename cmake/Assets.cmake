# Generated assets (PNG from SVG, WAV from sound recipes, the fonts) live in the build tree only;
# docs/assets.md describes the sources. One custom command per file, so a changed source
# rebuilds only its own output.
set(RIDDLEBOX_BUILD_ASSETS_DIR ${CMAKE_BINARY_DIR}/assets)
file(MAKE_DIRECTORY ${RIDDLEBOX_BUILD_ASSETS_DIR})

set(RIDDLEBOX_SOURCE_ASSETS_DIR ${CMAKE_SOURCE_DIR}/assets)
set(RIDDLEBOX_ASSET_TOOLS ${CMAKE_SOURCE_DIR}/tools/assets)
set(RIDDLEBOX_FONT_DIR /usr/share/fonts/truetype/dejavu
    CACHE PATH "Folder holding DejaVuSans.ttf and DejaVuSans-Bold.ttf (fonts-dejavu-core)")

# The tools are looked up again by the build scripts, so installing them later needs no
# reconfigure; this only warns early.
find_program(RIDDLEBOX_RSVG_CONVERT rsvg-convert)
find_program(RIDDLEBOX_SOX sox)
foreach(tool RSVG_CONVERT SOX)
  if(NOT RIDDLEBOX_${tool})
    message(WARNING "Asset tool ${tool} not found: the asset build will fail; run tools/setup.sh")
  endif()
endforeach()

set(riddlebox_asset_outputs)

# Sprites: assets/<path>.svg -> <build assets>/<path>.png
file(GLOB_RECURSE riddlebox_svgs CONFIGURE_DEPENDS ${RIDDLEBOX_SOURCE_ASSETS_DIR}/*.svg)
foreach(svg IN LISTS riddlebox_svgs)
  file(RELATIVE_PATH rel ${RIDDLEBOX_SOURCE_ASSETS_DIR} ${svg})
  string(REGEX REPLACE "\\.svg$" ".png" rel_png ${rel})
  set(png ${RIDDLEBOX_BUILD_ASSETS_DIR}/${rel_png})
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -DSVG=${svg} -DOUTPUT=${png} -P ${RIDDLEBOX_ASSET_TOOLS}/RenderSvg.cmake
    DEPENDS ${svg} ${RIDDLEBOX_ASSET_TOOLS}/RenderSvg.cmake
    COMMENT "Sprite ${rel_png}"
    VERBATIM)
  list(APPEND riddlebox_asset_outputs ${png})
endforeach()

# Sounds: assets/Sounds/<path>.sox -> <build assets>/Sounds/<path>.wav
file(GLOB_RECURSE riddlebox_recipes CONFIGURE_DEPENDS ${RIDDLEBOX_SOURCE_ASSETS_DIR}/Sounds/*.sox)
foreach(recipe IN LISTS riddlebox_recipes)
  file(RELATIVE_PATH rel ${RIDDLEBOX_SOURCE_ASSETS_DIR} ${recipe})
  string(REGEX REPLACE "\\.sox$" ".wav" rel_wav ${rel})
  set(wav ${RIDDLEBOX_BUILD_ASSETS_DIR}/${rel_wav})
  add_custom_command(
    OUTPUT ${wav}
    COMMAND ${CMAKE_COMMAND} -DRECIPE=${recipe} -DOUTPUT=${wav}
            -P ${RIDDLEBOX_ASSET_TOOLS}/RenderSound.cmake
    DEPENDS ${recipe} ${RIDDLEBOX_ASSET_TOOLS}/RenderSound.cmake
    COMMENT "Sound ${rel_wav}"
    VERBATIM)
  list(APPEND riddlebox_asset_outputs ${wav})
endforeach()

# Fonts, copied from the system package.
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  set(out ${RIDDLEBOX_BUILD_ASSETS_DIR}/Fonts/${font})
  set(depends ${RIDDLEBOX_ASSET_TOOLS}/CopyFont.cmake)
  # A font missing now must not break the build graph: the copy then runs, and fails with the fix.
  if(EXISTS ${RIDDLEBOX_FONT_DIR}/${font})
    list(APPEND depends ${RIDDLEBOX_FONT_DIR}/${font})
  else()
    message(WARNING "Font ${RIDDLEBOX_FONT_DIR}/${font} not found: run tools/setup.sh")
  endif()
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DFONT=${font} -DFONT_DIR=${RIDDLEBOX_FONT_DIR} -DOUTPUT=${out}
            -P ${RIDDLEBOX_ASSET_TOOLS}/CopyFont.cmake
    DEPENDS ${depends}
    COMMENT "Font Fonts/${font}"
    VERBATIM)
  list(APPEND riddlebox_asset_outputs ${out})
endforeach()

add_custom_target(riddlebox_assets ALL DEPENDS ${riddlebox_asset_outputs})
