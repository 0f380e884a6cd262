#!/usr/bin/env bash
# Kill campaign: plays an autoplayed campaign headless in one data folder, SIGKILLs the game at
# N random moments (default 20), restarts it each time, and checks after each kill that
#   - the store and the analytics queue pass PRAGMA integrity_check,
#   - "MaxLevel" and "CurrentLevel" never fall below a win the killed process had printed
#     ("MaxLevel :N" is printed after the win is written), nor below what an earlier check saw;
#     in the erase-mode scene "MaxLevel_mode_delete" likewise ("MaxLevel_Delete :N"),
#   - the analytics queue holds every record the killed run wrote to its analytics log (a record
#     is queued before it is logged), on top of what it held before,
#   - the next start opens the store without moving it aside or falling back to memory.
# Starts alternate between the main sequence, each playing the stored level (levels without a
# template are skipped with --level), and the erase-mode scene, each playing the level after the
# highest one solved there (--delete-level).
# usage: tools/kill_campaign.sh [N]      (RIDDLEBOX_BUILD_DIR: the build to use, default build/)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
kills="${1:-20}"
bin="${RIDDLEBOX_BUILD_DIR:-$root/build}/riddlebox"
[ -x "$bin" ] || { echo "kill_campaign: no game at $bin (build first)" >&2; exit 2; }
command -v sqlite3 >/dev/null || { echo "kill_campaign: needs the sqlite3 tool" >&2; exit 2; }
work="$(mktemp -d /tmp/riddlebox-kill-XXXXXX)"
trap 'rm -rf "$work"' EXIT
data="$work/data"
# The level checker keeps GameManager.maxLevel at the last template, where the game stops.
levels=$(ls "$root/assets/Levels" | sed -n 's/^Level\([0-9]*\)\.json$/\1/p' | sort -n)
last=$(echo "$levels" | tail -n1)

pref() {  # the stored int, or 0
  sqlite3 "$data/prefs.db" "SELECT int_value FROM entries WHERE key='$1'" 2>/dev/null | head -n1 | grep -E '^-?[0-9]+$' || echo 0
}
queued() {  # rows in the analytics queue, or 0
  sqlite3 "$data/analytics.db" "SELECT COUNT(*) FROM queue" 2>/dev/null | grep -E '^[0-9]+$' || echo 0
}
fail() {
  echo "kill_campaign: kill $1: $2" >&2
  echo "--- stdout of the killed run"; cat "$work/out.txt"
  exit 1
}

# The first-visit tutorials wait for a tap that autoplay does not give: mark them seen.
"$bin" --headless --data-dir "$data" --max-seconds 0.1 >/dev/null 2>&1
for key in FirstTutLv1 FirstTutLv2 FirstTutLv3 FirstTutLv7 FirstTutLv8 FirstTutLv13 FIRSTTUT_Drag; do
  sqlite3 "$data/prefs.db" "INSERT OR REPLACE INTO entries VALUES ('$key', 1, NULL)"
done

floorMax=0 floorCurrent=0 floorDelete=0 done=0 finished=0 wins=0 deleteWins=0 i=0
while [ "$done" -lt "$kills" ]; do
  i=$((i + 1))
  args=(--headless --data-dir "$data" --autoplay --max-seconds 15 --seed "$i"
        --analytics-log "$work/events.log")
  rm -f "$work/events.log"
  if [ $((i % 2)) -eq 0 ]; then
    args+=(--scene ModeDelete --delete-level "$(pref MaxLevel_mode_delete)")
  else
    current=$(pref CurrentLevel)
    if [ "$current" -ge 1 ] && [ ! -f "$root/assets/Levels/Level$current.json" ]; then
      next=$(echo "$levels" | awk -v c="$current" '$1 > c { print; exit }')
      args+=(--level "${next:-$last}")
    fi
  fi
  queuedBefore=$(queued)
  "$bin" "${args[@]}" >"$work/out.txt" 2>"$work/err.txt" &
  pid=$!
  # Headless runs are fast: a level takes a few tens of milliseconds, so kill within 0.4 s.
  sleep "0.$(printf '%03d' $((RANDOM % 400)))"
  if kill -9 "$pid" 2>/dev/null; then
    wait "$pid" 2>/dev/null || true
    done=$((done + 1))
  else
    wait "$pid" 2>/dev/null || true
    finished=$((finished + 1))  # ended before its moment: a plain restart, checked the same
  fi
  if grep -q "was damaged\|in memory for this run\|is full" "$work/out.txt"; then
    fail "$i" "the store did not open cleanly: $(grep -m1 "was damaged\|in memory\|is full" "$work/out.txt")"
  fi
  [ -f "$data/prefs.db" ] || continue
  check=$(sqlite3 "$data/prefs.db" "PRAGMA integrity_check" 2>&1 || true)
  [ "$check" = "ok" ] || fail "$i" "integrity_check says: $check"
  printed=$(grep -o '^MaxLevel :[0-9]*' "$work/out.txt" | grep -o '[0-9]*$' | sort -n | tail -n1 || true)
  printed=${printed:-0}
  [ "$printed" -gt 0 ] && wins=$((wins + 1))
  max=$(pref MaxLevel)
  current=$(pref CurrentLevel)
  wantMax=$((printed > floorMax ? printed : floorMax))
  [ "$max" -ge "$wantMax" ] || fail "$i" "MaxLevel $max is below $wantMax"
  # A win on the last level leaves CurrentLevel there.
  wantCurrent=$((printed > last ? last : printed))
  wantCurrent=$((wantCurrent > floorCurrent ? wantCurrent : floorCurrent))
  [ "$current" -ge "$wantCurrent" ] || fail "$i" "CurrentLevel $current is below $wantCurrent"
  printedDelete=$(grep -o '^MaxLevel_Delete :[0-9]*' "$work/out.txt" | grep -o '[0-9]*$' | sort -n | tail -n1 || true)
  printedDelete=${printedDelete:-0}
  [ "$printedDelete" -gt 0 ] && deleteWins=$((deleteWins + 1))
  maxDelete=$(pref MaxLevel_mode_delete)
  wantDelete=$((printedDelete > floorDelete ? printedDelete : floorDelete))
  [ "$maxDelete" -ge "$wantDelete" ] || fail "$i" "MaxLevel_mode_delete $maxDelete is below $wantDelete"
  if [ -f "$data/analytics.db" ]; then
    check=$(sqlite3 "$data/analytics.db" "PRAGMA integrity_check" 2>&1 || true)
    [ "$check" = "ok" ] || fail "$i" "the analytics queue's integrity_check says: $check"
  fi
  logged=$( [ -f "$work/events.log" ] && wc -l <"$work/events.log" || echo 0)
  queuedAfter=$(queued)
  wantQueued=$((queuedBefore + logged > 5000 ? 5000 : queuedBefore + logged))
  [ "$queuedAfter" -ge "$wantQueued" ] ||
    fail "$i" "the analytics queue holds $queuedAfter rows, below $wantQueued ($queuedBefore before, $logged logged)"
  floorMax=$max floorCurrent=$current floorDelete=$maxDelete
done
echo "kill_campaign: $done kills and $finished runs that ended first, $((i - 1)) restarts, $wins runs printed a win" \
  "($deleteWins in the erase-mode scene); store and queue intact every time; MaxLevel $floorMax," \
  "CurrentLevel $floorCurrent, MaxLevel_mode_delete $floorDelete, $(queued) events queued"
