# The Debian package (tools/package.sh runs cpack): what cmake --install lays out, under /usr.
# Only the install rules count, and tests and benchmarks have none: nothing of the build comes
# along.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME riddlebox)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${RIDDLEBOX_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${RIDDLEBOX_MAINTAINER}")
# The first line is the synopsis; CPack indents the rest as the control file wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "casual puzzle game of short numbered levels
Riddlebox is a puzzle game of short numbered levels, each with a trick to
find: draw one stroke through hidden checkpoints, rub away the right
pictures, sweep a magnifier or an x-ray glass over a picture, or drag an
item to its place.")
# The linked libraries come from dpkg-shlibdeps; the ones opened when first needed and the system
# fonts the game reads are named here: libcurl (network), and what the SDL linked into the game
# loads (tools/setup-sdl.sh): X11's extensions for the window; sound through PulseAudio or ALSA,
# OpenGL and udev (game controllers) where there are;
# Wayland's libraries for SDL_VIDEODRIVER=wayland.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libxext6, libxcursor1, libxi6, libxfixes3, libxrandr2, libxss1, libcurl4, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "libpulse0 | libasound2, libsamplerate0, libgl1, libudev1")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS
  "libwayland-client0, libwayland-cursor0, libwayland-egl1, libxkbcommon0, libdecor-0-0")
include(CPack)
