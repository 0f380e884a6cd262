#!/usr/bin/env bash
# Builds the unit tests with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/
# (or $RIDDLEBOX_ASAN_BUILD_DIR) and runs them once. Kept cheap for CI: -O1, no benchmarks, only
# the unit-test program and what it needs; the scenario scripts run in the plain build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${RIDDLEBOX_ASAN_BUILD_DIR:-$root/build-asan}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O1 \
  -DRIDDLEBOX_SANITIZE=ON -DRIDDLEBOX_BENCH=OFF "$@" >/dev/null
cmake --build "$build" -j"$(nproc)" --target unit_tests
ctest --test-dir "$build" -L unit --output-on-failure -j"$(nproc)"
