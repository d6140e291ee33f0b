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
wait_for_start

# File, Save; the name field; "ab1x", Backspace, Enter; OK.
capture_mouse
save_as_typed AB1.KOB ab1x BackSpace
[ "$(stat -c %s "$work/AB1.KOB")" -eq 13 ] || fail "AB1.KOB is not the empty object"

file_exit
[ "$kob_status" -eq 0 ] || fail "exit status $kob_status"
echo "PASS"
