#!/usr/bin/env bash
# How much of one CPU core the editor takes in a real window (under Xvfb,
# which draws in software): while it waits for a click, and while the
# all-axes rotation button turns an object of 1000 triangles. Read from
# /proc/PID/stat (user + system time of all its threads) over a few
# seconds of each. The aim: at most 1 % waiting and 8 % turning at every
# window size up to 1920 x 1440; a size over it is marked. Other programs
# on the machine disturb the figures: run it a few times and take the
# median.
# The session is journaled as every session is; with KOB_ARGS=--no-journal
# it is not, for comparison.
#
# usage: bench/cpu_usage.sh [BUILD_DIR [SCREEN...]]
#   BUILD_DIR  a build with SDL on, its window-test helpers built
#              (default: build)
#   SCREEN     Xvfb screen sizes to try, WIDTHxHEIGHT; the window opens at
#              the largest 4:3 multiple of 320 x 240 that fits each
#              (default: 800x600 1280x1024 1600x1200 1920x1440 2560x1440)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
[ $# -gt 0 ] && shift
screens=("$@")
[ ${#screens[@]} -gt 0 ] || screens=(800x600 1280x1024 1600x1200 1920x1440 2560x1440)
seconds=${CPU_SECONDS:-5}

if [ "${1:-}" != --one ] && [ -z "${CPU_USAGE_ONE:-}" ]; then
  echo "CPU use of kob as a share of one core, over ${seconds} s each (load average" \
    "$(cut -d' ' -f1-3 /proc/loadavg))"
  for screen in "${screens[@]}"; do
    CPU_USAGE_ONE=1 "$0" "$build" "$screen"
  done
  exit 0
fi

export KOB="$build/bin/kob" KOBTOOL="$build/bin/kobtool" KOB_DATA="$build/bin"
export SDL_AUDIODRIVER=dummy
source "$here/../tests/window/window_session.sh"

ticks_per_second=$(getconf CLK_TCK)

# CPU time of the editor so far, in clock ticks.
cpu_ticks() {
  local fields
  read -r -a fields <"/proc/$kob_pid/stat"
  echo $((fields[13] + fields[14]))
}

# Percent of one core over the next $seconds seconds.
measure() {
  local before after
  before=$(cpu_ticks)
  sleep "$seconds"
  after=$(cpu_ticks)
  awk -v t=$((after - before)) -v hz="$ticks_per_second" -v s="$seconds" \
    'BEGIN { printf "%.1f", 100 * t / hz / s }'
}

screen=${screens[0]}
start_xvfb "$screen"
expected_start_picture
prepare_work
"$build/bin/make_torus_object" "$work/TORUS.KOB"
read -r -a kob_arguments <<<"${KOB_ARGS:-}"
start_kob "${kob_arguments[@]}"
wait_for_start
window_geometry
window_size="${WIDTH}x${HEIGHT}"

waiting=$(measure)

# File, Open, the first name in the list, OK: the ring is shown.
capture_mouse
choose 10 5
choose 10 25
choose 100 62
choose 180 62
sleep 1
# The all-axes rotation button turns the ring until the right button.
choose 290 122
sleep 0.5
take_picture turning-1
sleep 0.3
take_picture turning-2
[ "$(differing_pixels "$session_dir/turning-1.png" "$session_dir/turning-2.png")" -gt 100 ] ||
  fail "the ring does not turn"
rotating=$(measure)
journal_size=0
for journal in "$XDG_STATE_HOME"/kob/sessions/*.kobj; do
  [ -f "$journal" ] && journal_size=$(stat -c %s "$journal")
done
xdotool mousedown 3
sleep 0.1
xdotool mouseup 3
sleep 0.3

file_exit
[ "$kob_status" -eq 0 ] || fail "exit status $kob_status"
verdict=$(awk -v w="$waiting" -v r="$rotating" 'BEGIN {
  if (w > 1 || r > 8) print "  OVER the aim (1 % waiting, 8 % turning)"
}')
echo "screen $screen, window $window_size: waiting $waiting %, rotating $rotating %," \
  "journal $journal_size bytes$verdict"
