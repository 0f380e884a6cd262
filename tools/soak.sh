#!/usr/bin/env bash
# Soak: (1) plays every level that has a template ROUNDS times (default 5) under AddressSanitizer
# and LeakSanitizer, each play a fresh headless run that autoplays the level to its win; any
# sanitizer report, leak or failed exit fails the soak. (2) Runs one long Release session
# (default 100000 simulated seconds, about 20 s of real time) of strokes that miss, sampling the
# resident memory, and fails when it still grows over the second half of the run (more than
# SOAK_RSS_SLACK_KB, default 2048). Sized so that 100 bytes kept per simulated second (a journal
# that keeps every sound of the run grows by about that much) is caught: 5 MB over the half.
# usage: tools/soak.sh [ROUNDS [SECONDS]]   (ROUNDS 0: the long session alone)
#   RIDDLEBOX_ASAN_BUILD_DIR (default build-asan; built with -DRIDDLEBOX_SANITIZE=ON if missing)
#   RIDDLEBOX_BUILD_DIR      (default build; the Release game)
#   RIDDLEBOX_SOAK_GAME      (default the Release game of RIDDLEBOX_BUILD_DIR, built first)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
rounds="${1:-5}"
seconds="${2:-100000}"
slack="${SOAK_RSS_SLACK_KB:-2048}"
asan="${RIDDLEBOX_ASAN_BUILD_DIR:-$root/build-asan}"
release="${RIDDLEBOX_BUILD_DIR:-$root/build}"
work="$(mktemp -d /tmp/riddlebox-soak-XXXXXX)"
trap 'rm -rf "$work"' EXIT

game="${RIDDLEBOX_SOAK_GAME:-}"
if [ -z "$game" ]; then
  cmake --build "$release" --target riddlebox -j"$(nproc)" >/dev/null
  game="$release/riddlebox"
fi
if [ "$rounds" -gt 0 ]; then
  if [ ! -x "$asan/riddlebox" ]; then
    cmake -S "$root" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRIDDLEBOX_SANITIZE=ON >/dev/null
  fi
  cmake --build "$asan" --target riddlebox -j"$(nproc)" >/dev/null
fi

levels=$(ls "$root/assets/Levels" | sed -n 's/^Level\([0-9]*\)\.json$/\1/p' | sort -n)
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:exitcode=23"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
plays=0
for ((round = 1; round <= rounds; ++round)); do
  for level in $levels; do
    data="$work/data-$level"  # one folder per level, kept across rounds: later plays are replays
    # A first visit may wait for a tutorial tap: plays go through the level's own script when
    # it has one, as the level tests do.
    script="$root/tests/levels/winnable.script"
    [ -f "$root/tests/levels/winnable.$level.script" ] && script="$root/tests/levels/winnable.$level.script"
    if ! "$asan/riddlebox" --headless --data-dir "$data" --scene GamePlay --level "$level" \
        --seed "$round" --script "$script" >"$work/out.txt" 2>"$work/err.txt"; then
      echo "soak: level $level, round $round failed under the sanitizers:" >&2
      tail -n 40 "$work/err.txt" >&2
      exit 1
    fi
    if grep -q "Sanitizer\|runtime error" "$work/err.txt"; then
      echo "soak: level $level, round $round: sanitizer report" >&2
      grep -m5 -A10 "Sanitizer\|runtime error" "$work/err.txt" >&2
      exit 1
    fi
    plays=$((plays + 1))
  done
done
[ "$rounds" -gt 0 ] &&
  echo "soak: $plays plays ($(echo $levels | wc -w) levels x $rounds rounds) clean under ASan, UBSan and LSan"

# The long session: a stroke that misses every 2 s of game time on level 3, for $seconds.
script="$work/long.script"
for ((t = 1; t < seconds; t += 2)); do
  echo "at $t path 0.4 world -2 -1 world 0 -1.2 world 2 -1"
done >"$script"
"$game" --headless --data-dir "$work/long" --scene GamePlay --level 3 --seed 1 \
  --script "$script" >/dev/null 2>"$work/long.err" &
pid=$!
samples=()
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
  [ -n "$rss" ] && samples+=("$rss")
  sleep 0.2
done
wait "$pid" || { echo "soak: the long session failed" >&2; tail "$work/long.err" >&2; exit 1; }
count=${#samples[@]}
if [ "$count" -lt 6 ]; then
  echo "soak: the long session ran too briefly to sample ($count samples)" >&2
  exit 1
fi
half=${samples[$((count / 2))]}
peak=0
for s in "${samples[@]:$((count / 2))}"; do [ "$s" -gt "$peak" ] && peak=$s; done
echo "soak: long session of $seconds s: resident memory ${samples[1]} KB early, $half KB at half," \
  "peak $peak KB in the second half ($count samples)"
if [ $((peak - half)) -gt "$slack" ]; then
  echo "soak: resident memory grew by $((peak - half)) KB over the second half" >&2
  exit 1
fi
