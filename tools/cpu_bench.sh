#!/usr/bin/env bash
# CPU the game uses per second of play in a 540 x 960 window under Xvfb: idle (nothing on
# screen changes after the first seconds) and while drawing (xdotool holds the left button and
# circles over the picture, 30 moves a second).
#
#   tools/cpu_bench.sh [BINARY]        RUNS (3) runs of MEASURE (8) seconds each, per mode
#
# Reads utime + stime of the game from /proc after a 3-second warm-up and at the end; prints
# the share of one core for each run and the median. Needs Xvfb and xdotool.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
binary="${1:-$root/build/riddlebox}"
runs="${RUNS:-3}"
measure="${MEASURE:-8}"
warmup=3
source "$(dirname "$0")/lib/xvfb.sh"
start_xvfb
export DISPLAY="$display"
ticks=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

one_run() {
  local mode=$1 data pid before after window
  data="$(mktemp -d "$work/data.XXXX")"
  "$binary" --data-dir "$data" --level "${LEVEL:-1}" --max-seconds $((warmup + measure + 2)) >/dev/null 2>&1 &
  pid=$!
  sleep "$warmup"
  window=$(xdotool search --name Riddlebox 2>/dev/null | head -1 || true)
  before=$(cpu_ticks "$pid")
  if [ "$mode" = drawing ] && [ -n "$window" ]; then
    xdotool mousemove --window "$window" 270 480 mousedown 1
    python3 - "$window" "$measure" <<'PY'
import math, subprocess, sys, time
window, seconds = sys.argv[1], float(sys.argv[2])
end = time.time() + seconds
a = 0.0
while time.time() < end:
    a += 0.15
    x, y = 270 + 120 * math.cos(a), 480 + 120 * math.sin(a)
    subprocess.run(["xdotool", "mousemove", "--window", window, str(int(x)), str(int(y))])
    time.sleep(1 / 30)
PY
    xdotool mouseup 1
  else
    sleep "$measure"
  fi
  after=$(cpu_ticks "$pid")
  wait "$pid" || true
  python3 -c "print(f'{($after - $before) / $ticks / $measure * 100:.1f}')"
}

for mode in idle drawing; do
  results=()
  for _ in $(seq "$runs"); do results+=("$(one_run "$mode")"); done
  printf '%s\n' "${results[@]}" | python3 -c "
import statistics, sys
v = [float(x) for x in sys.stdin.read().split()]
print('$mode: % of a core per run:', ' '.join(f'{x:.1f}' for x in v), f'| median {statistics.median(v):.1f}')
"
done
