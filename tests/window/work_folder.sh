#!/usr/bin/env bash
# Where the editor works, started as a desktop starts it, by a user who
# cannot write everywhere (nobody, when the test runs as root):
#   path      kob PATH opens the file from its own folder, and the journal
#             notes the name the editor works with, not the path typed
#   copy      a file in a folder the user cannot write: the editor works on
#             a copy in the user's KOB folder (the documents folder's KOB/,
#             made with the samples), and saves there
#   kept      the same, with another file of that name already there: it
#             is kept and nothing is opened
#   home      started without a file in the home folder itself, or in a
#             folder it cannot write: the user's KOB folder (~/KOB)
#   nowhere   nothing can be written: Save says why on standard error, the
#             closed window says the session journal holds the changes and
#             how to get them back, and the next start says so too
#   aside     the current folder stops taking files: the rescue goes to
#             the user's KOB folder
source "$(dirname "$0")/window_session.sh"

mode=${1:?path, copy, kept, home, nowhere or aside}
begin_session
run_as_nobody
export HOME="$session_dir/home"
give_to_user "$HOME"
unset XDG_CONFIG_HOME
shared="$session_dir/shared objects"
mkdir -p "$shared"
cp "$KOB_DATA/samples/CAR.KOB" "$shared/MINE.KOB"
chmod 555 "$shared"

# opened_picture FOLDER NAME: the picture the virtual machine shows once
# start-up and the opening are over with NAME of FOLDER opened:
# $session_dir/expected-opened.png.
opened_picture() {
  printf 'wait 8s\nscreenshot %s\n' "$session_dir/expected-opened.png" >"$session_dir/opened.tape"
  mkdir -p "$session_dir/opened"
  cp "$1/$2" "$session_dir/opened/"
  "$KOBTOOL" replay "$session_dir/opened.tape" --dir "$session_dir/opened" --data "$KOB_DATA" \
    -- "$2" >/dev/null 2>&1 || true
  [ -f "$session_dir/expected-opened.png" ] || fail "kobtool replay made no picture of $2"
}

# The add-vertex button; Enter fixes a vertex, Escape ends the tool.
add_vertex() {
  choose 290 20
  sleep 0.3
  xdotool key Return
  sleep 0.3
  xdotool key Escape
  sleep 0.5
}

# says TEXT: the editor's standard output has that line.
says() { kob_output | grep -qxF "$1" || fail "kob did not say '$1' but: $(kob_output)"; }

samples_in() {
  for sample in "$KOB_DATA"/samples/*.KOB; do
    cmp -s "$sample" "$1/$(basename "$sample")" || fail "no copy of $(basename "$sample") in $1"
  done
}

case "$mode" in
  path)
    mine="$session_dir/my objects"
    give_to_user "$mine"
    cp "$KOB_DATA/samples/CAR.KOB" "$mine/"
    opened_picture "$mine" CAR.KOB
    give_to_user "$session_dir/records"
    start_kob --record "$session_dir/records/session.kobj" "$mine/CAR.KOB"
    wait_for_window
    wait_for_picture opened "$session_dir/expected-opened.png" 0
    capture_mouse_at_home
    file_exit
    [ "$kob_status" -eq 0 ] || fail "exit status $kob_status"
    ! kob_output | grep -q '^kob:' || fail "kob said: $(kob_output)"
    grep -aqF "CAR.KOB" "$session_dir/records/session.kobj" || fail "the journal names no CAR.KOB"
    ! grep -aqF "$mine/CAR.KOB" "$session_dir/records/session.kobj" || fail "the journal names the path"
    [ ! -e "$HOME/KOB" ] || fail "a KOB folder was made"
    ;;
  copy | kept)
    documents="$HOME/Documents"
    mkdir -p "$HOME/.config"
    printf '# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR="$HOME/Documents"\n' \
      >"$HOME/.config/user-dirs.dirs"
    give_to_user "$HOME"
    kob_folder="$documents/KOB"
    if [ "$mode" = kept ]; then
      give_to_user "$kob_folder"
      cp "$KOB_DATA/samples/HOUSE.KOB" "$kob_folder/MINE.KOB"
      give_to_user "$kob_folder"
    fi
    opened_picture "$shared" MINE.KOB
    start_kob "$shared/MINE.KOB"
    wait_for_window
    if [ "$mode" = copy ]; then
      wait_for_picture opened "$session_dir/expected-opened.png" 0
      samples_in "$kob_folder"
      # File, Save, OK: the copy is saved where the editor works.
      capture_mouse_at_home
      rm "$kob_folder/MINE.KOB"
      choose 10 5
      choose 10 33
      choose 180 62
      wait_for_file "$kob_folder/MINE.KOB"
      cmp -s "$kob_folder/MINE.KOB" "$shared/MINE.KOB" || fail "the saved copy differs"
      file_exit
      says "kob: $shared cannot be written: working in $kob_folder on a copy of MINE.KOB"
      # Opened again: the same copy is there, and is opened.
      start_kob "$shared/MINE.KOB"
      wait_for_window
      wait_for_picture opened "$session_dir/expected-opened.png" 0
      capture_mouse_at_home
      file_exit
      says "kob: $shared cannot be written: working in $kob_folder on the copy of MINE.KOB there"
    else
      wait_for_start
      capture_mouse_at_home
      file_exit
      cmp -s "$kob_folder/MINE.KOB" "$KOB_DATA/samples/HOUSE.KOB" || fail "the user's MINE.KOB changed"
      says "kob: $shared cannot be written, and $kob_folder holds another MINE.KOB, which is kept: working in $kob_folder with nothing opened"
    fi
    [ "$kob_status" -eq 0 ] || fail "exit status $kob_status"
    ;;
  home)
    work=$HOME
    start_kob
    wait_for_start
    capture_mouse_at_home
    file_exit
    says "kob: working in $HOME/KOB, not in the home folder itself"
    samples_in "$HOME/KOB"
    # Started in a folder it cannot write: the same folder, now there.
    work=$shared
    start_kob
    wait_for_start
    capture_mouse_at_home
    file_exit
    says "kob: working in $HOME/KOB: $shared cannot be written"
    ;;
  nowhere)
    # A home folder that cannot be written: no KOB folder either.
    chmod 555 "$HOME"
    work=$shared
    start_kob
    wait_for_start
    grep -q "^kob: cannot use the KOB folder $HOME/KOB" "$session_dir/kob.err" ||
      fail "no line about the KOB folder"
    capture_mouse_at_home
    # File, Save, OK: the box, and the reason on standard error.
    choose 10 5
    choose 10 33
    choose 180 62
    sleep 1
    grep -qxF "kob: cannot save OBJECT.KOB: Permission denied" "$session_dir/kob.err" ||
      fail "no reason for the failed save"
    click
    add_vertex
    "$WINDOW_CLOSE_REQUEST" "$window_id"
    wait_for_exit 20
    [ "$kob_status" -eq 1 ] || fail "exit status $kob_status with the changes in no file"
    journal=$(ls "$XDG_STATE_HOME"/kob/sessions/*.kobj)
    says "Unsaved changes could not be written to RESCUE00.KOB; the session journal $journal holds them: 'kobtool recover $journal OUT.KOB' gets them back"
    "$KOBTOOL" recover "$journal" "$session_dir/back.KOB" >/dev/null || fail "kobtool recover failed"
    "$KOBTOOL" info "$session_dir/back.KOB" | grep -q "vertices: 1" || fail "recovered no vertex"
    # The next start tells of it.
    work="$session_dir/next"
    give_to_user "$work"
    start_kob
    wait_for_start
    capture_mouse_at_home
    file_exit
    kob_output | grep -q "ended without saving its changes to OBJECT.KOB; 'kobtool recover $journal OUT.KOB' gets them back" ||
      fail "the next start said: $(kob_output)"
    ;;
  aside)
    give_to_user "$work"
    start_kob
    wait_for_start
    capture_mouse_at_home
    add_vertex
    chmod 555 "$work"
    "$WINDOW_CLOSE_REQUEST" "$window_id"
    wait_for_exit 20
    [ "$kob_status" -eq 0 ] || fail "exit status $kob_status"
    says "Unsaved changes were saved to $HOME/KOB/RESCUE00.KOB (the current folder could not take them)"
    "$KOBTOOL" info "$HOME/KOB/RESCUE00.KOB" | grep -q "vertices: 1" || fail "the rescue holds no vertex"
    [ ! -e "$work/RESCUE00.KOB" ] || fail "a rescue file in the read-only folder"
    ;;
  *) fail "unknown mode $mode" ;;
esac
echo "PASS"
