#!/usr/bin/env bash
# Ending the editor from outside with unsaved changes keeps them: after a
# vertex is added, closing the window (mode "window") or Ctrl+C in the
# terminal (mode "interrupt") ends the editor, once, with its banner and
# status 0, leaving RESCUE00.KOB with that vertex.
source "$(dirname "$0")/window_session.sh"

mode=${1:?window or interrupt}
begin_session
start_kob
wait_for_start

# The add-vertex button; Enter fixes a vertex, Escape ends the tool.
capture_mouse
choose 290 20
sleep 0.3
xdotool key Return
sleep 0.3
xdotool key Escape
sleep 0.5

# A second request while the first is being handled changes nothing.
case "$mode" in
  window)
    "$WINDOW_CLOSE_REQUEST" "$window_id"
    kill -INT "$kob_pid"
    ;;
  interrupt)
    kill -INT "$kob_pid"
    "$WINDOW_CLOSE_REQUEST" "$window_id" 2>/dev/null || true
    ;;
  *) fail "unknown mode $mode" ;;
esac
wait_for_exit 20
[ "$kob_status" -eq 0 ] || fail "exit status $kob_status"
[ "$(kob_output | grep -c "KOB 2.0 beta - Vector Editor")" -eq 1 ] ||
  fail "not one banner: $(kob_output)"
[ -f "$work/RESCUE00.KOB" ] || fail "no RESCUE00.KOB; the editor said: $(kob_output)"
[ ! -e "$work/RESCUE01.KOB" ] || fail "rescued twice"
info=$("$KOBTOOL" info "$work/RESCUE00.KOB") || fail "kobtool refuses RESCUE00.KOB: $info"
grep -q "vertices: 1" <<<"$info" || fail "RESCUE00.KOB holds: $info"
echo "PASS"
