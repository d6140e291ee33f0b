#!/usr/bin/env bash
# Typing reaches the editor as its key codes: in the Save dialog's name
# field, letters and digits as typed, Backspace 8 and Enter 13 make the
# name. The editor runs in a folder without its artwork and palette and
# finds them in its own data folder beside the executable.
source "$(dirname "$0")/window_session.sh"

start_xvfb 1280x1024
expected_start_picture
mkdir -p "$work"
start_kob
wait_for_window
wait_for_picture start "$session_dir/expected.png" 0

# File, Save; the name field; "ab1x", Backspace, Enter; OK.
capture_mouse
choose 10 5
choose 10 33
choose 80 150
xdotool type --delay 80 ab1x
xdotool key BackSpace Return
sleep 0.3
choose 180 62
for _ in $(seq 50); do
  [ -f "$work/AB1.KOB" ] && break
  sleep 0.1
done
[ -f "$work/AB1.KOB" ] || fail "no AB1.KOB; the folder holds: $(ls "$work")"
[ "$(stat -c %s "$work/AB1.KOB")" -eq 13 ] || fail "AB1.KOB is not the empty object"

choose 10 5
choose 10 50
wait_for_exit 10
[ "$kob_status" -eq 0 ] || fail "exit status $kob_status"
echo "PASS"
