# The browser build (Emscripten, tools/build-web.sh) and the desktop build share every source
# but a few: files under a web/ folder are the browser's, the list below the desktop's. Included
# after the targets exist, so the target list above stays one for both.
set(RIDDLEBOX_DESKTOP_ONLY_SOURCES
  platform/backend/sdl/RunWindowed.cpp          # the browser's page calls the frames
  platform/core/SharedLibrary.cpp
  platform/core/BackgroundJobs.cpp           # threads; the browser's run between frames
  platform/sdk/net/HttpTransfers.cpp            # libcurl; the browser's is emscripten_fetch
  platform/sdk/net/HttpClient.cpp
  platform/sdk/net/detail/CurlLibrary.cpp
  platform/render/detail/OnlySoftwareGl.cpp
  platform/sdk/device/detail/NetworkPresence.cpp
  platform/store/detail/JournalMode.cpp
  platform/core/NumberText.cpp)

foreach(target riddlebox_platform riddlebox_game riddlebox_app)
  get_target_property(sources ${target} SOURCES)
  if(EMSCRIPTEN)
    foreach(desktop IN LISTS RIDDLEBOX_DESKTOP_ONLY_SOURCES)
      list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/src/${desktop})
    endforeach()
  else()
    list(FILTER sources EXCLUDE REGEX "/web/[^/]+\\.cpp$")
  endif()
  set_property(TARGET ${target} PROPERTY SOURCES ${sources})
endforeach()

if(NOT EMSCRIPTEN)
  return()
endif()

# libcurl is not used at all (emscripten_fetch).
get_target_property(includes riddlebox_platform INCLUDE_DIRECTORIES)
list(FILTER includes EXCLUDE REGEX "CURL::libcurl")
set_property(TARGET riddlebox_platform PROPERTY INCLUDE_DIRECTORIES ${includes})

# nlohmann-json reports a damaged file by exception: they must be catchable.
foreach(target riddlebox_platform riddlebox_game riddlebox_app riddlebox)
  target_compile_options(${target} PRIVATE -fexceptions -Wno-deprecated-experimental-coroutine)
endforeach()
# libc++ 13 keeps its coroutine types in std::experimental (web/include/coroutine).
target_include_directories(riddlebox_platform SYSTEM PUBLIC ${CMAKE_SOURCE_DIR}/web/include)

# Assets are packed into riddlebox.data at the paths the desktop build reads them from.
set(RIDDLEBOX_WEB_PAGE ${CMAKE_SOURCE_DIR}/web)
set_target_properties(riddlebox PROPERTIES SUFFIX ".js")
target_link_options(riddlebox PRIVATE
  -fexceptions
  -sALLOW_MEMORY_GROWTH=1
  -sFETCH=1
  -lidbfs.js
  -lnodefs.js
  -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,callMain,addRunDependency,removeRunDependency
  -sEXPORTED_FUNCTIONS=_main,_riddlebox_storage_saved
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${RIDDLEBOX_WEB_PAGE}/library_funcs.txt"
  "SHELL:--pre-js ${RIDDLEBOX_WEB_PAGE}/pre.js"
  "SHELL:--pre-js ${CMAKE_BINARY_DIR}/riddlebox-data.js"
  "SHELL:--pre-js ${CMAKE_BINARY_DIR}/riddlebox-more.js")
set_property(TARGET riddlebox APPEND PROPERTY LINK_DEPENDS
  ${RIDDLEBOX_WEB_PAGE}/pre.js ${RIDDLEBOX_WEB_PAGE}/library_funcs.txt
  ${CMAKE_BINARY_DIR}/riddlebox-data.js ${CMAKE_BINARY_DIR}/riddlebox-more.js)

# The assets, packed by Emscripten's file packager at the paths the desktop build reads them
# from, in two packs: riddlebox.data holds what the splash, the menus and the first levels of each
# mode show and is loaded before main; riddlebox-more.data (every later level's pictures) is
# fetched once the first frame is up (web/site/index.html), or at once under node. Sources that
# only make assets (SVG, sound recipes) stay out.
# (Every level but 1, 2 and erase-mode 0 to 2, whatever its number of digits: a level in both packs
# makes the page's file system refuse the second.)
set(riddlebox_later_levels
  */Sprites/Levels/Level[3-9]* */Sprites/Levels/Level[12][0-9]*
  */Sprites/LevelsDelete/Level_2_[3-9]* */Sprites/LevelsDelete/Level_2_[12][0-9]*)
set(riddlebox_packer python3 ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py)
file(GLOB_RECURSE riddlebox_source_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/riddlebox.data ${CMAKE_BINARY_DIR}/riddlebox-data.js
  COMMAND ${riddlebox_packer} ${CMAKE_BINARY_DIR}/riddlebox.data --from-emcc
          --preload ${RIDDLEBOX_BUILD_ASSETS_DIR}@${RIDDLEBOX_BUILD_ASSETS_DIR}
          ${CMAKE_SOURCE_DIR}/assets@${CMAKE_SOURCE_DIR}/assets
          --exclude *.svg *.sox ${riddlebox_later_levels}
          --js-output=${CMAKE_BINARY_DIR}/riddlebox-data.js
  COMMAND ${riddlebox_packer} ${CMAKE_BINARY_DIR}/riddlebox-more.data --from-emcc
          --preload ${RIDDLEBOX_BUILD_ASSETS_DIR}/Sprites/Levels@${RIDDLEBOX_BUILD_ASSETS_DIR}/Sprites/Levels
          ${RIDDLEBOX_BUILD_ASSETS_DIR}/Sprites/LevelsDelete@${RIDDLEBOX_BUILD_ASSETS_DIR}/Sprites/LevelsDelete
          --exclude */Levels/Level1 */Levels/Level2 */LevelsDelete/Level_2_[0-2]
          --js-output=${CMAKE_BINARY_DIR}/riddlebox-more-pack.js
  COMMAND ${CMAKE_COMMAND} -DINPUT=${CMAKE_BINARY_DIR}/riddlebox-more-pack.js
          -DOUTPUT=${CMAKE_BINARY_DIR}/riddlebox-more.js -P ${RIDDLEBOX_WEB_PAGE}/WrapLaterPack.cmake
  DEPENDS riddlebox_assets ${riddlebox_source_assets} ${riddlebox_asset_outputs}
          ${RIDDLEBOX_WEB_PAGE}/WrapLaterPack.cmake
  BYPRODUCTS ${CMAKE_BINARY_DIR}/riddlebox-more.data ${CMAKE_BINARY_DIR}/riddlebox-more.js
  COMMENT "Packing riddlebox.data and riddlebox-more.data"
  VERBATIM)
add_custom_target(riddlebox_data DEPENDS ${CMAKE_BINARY_DIR}/riddlebox-data.js)
add_dependencies(riddlebox riddlebox_data riddlebox_page)

# The page around the game: copied beside riddlebox.js, so build-web/ is the site.
file(GLOB riddlebox_page_files CONFIGURE_DEPENDS ${RIDDLEBOX_WEB_PAGE}/site/*)
set(riddlebox_page_outputs)
foreach(page IN LISTS riddlebox_page_files)
  get_filename_component(name ${page} NAME)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${page} ${CMAKE_BINARY_DIR}/${name}
    DEPENDS ${page} VERBATIM)
  list(APPEND riddlebox_page_outputs ${CMAKE_BINARY_DIR}/${name})
endforeach()
add_custom_target(riddlebox_page ALL DEPENDS ${riddlebox_page_outputs})

# The headless game under node, for the scenario scripts (tests/web/node_scenarios.sh).
file(WRITE ${CMAKE_BINARY_DIR}/riddlebox-node
  "#!/bin/sh\n# The browser build run headless under node; arguments as for the desktop build.\n"
  "exec node --no-experimental-fetch \"$(dirname \"$0\")/riddlebox.js\" \"$@\"\n")
file(CHMOD ${CMAKE_BINARY_DIR}/riddlebox-node PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The page's icons, from the game's own.
foreach(size 192 512)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/icon-${size}.png
    COMMAND rsvg-convert -w ${size} -h ${size} -o ${CMAKE_BINARY_DIR}/icon-${size}.png
            ${CMAKE_SOURCE_DIR}/assets/Sprites/Game/Icon.svg
    DEPENDS ${CMAKE_SOURCE_DIR}/assets/Sprites/Game/Icon.svg VERBATIM)
  list(APPEND riddlebox_page_outputs ${CMAKE_BINARY_DIR}/icon-${size}.png)
endforeach()
add_custom_target(riddlebox_icons ALL DEPENDS ${riddlebox_page_outputs})

# The service worker's cache is named after the build it caches.
add_custom_command(TARGET riddlebox POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${RIDDLEBOX_WEB_PAGE}/sw.js.in -DOUTPUT=${CMAKE_BINARY_DIR}/sw.js
          -DSITE=${CMAKE_BINARY_DIR}
          -P ${RIDDLEBOX_WEB_PAGE}/StampServiceWorker.cmake
  VERBATIM)

# The headers nearly every file reads, parsed once per library: a third less compiling.
foreach(target riddlebox_platform riddlebox_game riddlebox_app)
  target_precompile_headers(${target} PRIVATE
    <nlohmann/json.hpp> <functional> <map> <memory> <optional> <string> <string_view> <vector>)
endforeach()
