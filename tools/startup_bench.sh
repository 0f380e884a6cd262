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
# LD_PRELOAD wrapper built here, so any build of the game can be measured the same way without a
# flag of its own: around those calls where the game calls a shared SDL, and, for the SDL linked
# into the game (whose calls never reach the dynamic linker), around the X11 and GL entry points
# SDL looks up with dlsym: the frame is on screen when the XSync after the window's first image
# upload returns, or after the first buffer swap. Each run gets a fresh data folder and lasts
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
#include <string.h>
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
/* SDL linked into the game: its backends' entry points come from dlsym, wrapped here. */
static void* (*real_dlsym)(void*, const char*);
static int (*real_shm_put)(void*, unsigned long, void*, void*, int, int, int, int, unsigned,
                           unsigned, int);
static int (*real_put)(void*, unsigned long, void*, void*, int, int, int, int, unsigned, unsigned);
static int (*real_sync)(void*, int);
static void (*real_glx_swap)(void*, unsigned long);
static int (*real_egl_swap)(void*, void*);
static int uploaded;
static int shm_put(void* d, unsigned long w, void* gc, void* img, int sx, int sy, int dx, int dy,
                   unsigned width, unsigned height, int send_event) {
    uploaded = 1;
    return real_shm_put(d, w, gc, img, sx, sy, dx, dy, width, height, send_event);
}
static int put(void* d, unsigned long w, void* gc, void* img, int sx, int sy, int dx, int dy,
               unsigned width, unsigned height) {
    uploaded = 1;
    return real_put(d, w, gc, img, sx, sy, dx, dy, width, height);
}
static int sync_after_upload(void* d, int discard) {
    int result = real_sync(d, discard);
    if (uploaded) stamp();
    return result;
}
static void glx_swap(void* d, unsigned long drawable) {
    real_glx_swap(d, drawable);
    stamp();
}
static int egl_swap(void* d, void* surface) {
    int result = real_egl_swap(d, surface);
    stamp();
    return result;
}
void* dlsym(void* handle, const char* name) {
    if (!real_dlsym) real_dlsym = (void* (*)(void*, const char*))dlvsym(RTLD_NEXT, "dlsym", "GLIBC_2.34");
    void* found = real_dlsym(handle, name);
    if (!found || !name) return found;
#define HOOK(symbol, real, wrapper) \
    if (strcmp(name, symbol) == 0) { real = (__typeof__(real))found; return (void*)wrapper; }
    HOOK("XShmPutImage", real_shm_put, shm_put)
    HOOK("XPutImage", real_put, put)
    HOOK("XSync", real_sync, sync_after_upload)
    HOOK("glXSwapBuffers", real_glx_swap, glx_swap)
    HOOK("eglSwapBuffers", real_egl_swap, egl_swap)
    return found;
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
