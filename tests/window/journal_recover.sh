#!/usr/bin/env bash
# Nothing lost, even on a crash. Mode "kill": three vertices are added and
# saved as A.KOB, a fourth is added, and the editor is killed with SIGKILL;
# kobtool recover lists the session as unsaved and writes the object with
# all four vertices (the first three as A.KOB holds them); the replay of
# the journal ends on the picture the window showed at the kill; the next
# start of kob says how to recover. Mode "exit": a session that ends with
# File, Exit replays to exactly the picture its F12 screenshot showed, and
# its journal is gone from the sessions folder afterwards. Mode "full": the
# journal fills the room a file-size limit gives it while vertices are
# added; the editor says so and keeps going, and when it then crashes
# (SIGSEGV) its unsaved object, every vertex, is in RESCUE00.KOB;
# kobtool recover lists the journal as ending early.
source "$(dirname "$0")/window_session.sh"

mode=${1:?kill or exit}
begin_session
recording="$session_dir/session.kobj"
case "$mode" in
  kill) start_kob ;;
  exit) start_kob --record "$recording" ;;
  full) start_kob ;;
  *) fail "unknown mode $mode" ;;
esac
wait_for_start
capture_mouse

# The add-vertex tool: the mouse pushes the new vertex (the pointer stays
# on the button), Enter fixes it, Escape ends the tool.
add_vertices() {
  choose 290 20
  for push in "$@"; do
    xdotool mousemove_relative -- ${push%,*} ${push#*,}
    sleep 0.3
    xdotool key Return
    sleep 0.3
  done
  xdotool key Escape
  sleep 0.5
  # Where the pointer went meanwhile is the tool's business: push it into
  # the top left corner, where it stops, and aim from there.
  for _ in 1 2 3 4; do
    xdotool mousemove_relative -- -400 -400
    sleep 0.1
  done
  pointer_stands_at 0 0
}

sessions="$XDG_STATE_HOME/kob/sessions"
journal=$(ls "$sessions"/*.kobj 2>/dev/null | head -1 || true)
if [ "$mode" != exit ]; then
  [ -n "$journal" ] || fail "no journal in $sessions"
else
  [ -z "$journal" ] || fail "--record journals into the sessions folder too"
  [ -f "$recording" ] || fail "no journal at $recording"
fi

if [ "$mode" = full ]; then
  # From here on the journal has room for a hundred bytes more: vertices
  # are added until it is full, and one more after that.
  prlimit --pid "$kob_pid" --fsize=$(($(stat -c %s "$journal") + 100))
  added=0
  until grep -q "session journal .* cannot be written any more" "$session_dir/kob.err"; do
    [ "$added" -lt 8 ] || fail "the journal did not fill: $(ls -l "$journal")"
    add_vertices $((added * 20 - 80)),40
    added=$((added + 1))
  done
  add_vertices 50,50
  added=$((added + 1))
  sleep 0.5
  kill -SEGV "$kob_pid"
  wait_for_exit 60  # the rescue is written and synced first
  [ "$kob_status" -eq 139 ] || fail "exit status $kob_status after SIGSEGV"
  grep -q "unsaved changes were saved to RESCUE00.KOB" "$session_dir/kob.err" ||
    fail "no word of the rescue"
  info=$("$KOBTOOL" info "$work/RESCUE00.KOB") || fail "RESCUE00.KOB: $info"
  grep -q "vertices: $added" <<<"$info" || fail "RESCUE00.KOB holds: $info, not $added vertices"
  listing=$("$KOBTOOL" recover)
  grep -q "the journal ends early (writing failed at read [0-9]*): later work is not in it" \
    <<<"$listing" || fail "recover lists: $listing"
  echo "PASS"
  exit 0
fi

add_vertices -100,0 100,0 0,-80
save_as_typed A.KOB A
case "$mode" in
  kill)
    add_vertices 50,50
    sleep 0.5
    take_picture at-kill
    kill -KILL "$kob_pid"
    # The process ends once a disk write under way (the journal's
    # fdatasync) is done, which on a busy disk can take seconds.
    wait_for_exit 60

    listing=$("$KOBTOOL" recover)
    grep -q "$journal" <<<"$listing" || fail "recover does not list the journal: $listing"
    grep -q "UNSAVED CHANGES" <<<"$listing" || fail "recover does not see unsaved work: $listing"
    grep -q "4 vertices" <<<"$listing" || fail "recover lists: $listing"
    "$KOBTOOL" recover "$journal" "$session_dir/OUT.KOB" || fail "recover failed"
    info=$("$KOBTOOL" info "$session_dir/OUT.KOB")
    grep -q "vertices: 4" <<<"$info" || fail "OUT.KOB holds: $info"
    cmp <(tail -c +10 "$work/A.KOB" | head -c 36) <(tail -c +10 "$session_dir/OUT.KOB" | head -c 36) ||
      fail "OUT.KOB's first three vertices are not A.KOB's"

    mkdir -p "$session_dir/replay"
    "$KOBTOOL" replay "$journal" --dir "$session_dir/replay" \
      --screenshot-at 999999999 "$session_dir/replayed.png" 2>"$session_dir/replay.err" ||
      fail "the replay departed: $(cat "$session_dir/replay.err")"
    [ "$(differing_pixels "$session_dir/at-kill.png" "$session_dir/replayed.png" 0)" -eq 0 ] ||
      fail "the replay's last picture is not the window's at the kill"

    # The next start says so, in one line, and the editor starts as ever.
    start_kob
    wait_for_start restart
    grep -q "ended without saving its changes to A.KOB.*kobtool recover $journal" \
      "$session_dir/kob.out" || fail "no word of the unsaved session: $(kob_output)"
    [ "$(grep -c "kobtool recover" "$session_dir/kob.out")" -eq 1 ] || fail "$(kob_output)"
    capture_mouse_at_home
    file_exit
    ;;
  exit)
    sleep 0.5
    xdotool key F12
    sleep 1
    [ -f "$work/KOB0000.PNG" ] || fail "no F12 screenshot"
    file_exit
    [ "$kob_status" -eq 0 ] || fail "exit status $kob_status"
    [ -f "$recording" ] || fail "--record did not keep its journal after a clean exit"
    mkdir -p "$session_dir/replay"
    "$KOBTOOL" replay "$recording" --dir "$session_dir/replay" --shots "$session_dir/shot" \
      2>"$session_dir/replay.err" || fail "the replay departed: $(cat "$session_dir/replay.err")"
    [ -f "$session_dir/shot1.png" ] || fail "the replay shows no screenshot"
    convert "$work/KOB0000.PNG" -sample '320x200!' "$session_dir/f12.png"
    [ "$(differing_pixels "$session_dir/f12.png" "$session_dir/shot1.png" 0)" -eq 0 ] ||
      fail "the replay's picture at F12 is not the F12 screenshot"
    ;;
esac
echo "PASS"
