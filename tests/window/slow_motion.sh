#!/usr/bin/env bash
# Slow mouse motion moves the pointer the same in every direction, and the
# same hand distance moves it the same distance on the screen across and
# down: forty steps of 3 desktop pixels in a 1280 x 960 window are 60 counts
# across (30 columns) and 50 down (25 rows, each 1.2 times a column's
# width), and the same steps back bring the pointer home.
source "$(dirname "$0")/window_session.sh"

begin_session
start_kob
wait_for_start
capture_mouse

# steps DX DY: forty small motions, a little apart so that the editor reads
# between them.
steps() {
  for _ in $(seq 40); do
    xdotool mousemove_relative -- "$1" "$2"
    sleep 0.01
  done
  sleep 0.3
}

steps 3 0
expect_pointer_at 170 100
steps -3 0
expect_pointer_at 140 100
steps 0 3
expect_pointer_at 140 125
steps 0 -3
expect_pointer_at 140 100
steps -3 0
expect_pointer_at 110 100
steps 0 -3
expect_pointer_at 110 75

# File, Exit, from where the pointer is now.
pointer_stands_at 110 75
file_exit
[ "$kob_status" -eq 0 ] || fail "exit status $kob_status"
echo "PASS"
