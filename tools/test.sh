#!/usr/bin/env bash
# Sets up the machine, builds, and runs every test (unit tests and headless scenario scripts).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/setup.sh"
"$root/tools/build.sh" "$@"
build="${RIDDLEBOX_BUILD_DIR:-$root/build}"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
