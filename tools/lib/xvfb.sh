# Sourced by the window benchmarks: a private Xvfb display for the run (or the caller's, from
# RIDDLEBOX_BENCH_DISPLAY) and a scratch folder, both gone at exit. Sets $work and $display.
work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

start_xvfb() {
  # A display of the caller's own (RIDDLEBOX_BENCH_DISPLAY=:N, already running) is used as it is.
  if [ -n "${RIDDLEBOX_BENCH_DISPLAY:-}" ]; then
    display="$RIDDLEBOX_BENCH_DISPLAY"
    return
  fi
  display=":$((200 + RANDOM % 500))"
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do
    DISPLAY="$display" xdpyinfo >/dev/null 2>&1 && break
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
  done
}
