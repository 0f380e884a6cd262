#!/usr/bin/env bash
# Sets up the machine, builds, and starts the game in a window. Arguments go to the game
# (for example --window 720x1280 or --data-dir /tmp/riddlebox).
# With --web: sets up and builds the browser version instead and serves build-web/ on
# 127.0.0.1 (port RIDDLEBOX_WEB_PORT, default 8080); open the address it prints.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ "${1:-}" = --web ]; then
  "$root/tools/setup.sh"
  "$root/tools/setup-web.sh"
  "$root/tools/build-web.sh"
  exec node "$root/tools/serve-web.js" "${RIDDLEBOX_WEB_BUILD_DIR:-$root/build-web}" "${RIDDLEBOX_WEB_PORT:-8080}"
fi
"$root/tools/setup.sh"
"$root/tools/build.sh"
build="${RIDDLEBOX_BUILD_DIR:-$root/build}"
exec "$build/riddlebox" "$@"
