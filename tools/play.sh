#!/usr/bin/env bash
# Sets up the machine, builds, and starts the game in a window. Arguments go to the game
# (for example --window 720x1280 or --data-dir /tmp/riddlebox).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/setup.sh"
"$root/tools/build.sh"
build="${RIDDLEBOX_BUILD_DIR:-$root/build}"
exec "$build/riddlebox" "$@"
