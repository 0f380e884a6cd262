# cmake --install lays the game out as Debian lays out games: the binary in <prefix>/games, its
# assets in <prefix>/share/games/riddlebox (found from the binary at run time, so any prefix
# works), and the desktop files where menus, software centres and man look for them.
# The application id of the settings' default "appId" (docs/services.md), in AppStream's reverse-DNS form.
set(RIDDLEBOX_APP_ID com.riddlebox.puzzle)
set(RIDDLEBOX_INSTALL_BINDIR games)
set(RIDDLEBOX_INSTALL_ASSETDIR share/games/riddlebox)
set(RIDDLEBOX_INSTALL_DOCDIR share/doc/riddlebox)
set(RIDDLEBOX_DIST_DIR ${CMAKE_SOURCE_DIR}/dist/linux)
set(RIDDLEBOX_DIST_BUILD_DIR ${CMAKE_BINARY_DIR}/dist)
# Whoever builds the package answers for it (the Maintainer field and the changelog's signature).
set(RIDDLEBOX_MAINTAINER "Riddlebox developers <maintainers@riddlebox.example>"
    CACHE STRING "Maintainer of the Debian package, 'Name <address>'")

file(RELATIVE_PATH riddlebox_installed_assets /${RIDDLEBOX_INSTALL_BINDIR} /${RIDDLEBOX_INSTALL_ASSETDIR})
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/app/AssetFolders.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS RIDDLEBOX_INSTALLED_ASSETS="${riddlebox_installed_assets}")

# The icon at the hicolor theme's usual sizes, rendered from the game's own sprite.
set(riddlebox_icon_svg ${CMAKE_SOURCE_DIR}/assets/Sprites/Game/Icon.svg)
set(riddlebox_dist_outputs)
foreach(size 16 24 32 48 64 128 256 512)
  set(png ${RIDDLEBOX_DIST_BUILD_DIR}/icons/${size}x${size}/apps/riddlebox.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -DSVG=${riddlebox_icon_svg} -DOUTPUT=${png} -DSIZE=${size}
            -P ${RIDDLEBOX_ASSET_TOOLS}/RenderSvg.cmake
    DEPENDS ${riddlebox_icon_svg} ${RIDDLEBOX_ASSET_TOOLS}/RenderSvg.cmake
    COMMENT "Icon ${size}x${size}"
    VERBATIM)
  list(APPEND riddlebox_dist_outputs ${png})
  install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${riddlebox_icon_svg} DESTINATION share/icons/hicolor/scalable/apps
        RENAME riddlebox.svg)

# Texts that carry the version, the date of the release or the maintainer. Debian wants the
# manual page and the changelog compressed with gzip -9n (no name, no time stamp).
execute_process(COMMAND date -u -R -d "${RIDDLEBOX_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE RIDDLEBOX_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(${RIDDLEBOX_DIST_DIR}/riddlebox.6.in ${RIDDLEBOX_DIST_BUILD_DIR}/riddlebox.6 @ONLY)
configure_file(${RIDDLEBOX_DIST_DIR}/changelog.in ${RIDDLEBOX_DIST_BUILD_DIR}/changelog @ONLY)
configure_file(${RIDDLEBOX_DIST_DIR}/riddlebox.metainfo.xml.in
               ${RIDDLEBOX_DIST_BUILD_DIR}/${RIDDLEBOX_APP_ID}.metainfo.xml @ONLY)
find_program(RIDDLEBOX_GZIP gzip REQUIRED)
foreach(text riddlebox.6 changelog)
  add_custom_command(
    OUTPUT ${RIDDLEBOX_DIST_BUILD_DIR}/${text}.gz
    COMMAND ${RIDDLEBOX_GZIP} -9nkf ${RIDDLEBOX_DIST_BUILD_DIR}/${text}
    DEPENDS ${RIDDLEBOX_DIST_BUILD_DIR}/${text}
    COMMENT "Compressing ${text}"
    VERBATIM)
  list(APPEND riddlebox_dist_outputs ${RIDDLEBOX_DIST_BUILD_DIR}/${text}.gz)
endforeach()
add_custom_target(riddlebox_dist ALL DEPENDS ${riddlebox_dist_outputs})

install(TARGETS riddlebox RUNTIME DESTINATION ${RIDDLEBOX_INSTALL_BINDIR})
# What the game reads: the authored JSON and the built pictures and sounds; their sources (SVG,
# sound recipes) stay behind. The fonts are not copied: the game falls back to the system's
# (fonts-dejavu-core, a dependency of the package).
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${RIDDLEBOX_INSTALL_ASSETDIR}
        FILES_MATCHING PATTERN "*.json" PATTERN "settings.example.json" EXCLUDE)
install(DIRECTORY ${RIDDLEBOX_BUILD_ASSETS_DIR}/ DESTINATION ${RIDDLEBOX_INSTALL_ASSETDIR}
        FILES_MATCHING PATTERN "*.png" PATTERN "*.wav" PATTERN "*.partial.*" EXCLUDE
        PATTERN "Fonts" EXCLUDE)
install(FILES ${RIDDLEBOX_DIST_DIR}/riddlebox.desktop DESTINATION share/applications
        RENAME ${RIDDLEBOX_APP_ID}.desktop)
install(FILES ${RIDDLEBOX_DIST_BUILD_DIR}/${RIDDLEBOX_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${RIDDLEBOX_DIST_BUILD_DIR}/riddlebox.6.gz DESTINATION share/man/man6)
install(FILES ${RIDDLEBOX_DIST_DIR}/copyright ${RIDDLEBOX_DIST_BUILD_DIR}/changelog.gz
        DESTINATION ${RIDDLEBOX_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/assets/settings.example.json
        DESTINATION ${RIDDLEBOX_INSTALL_DOCDIR}/examples)
