#!/usr/bin/env bash
# Builds the libFuzzer targets (tests/fuzz/) with clang and runs each for SECONDS (default 60)
# on its seed corpus, at most $RIDDLEBOX_FUZZ_JOBS (default 4) at once, niced. New inputs
# collect in $RIDDLEBOX_FUZZ_BUILD_DIR/corpus/TARGET (default build-fuzz/), crashes in
# .../artifacts/. Prints executions per target; exits 1 if any target found a fault.
# RIDDLEBOX_FUZZ_GAME=1 (the nightly run) adds fuzz_level_template: level templates of every mode
# set up in the real gameplay scene, which needs the whole game built instrumented in
# .../game (several minutes; too long for CI).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
build="${RIDDLEBOX_FUZZ_BUILD_DIR:-$root/build-fuzz}"
jobs="${RIDDLEBOX_FUZZ_JOBS:-4}"
cxx="${RIDDLEBOX_FUZZ_CXX:-$(command -v clang++ || true)}"
if [ -z "$cxx" ]; then
  echo "fuzz: no clang++ on this machine; skipped" >&2
  exit 0
fi
mkdir -p "$build"
# Quiet when it builds; a failed build shows why instead of ending the run without a word.
if ! { cmake -S "$root/tests/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" &&
       cmake --build "$build" -j"$(nproc)"; } >"$build/build.log" 2>&1; then
  grep -E "error|undefined reference|FAILED" "$build/build.log" | head -n 20 >&2
  echo "fuzz: the fuzz targets did not build; see $build/build.log" >&2
  exit 1
fi

if [ "${RIDDLEBOX_FUZZ_GAME:-0}" = 1 ]; then
  if ! { cmake -S "$root" -B "$build/game" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" \
           -DCMAKE_C_COMPILER="${cxx%++}" -DRIDDLEBOX_FUZZ_GAME=ON -DRIDDLEBOX_TESTS=OFF \
           -DRIDDLEBOX_BENCH=OFF &&
         cmake --build "$build/game" --target fuzz_level_template -j"$(nproc)"; } \
       >"$build/game-build.log" 2>&1; then
    grep -E "error|undefined reference|FAILED" "$build/game-build.log" | head -n 20 >&2
    echo "fuzz: the level-template target did not build; see $build/game-build.log" >&2
    exit 1
  fi
  ln -sf "$build/game/fuzz_level_template" "$build/fuzz_level_template"
fi

f="$root/tests/fuzz"
# target | dictionary | seed folders (read only; new inputs go to the target's own corpus)
targets=(
  "fuzz_object_document|json.dict|$root/assets/Levels $root/assets/scenes $root/assets/Prefabs $root/tests/fixtures/templates $root/tests/fixtures/scenes"
  "fuzz_animation_clip|json.dict|$root/assets/Animations"
  "fuzz_script_parser|script.dict|$root/tests/scenarios $root/tests/levels $f/seeds/script"
  "fuzz_settings|json.dict|$root/tests/fixtures/settings $build/seeds/settings"
  "fuzz_remote_config|json.dict|$f/seeds/remote_config"
)
[ "${RIDDLEBOX_FUZZ_GAME:-0}" = 1 ] &&
  targets+=("fuzz_level_template|json.dict|$root/assets/Levels $build/seeds/erase_mode")
mkdir -p "$build/artifacts" "$build/logs" "$build/seeds/settings"
cp -f "$root/assets/settings.example.json" "$build/seeds/settings/"
mkdir -p "$build/seeds/erase_mode"
cp -f "$root"/assets/Level_2_*.json "$build/seeds/erase_mode/"

run_one() {
  IFS='|' read -r target dict seeds <<<"$1"
  mkdir -p "$build/corpus/$target"
  # shellcheck disable=SC2086
  nice -n 10 "$build/$target" -max_total_time="$2" -dict="$3/$dict" -rss_limit_mb=2048 \
    -timeout=10 -max_len=65536 -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" \
    "$build/corpus/$target" $seeds >"$build/logs/$target.log" 2>&1
}
export -f run_one
export build

status=0
printf '%s\n' "${targets[@]}" |
  xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$f" || status=1
for entry in "${targets[@]}"; do
  target="${entry%%|*}"
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$target.log" | grep -o '[0-9]*$' || echo "?")
  if grep -q "ERROR: \|SUMMARY: \|deadly signal" "$build/logs/$target.log"; then
    echo "$target: FAULT after $runs executions; see $build/logs/$target.log" >&2
    status=1
  else
    echo "$target: $runs executions in ${seconds} s, no fault"
  fi
done
exit $status
