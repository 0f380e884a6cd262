# Generated assets (PNG from SVG, WAV from sound recipes, the font) live in the build tree only.
set(RIDDLEBOX_BUILD_ASSETS_DIR ${CMAKE_BINARY_DIR}/assets)
file(MAKE_DIRECTORY ${RIDDLEBOX_BUILD_ASSETS_DIR})
add_custom_target(riddlebox_assets)
