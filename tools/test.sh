#!/usr/bin/env bash
# Sets up the machine, builds, and runs every test (unit tests, headless scenario scripts, the
# damage table and a short kill campaign), then a few seconds of each fuzz target when clang is
# there (RIDDLEBOX_FUZZ_SECONDS, default 60: with the seeds and dictionaries that is what finds
# the faults a two-minute run finds; 0 skips them). Then the browser build: set up, built, its
# scenario scripts run under node and the browser test in headless chromium (RIDDLEBOX_WEB=0
# skips it).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/setup.sh"
"$root/tools/build.sh" "$@"
build="${RIDDLEBOX_BUILD_DIR:-$root/build}"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
seconds="${RIDDLEBOX_FUZZ_SECONDS:-60}"
if [ "$seconds" != 0 ] && command -v clang++ >/dev/null; then
  RIDDLEBOX_FUZZ_JOBS="${RIDDLEBOX_FUZZ_JOBS:-$(nproc)}" "$root/tools/fuzz.sh" "$seconds"
fi
if [ "${RIDDLEBOX_WEB:-1}" != 0 ]; then
  "$root/tools/test-web.sh"
fi
