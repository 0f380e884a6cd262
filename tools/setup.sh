#!/usr/bin/env bash
# Installs every Debian package Riddlebox needs to build, test and play, then builds SDL2 and its
# satellite libraries from Debian's source for the desktop build (tools/setup-sdl.sh: about 40 s
# on two cores, once; cached in ~/.cache/riddlebox-sdl). Safe to run again.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

# Debian's SDL2 development packages bring what tools/setup-sdl.sh builds against (the headers of
# X11, PulseAudio, ALSA, Wayland, FreeType, ...).
packages=(
  build-essential cmake ninja-build pkg-config clang-format
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libx11-dev libpng-dev
  libbox2d-dev nlohmann-json3-dev libsqlite3-dev sqlite3 libcurl4-openssl-dev
  libcli11-dev libspdlog-dev libfmt-dev libgtest-dev libgmock-dev libbenchmark-dev
  libtweeny-dev libcpp-httplib-dev librsvg2-bin sox fonts-dejavu-core xvfb xauth
  xdotool x11-utils clang libclang-rt-14-dev
  imagemagick python3
  dpkg-dev file lintian desktop-file-utils appstream man-db
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
"$root/tools/setup-sdl.sh"
