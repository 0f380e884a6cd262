#!/usr/bin/env bash
# Start-up cost of a window run under Xvfb: time from spawning the game to the return of its
# first SDL_RenderPresent (or, for a software-rendered window that hands its surface to the
# screen itself, SDL_UpdateWindowSurface[Rects]) of the first, complete splash frame, and the
# run's peak RSS. Measured on the renderer the game picks, then with OpenGL forced
# (RIDDLEBOX_RENDERER=opengl); RENDERERS="auto" (or "opengl") measures one of them.
#
#   tools/startup_bench.sh [BINARY] [-- extra game arguments]
#
# RUNS (10) measured runs follow one warm-up for each. The first present is stamped by a small
# LD_PRELOAD wrapper around those calls built here, so any build of the game can be
# measured the same way without a flag of its own. Each run gets a fresh data folder and lasts
# SECONDS (1.5) of play, so that peak RSS covers what comes after the first frame too.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
binary="${1:-$root/build/riddlebox}"
shift || true
[ "${1:-}" = "--" ] && shift
runs="${RUNS:-10}"
seconds="${SECONDS_PER_RUN:-1.5}"
source "$(dirname "$0")/lib/xvfb.sh"

cat >"$work/stamp.c" <<'C'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Window SDL_Window;
typedef struct SDL_Rect SDL_Rect;
static void stamp(void) {
    static int stamped;
    if (stamped) return;
    stamped = 1;
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    FILE* out = fopen(getenv("RIDDLEBOX_STAMP_FILE"), "w");
    if (!out) return;
    fprintf(out, "%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    fclose(out);
}
void SDL_RenderPresent(SDL_Renderer* renderer) {
    static void (*real)(SDL_Renderer*);
    if (!real) real = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
    stamp();
}
/* A software-rendered window may hand its surface to the screen directly. */
int SDL_UpdateWindowSurface(SDL_Window* window) {
    static int (*real)(SDL_Window*);
    if (!real) real = (int (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    int result = real(window);
    stamp();
    return result;
}
int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    static int (*real)(SDL_Window*, const SDL_Rect*, int);
    if (!real)
        real = (int (*)(SDL_Window*, const SDL_Rect*, int))dlsym(RTLD_NEXT,
                                                                 "SDL_UpdateWindowSurfaceRects");
    int result = real(window, rects, count);
    stamp();
    return result;
}
C
cc -O2 -shared -fPIC -o "$work/stamp.so" "$work/stamp.c" -ldl

start_xvfb
sleep 0.3

one_run() {
  local data stamp rss start end
  data="$(mktemp -d "$work/data.XXXX")"
  stamp="$work/stamp.$RANDOM"
  rss="$work/rss.$RANDOM"
  start=$(date +%s%N)
  DISPLAY="$display" LD_PRELOAD="$work/stamp.so" RIDDLEBOX_STAMP_FILE="$stamp" \
    /usr/bin/time -f %M -o "$rss" "$binary" --data-dir "$data" --max-seconds "$seconds" "$@" \
    >"$work/log" 2>&1 || { echo "run failed:"; cat "$work/log"; exit 1; }
  [ -s "$stamp" ] || { echo "no frame was presented:"; cat "$work/log"; exit 1; }
  end=$(cat "$stamp")
  echo "$(( (end - start) / 1000 )) $(tail -1 "$rss")"
}

measure() {
  one_run "$@" >/dev/null
  local results=()
  for i in $(seq "$runs"); do results+=("$(one_run "$@")"); done
  printf '%s\n' "${results[@]}" | python3 -c '
import statistics, sys
rows = [line.split() for line in sys.stdin if line.strip()]
ms = [int(r[0]) / 1000 for r in rows]
mib = [int(r[1]) / 1024 for r in rows]
print("first frame ms:", " ".join(f"{v:.1f}" for v in ms))
print(f"first frame: median {statistics.median(ms):.1f} ms, min {min(ms):.1f}, max {max(ms):.1f}")
print(f"peak RSS: median {statistics.median(mib):.1f} MiB, min {min(mib):.1f}, max {max(mib):.1f}")
'
  if grep -qi "renderer" "$work/log"; then grep -i "renderer" "$work/log" | head -2; fi
}

for renderer in ${RENDERERS:-auto opengl}; do
  echo "== RIDDLEBOX_RENDERER=$renderer"
  RIDDLEBOX_RENDERER="$renderer" measure "$@"
done
