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
. bench/window_session.sh
window_session_start "$demo"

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
