#!/usr/bin/env bash
# What a key press costs the window: kora-demo's CPU time over a run of mouse clicks on the
# DOWN key in the main menu (each moves the pointer and repaints the display), less what the
# same stretch costs at idle, per press (goal: at most 0.5 ms). Runs under a private Xvfb.
#   bench/window_keys.sh [path/to/kora-demo] [presses]
set -euo pipefail
cd "$(dirname "$0")/.."
demo=${1:-build/release/apps/kora-demo/kora-demo}
presses=${2:-400}
delay_ms=50
[ -x "$demo" ] || { echo "no kora-demo at $demo (build it, or name it)" >&2; exit 2; }
. bench/window_session.sh
window_session_start "$demo"

hz=$(getconf CLK_TCK)
# DOWN is key 26 at (475, 290), 36 x 36.
xdotool mousemove --window "$window" 493 $((menu + 308))
cpu0=$(cpu_ticks)
now0=$(date +%s%N)
xdotool click --repeat "$presses" --delay "$delay_ms" 1
sleep 0.5  # the last press is taken and painted
cpu1=$(cpu_ticks)
now1=$(date +%s%N)
# The same stretch of idle time, for what the window costs without keys.
sleep "$(awk -v n0="$now0" -v n1="$now1" 'BEGIN { print (n1 - n0) / 1e9 }')"
cpu2=$(cpu_ticks)

awk -v c0="$cpu0" -v c1="$cpu1" -v c2="$cpu2" -v hz="$hz" -v n0="$now0" -v n1="$now1" -v n="$presses" 'BEGIN {
  wall = (n1 - n0) / 1e9
  keys = (c1 - c0) / hz
  idle = (c2 - c1) / hz
  printf "presses:  %d in %.1f s\n", n, wall
  printf "CPU:      %.3f s with the presses, %.3f s idle over as long\n", keys, idle
  printf "per key:  %.3f ms (%.3f ms without subtracting idle)\n", 1000 * (keys - idle) / n, 1000 * keys / n
}'
