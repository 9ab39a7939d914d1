# Sourced by the window benchmarks: a private Xvfb, kora-demo in it with its tick log, and
# the window switched on. Sets demo_pid, window, menu (the menu bar's height) and tmp.
#   window_session_start path/to/kora-demo
tmp=$(mktemp -d)
xvfb_pid=""
demo_pid=""
window_session_cleanup() {
  [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap window_session_cleanup EXIT

window_session_start() {
  local demo=$1
  # Xvfb picks a free display number and tells us on fd 3.
  Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 3>"$tmp/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -n1 "$tmp/display")"

  KORA_TICK_LOG="$tmp/ticks" "$demo" >"$tmp/demo.log" 2>&1 &
  demo_pid=$!
  window=""
  for _ in $(seq 100); do
    window=$(xdotool search --name '^KORA\+  demo$' 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "the window did not appear" >&2; cat "$tmp/demo.log" >&2; exit 1; }
  eval "$(xdotool getwindowgeometry --shell "$window")"
  menu=$((HEIGHT - 370))
  # POWER (key 0 at 20, 290): the instrument switches on and waits for a key.
  xdotool mousemove --window "$window" 38 $((menu + 308)) click 1
  sleep "${KORA_BENCH_SETTLE:-10}"  # the start-up screens come first
}

# CPU time of kora-demo so far, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$demo_pid/stat"; }
