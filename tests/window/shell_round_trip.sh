#!/usr/bin/env bash
# The DOS command hides the window while the user's shell runs in the
# editor's terminal (here one that types the shell's commands), after a line
# saying how to return; what the shell runs starts with the default signal
# actions, as from a terminal, though the editor ignores Ctrl+C and Ctrl+\
# meanwhile; Ctrl+C meant for the shell does not end the editor; when the
# shell exits, the window comes back and the editor goes on.
source "$(dirname "$0")/window_session.sh"

begin_session
kob_stdin="$session_dir/shell-input"
cat >"$kob_stdin" <<'COMMANDS'
if xdotool search --onlyvisible --name '^KOB' >/dev/null; then echo shown; else echo hidden; fi >window_state
grep '^SigIgn:' /proc/self/status >ignored_signals
kill -INT $PPID
sleep 0.2
echo survived >after_interrupt
exit
COMMANDS
export SHELL=/bin/sh
kob_terminal=1
start_kob
wait_for_start

capture_mouse
choose 10 5
choose 10 41
for _ in $(seq 100); do
  [ -s "$work/window_state" ] && break
  sleep 0.1
done
[ "$(cat "$work/window_state" 2>/dev/null)" = hidden ] || fail "the window did not hide for the shell"

# The window comes back with the editor's menu bar.
wait_for_window
convert "$session_dir/expected.png" -crop 320x12+0+0 +repage "$session_dir/expected-menu.png"
for _ in $(seq 30); do
  take_picture back
  convert "$session_dir/back.png" -crop 320x12+0+0 +repage "$session_dir/back-menu.png"
  [ "$(differing_pixels "$session_dir/back-menu.png" "$session_dir/expected-menu.png")" -eq 0 ] && break
  sleep 0.5
done
[ "$(differing_pixels "$session_dir/back-menu.png" "$session_dir/expected-menu.png")" -eq 0 ] ||
  fail "the menu bar did not come back"
[ -e "$work/after_interrupt" ] || fail "the shell did not run to its end"

# SIGINT, SIGQUIT and SIGTERM (bits 1, 2 and 14 of the mask) are not
# ignored by a command of the shell.
ignored=$(awk '{ print $2 }' "$work/ignored_signals" 2>/dev/null)
[ -n "$ignored" ] || fail "the shell did not report its commands' ignored signals"
[ $((0x$ignored & 0x4006)) -eq 0 ] ||
  fail "the shell's commands ignore SIGINT, SIGQUIT or SIGTERM (SigIgn $ignored)"

# The pointer is home again at 140, 100; File, Exit.
capture_mouse_at_home
file_exit
[ "$kob_status" -eq 0 ] || fail "exit status $kob_status after the shell"
kob_output | grep -q "KOB 2.0 beta - Vector Editor" || fail "no banner: $(kob_output)"
kob_output | grep -q "^Type exit to return to the editor." || fail "no hint: $(kob_output)"
echo "PASS"
