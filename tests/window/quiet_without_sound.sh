#!/usr/bin/env bash
# The editor starts and ends without a word on standard error beyond, on a
# machine without a sound device, the one line saying so; the audio
# libraries' own complaints never show.
source "$(dirname "$0")/window_session.sh"

begin_session
unset SDL_AUDIODRIVER
start_kob
wait_for_start
capture_mouse
file_exit
[ "$kob_status" -eq 0 ] || fail "exit status $kob_status"
lines=$(grep -c . "$session_dir/kob.err" || true)
[ "$lines" -le 1 ] || fail "$lines lines on standard error"
[ "$lines" -eq 0 ] || grep -qx "kob: no sound device; the editor runs silent" "$session_dir/kob.err" ||
  fail "standard error says: $(cat "$session_dir/kob.err")"
echo "PASS"
