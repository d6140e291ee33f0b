#!/usr/bin/env bash
# The editor starts and ends without a word on standard error beyond, on a
# machine without a sound device, the one line saying so; the audio
# libraries' own complaints never show.
source "$(dirname "$0")/window_session.sh"

start_xvfb 1280x1024
expected_start_picture
prepare_work
unset SDL_AUDIODRIVER
start_kob
wait_for_window
wait_for_picture start "$session_dir/expected.png" 0
capture_mouse
choose 10 5
choose 10 50
wait_for_exit 10
[ "$kob_status" -eq 0 ] || fail "exit status $kob_status"
lines=$(grep -c . "$session_dir/kob.err" || true)
[ "$lines" -le 1 ] || fail "$lines lines on standard error"
[ "$lines" -eq 0 ] || grep -qx "kob: no sound device; the editor runs silent" "$session_dir/kob.err" ||
  fail "standard error says: $(cat "$session_dir/kob.err")"
echo "PASS"
