#!/usr/bin/env bash
# Without a desktop (no DISPLAY, as over ssh) the editor says why and that
# it needs a graphical session, and ends with status 1 at once instead of
# running unseen; likewise for a display that cannot be opened.
source "$(dirname "$0")/window_session.sh"

prepare_work
for display in "" ":$((30000 + $$ % 1000))"; do
  if [ -z "$display" ]; then
    unset DISPLAY
  else
    export DISPLAY=$display
  fi
  (cd "$work" && env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER setsid "$KOB" </dev/null \
    >"$session_dir/kob.out" 2>"$session_dir/kob.err") &
  kob_pid=$!
  wait_for_exit 10
  [ "$kob_status" -eq 1 ] || fail "exit status $kob_status with DISPLAY '$display'"
  grep -q "needs a graphical session" "$session_dir/kob.err" ||
    fail "no word of a graphical session: $(cat "$session_dir/kob.err")"
  [ "$(wc -l <"$session_dir/kob.err")" -eq 2 ] ||
    fail "more than the two lines of why: $(cat "$session_dir/kob.err")"
  [ ! -s "$session_dir/kob.out" ] || fail "the editor started: $(kob_output)"
done
echo "PASS"
