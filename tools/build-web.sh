#!/usr/bin/env bash
# Configures and builds the browser version into build-web/ (or $RIDDLEBOX_WEB_BUILD_DIR) with
# Debian's Emscripten, against the libraries tools/setup-web.sh built. Extra arguments go to CMake.
# build-web/ is then the whole site: index.html, riddlebox.js/.wasm/.data, the service worker.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${RIDDLEBOX_WEB_BUILD_DIR:-$root/build-web}"
prefix="${RIDDLEBOX_WEB_PREFIX:-${RIDDLEBOX_WEB_CACHE:-$HOME/.cache/riddlebox-web}/prefix}"
# Debian's Emscripten needs its own node modules (acorn) when optimising.
export NODE_PATH=/usr/share/nodejs
if [ ! -f "$build/CMakeCache.txt" ]; then
  emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DRIDDLEBOX_TESTS=OFF -DRIDDLEBOX_BENCH=OFF \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" "$@" >/dev/null
elif [ $# -gt 0 ]; then
  cmake "$build" "$@" >/dev/null
fi
cmake --build "$build" -j"${RIDDLEBOX_JOBS:-$(nproc)}"
