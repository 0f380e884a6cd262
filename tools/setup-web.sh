#!/usr/bin/env bash
# Installs Debian's Emscripten and builds every library the browser build links, from Debian's
# source packages, into one prefix (RIDDLEBOX_WEB_PREFIX, default ~/.cache/riddlebox-web). Each
# library is built once: a stamp named after its source version and build options skips it on the
# next run.
# Emscripten's ports download from the internet and are never used. Prints the versions built.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${RIDDLEBOX_WEB_CACHE:-$HOME/.cache/riddlebox-web}"
prefix="${RIDDLEBOX_WEB_PREFIX:-$cache/prefix}"
configure=(emcmake)
source "$root/tools/lib/debian_source.sh"

# The host tools: the compiler, what unpacks a source package, tclsh for SQLite's amalgamation,
# the browser and the npm client for the browser test.
packages=(emscripten dpkg-dev tcl chromium npm ninja-build cmake)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# nodesource's node already brings npm; Debian's npm package would conflict with it.
if command -v npm >/dev/null; then
  missing=("${missing[@]/npm/}")
fi
read -r -a missing <<<"${missing[*]}"

updated=0
add_deb_src && updated=1
if [ ${#missing[@]} -gt 0 ]; then
  [ "$updated" = 1 ] || $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Debian's Emscripten needs its own node modules (acorn) when optimising.
export NODE_PATH=/usr/share/nodejs
mkdir -p "$prefix" "$sources" "$work"

built=()

# zlib's CMake wants win32/ files the Debian tarball drops; its own configure works.
dir="$(fetch_source zlib)"
stamp="$prefix/.built-$(basename "$dir")"
if [ ! -f "$stamp" ]; then
  echo "setup-web: building $(basename "$dir")" >&2
  rm -rf "$work/zlib" && cp -r "$dir" "$work/zlib"
  (cd "$work/zlib" && emconfigure ./configure --static --prefix="$prefix" \
    && emmake make -j"$jobs" libz.a && emmake make install) >"$work/zlib.log" 2>&1 || {
    echo "setup-web: zlib failed, see $work/zlib.log" >&2
    exit 1
  }
  rm -rf "$work/zlib"
  touch "$stamp"
fi
built+=("$(basename "$dir")")

# SDL2 finds the Emscripten platform itself; what it would probe for one by one (and what a
# browser never has) is switched off, which shortens its configure.
cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
  -DSDL_THREADS=OFF -DSDL_HIDAPI=OFF -DSDL_DUMMYAUDIO=OFF -DSDL_DISKAUDIO=OFF -DSDL_OFFSCREEN=OFF
cmake_lib libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_TOOLS=OFF \
  -DZLIB_ROOT="$prefix"
cmake_lib freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
  -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix"
cmake_lib libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_AVIF=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_PNG=ON -DZLIB_ROOT="$prefix"
cmake_lib libsdl2-ttf -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF
cmake_lib libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
cmake_lib box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
cmake_lib fmtlib -DFMT_TEST=OFF -DFMT_DOC=OFF
cmake_lib spdlog -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_EXAMPLE=OFF -DSPDLOG_BUILD_TESTS=OFF
cmake_lib nlohmann-json3 -DJSON_BuildTests=OFF
cmake_lib cli11 -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF -DCLI11_BUILD_DOCS=OFF
cmake_lib tweeny -DTWEENY_BUILD_EXAMPLES=OFF -DTWEENY_BUILD_DOCUMENTATION=OFF

# SQLite: the Debian source is the full tree; the host makes the amalgamation, emcc compiles it.
dir="$(fetch_source sqlite3)"
stamp="$prefix/.built-$(basename "$dir")"
if [ ! -f "$stamp" ]; then
  echo "setup-web: building $(basename "$dir")" >&2
  rm -rf "$work/sqlite3" && mkdir -p "$work/sqlite3"
  (cd "$work/sqlite3" && "$dir/configure" --disable-tcl >/dev/null && make -j"$jobs" sqlite3.c \
    && emcc -O2 -c sqlite3.c -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -o sqlite3.o \
    && emar rcs libsqlite3.a sqlite3.o \
    && mkdir -p "$prefix/include" "$prefix/lib" \
    && cp sqlite3.h sqlite3ext.h "$prefix/include/" && cp libsqlite3.a "$prefix/lib/") \
    >"$work/sqlite3.log" 2>&1 || {
    echo "setup-web: sqlite3 failed, see $work/sqlite3.log" >&2
    exit 1
  }
  rm -rf "$work/sqlite3"
  touch "$stamp"
fi
built+=("$(basename "$dir")")

# The static configs of SDL2_image/ttf/mixer name only SDL2_x::SDL2_x-static; cmake/Web.cmake
# adds the aliases. curl is only a header dependency of the engine: the web build has no libcurl.
echo "setup-web: emscripten $(dpkg-query -W -f='${Version}' emscripten) in $prefix"
echo "setup-web: libraries ${built[*]}"
