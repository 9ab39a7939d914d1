#!/usr/bin/env bash
# What the window costs while the instrument waits for a key: kora-demo's CPU use over a
# stretch of idle time, and the rate of the instrument's 50 ms ticks (goal: under 2 % of one
# core, 20 ticks per second). Runs under a private Xvfb; the window writes its tick count
# once a second to KORA_TICK_LOG. The measurement starts KORA_BENCH_SETTLE seconds (default
# 10) after POWER, once the start-up screens have passed.
#   bench/window_idle.sh [path/to/kora-demo] [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
demo=${1:-build/release/apps/kora-demo/kora-demo}
seconds=${2:-10}
[ -x "$demo" ] || { echo "no kora-demo at $demo (build it, or name it)" >&2; exit 2; }

tmp=$(mktemp -d)
xvfb_pid=""
demo_pid=""
cleanup() {
  [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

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

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$demo_pid/stat"; }
last_tick_line() { tail -n1 "$tmp/ticks"; }
hz=$(getconf CLK_TCK)
cpu0=$(cpu_ticks)
now0=$(date +%s%N)
read -r ms0 ticks0 < <(last_tick_line)
sleep "$seconds"
cpu1=$(cpu_ticks)
now1=$(date +%s%N)
# The log is written once a second; take the first line after the stretch.
sleep 1.1
read -r ms1 ticks1 < <(last_tick_line)

awk -v c0="$cpu0" -v c1="$cpu1" -v hz="$hz" -v n0="$now0" -v n1="$now1" \
    -v m0="$ms0" -v m1="$ms1" -v t0="$ticks0" -v t1="$ticks1" 'BEGIN {
  wall = (n1 - n0) / 1e9
  printf "idle CPU: %.2f %% of one core over %.1f s\n", 100 * (c1 - c0) / hz / wall, wall
  span = (m1 - m0) / 1000
  printf "ticks:    %d in %.1f s = %.2f per second\n", t1 - t0, span, (t1 - t0) / span
}'
