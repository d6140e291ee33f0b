# Shared steps of the window tests and of bench/cpu_usage.sh: a private X
# server, the editor in a fresh folder, its window's picture sampled back
# to 320 x 200, and the mouse and keys driven by xdotool.
#
# Sourced, with KOB, KOBTOOL and KOB_DATA in the environment (the editor,
# kobtool, and the folder holding kob20b.gfx and kob20b.pal). KEEP_SESSION=1
# keeps the session folder for a look afterwards.

set -euo pipefail

: "${KOB:?the editor to run}" "${KOBTOOL:?kobtool}" "${KOB_DATA:?the data folder}"

session_dir=$(mktemp -d "${TMPDIR:-/tmp}/kob-window.XXXXXX")
work="$session_dir/work"
# The editor journals every session into the user's state folder: a test's
# sessions go into one of its own.
export XDG_STATE_HOME="$session_dir/state"
xvfb_pid=""
wm_pid=""
kob_pid=""
kob_status=""
window_id=""

# The editor's pointer, where the test has moved it: column and row.
pointer_col=140
pointer_row=100
# Where the pointer was when the mouse was captured, and the desktop pixels
# moved since then, across and down.
capture_col=140
capture_row=100
moved_x=0
moved_y=0

# The pointer's colour (palette index 11 of the shipped palette).
pointer_colour=55FFFF

# ImageMagick's own convert, from the folder of its compare: another
# program of that name may come first on PATH.
image_convert=$(dirname "$(command -v compare)")/convert
convert() { "$image_convert" "$@"; }

fail() {
  echo "FAIL: $*" >&2
  echo "(display ${DISPLAY:-none}; Xvfb says: $(cat "$session_dir/xvfb.log" 2>/dev/null))" >&2
  if [ -s "$session_dir/kob.err" ]; then
    echo "--- kob's standard error:" >&2
    cat "$session_dir/kob.err" >&2
  fi
  exit 1
}

# Whether process PID runs (an ended one not yet waited for does not).
running() {
  local state
  state=$(cut -d' ' -f3 "/proc/$1/stat" 2>/dev/null) || return 1
  [ "$state" != Z ]
}

end_session() {
  if [ -n "$kob_pid" ]; then
    kill -KILL "$kob_pid" 2>/dev/null || true
    wait "$kob_pid" 2>/dev/null || true
  fi
  if [ -n "$wm_pid" ]; then
    kill "$wm_pid" 2>/dev/null || true
    wait "$wm_pid" 2>/dev/null || true
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  if [ -n "${KEEP_SESSION:-}" ]; then
    echo "session kept in $session_dir" >&2
  else
    rm -rf "$session_dir"
  fi
}
trap end_session EXIT

# Whether the X server answering display :$1 is the one started as PID $2:
# the display's lock names that process, and a client holding the session's
# cookie gets in.
own_display() {
  [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$1-lock")" = "$2" ] &&
    DISPLAY=":$1" xdpyinfo >/dev/null 2>&1
}

# start_xvfb WIDTHxHEIGHT: an X server of its own, open only to holders of a
# fresh cookie, on a display number no other server had: never one of the
# low numbers a desktop or another program takes first. Window tests run
# side by side (also from other checkouts), so a server that loses its
# number to another one, or that another server answers for, is stopped
# and the next try takes a fresh number. The server does not reset when
# its last client leaves: a reset turns new clients away for a moment,
# and the editor started just after the readiness check would be one.
start_xvfb() {
  export XAUTHORITY="$session_dir/Xauthority"
  local cookie
  cookie=$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')
  # One entry of the "any display" family, so the cookie holds whichever
  # display number the server gets.
  {
    printf '\xff\xff\x00\x00\x00\x00\x00\x12MIT-MAGIC-COOKIE-1\x00\x10'
    printf "$(printf '%s' "$cookie" | sed 's/../\\x&/g')"
  } >"$XAUTHORITY"
  local attempt number=""
  for attempt in $(seq 20); do
    number=$((100 + (RANDOM * 32768 + RANDOM + $$ + attempt) % 30000))
    if [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ]; then
      number=""
      continue
    fi
    Xvfb ":$number" -auth "$XAUTHORITY" -nolisten tcp -noreset -screen 0 "${1}x24" \
      >"$session_dir/xvfb.log" 2>&1 &
    xvfb_pid=$!
    local ready=""
    for _ in $(seq 100); do
      own_display "$number" "$xvfb_pid" && ready=1 && break
      running "$xvfb_pid" || break
      sleep 0.1
    done
    [ -n "$ready" ] && break
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
    number=""
  done
  [ -n "$number" ] || fail "Xvfb did not start on a display of its own: $(cat "$session_dir/xvfb.log")"
  export DISPLAY=":$number"
}

# A window manager on the session's display, as on a desktop: it frames
# the window with a title bar and borders and says what it has framed. Its
# settings and caches stay in the session folder. A window manager that
# could not connect is started again.
start_window_manager() {
  mkdir -p "$session_dir/wm"
  local attempt
  for attempt in 1 2 3 4 5; do
    XDG_CONFIG_HOME="$session_dir/wm" XDG_CACHE_HOME="$session_dir/wm" \
      openbox >"$session_dir/wm.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 100); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
      running "$wm_pid" || break
      sleep 0.1
    done
    kill "$wm_pid" 2>/dev/null || true
    wait "$wm_pid" 2>/dev/null || true
    wm_pid=""
    sleep 0.2
  done
  fail "openbox did not start: $(cat "$session_dir/wm.log")"
}

# A fresh folder holding the artwork and palette, the editor's current
# directory.
prepare_work() {
  mkdir -p "$work"
  cp "$KOB_DATA/kob20b.gfx" "$KOB_DATA/kob20b.pal" "$work/"
}

# The usual beginning: an X server with a 1280 x 1024 screen, the start
# picture to compare the window with, and the work folder.
begin_session() {
  start_xvfb 1280x1024
  expected_start_picture
  prepare_work
}

# The command that starts the editor as another user: empty, unless
# run_as_nobody made it so.
as_user=()

# From here on the editor runs as a user who may write only what the test
# lets it: as nobody when the test runs as root (who may write anywhere),
# else as the user running it, whose own read-only folders do the same.
# That user must reach the session's display and its state folder.
run_as_nobody() {
  if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    chmod 755 "$session_dir"
    chmod 644 "$XAUTHORITY"
    mkdir -p "$XDG_STATE_HOME"
    chown nobody "$XDG_STATE_HOME"
    # The build may sit where nobody cannot reach (a checkout under a
    # private folder): the editor, its data and samples go beside the
    # session, as an installed program lies open to every user.
    local built
    built=$(dirname "$KOB")
    mkdir -p "$session_dir/bin"
    cp "$KOB" "$built"/kob20b.* "$session_dir/bin/" 2>/dev/null || cp "$KOB" "$session_dir/bin/"
    if [ -d "$built/samples" ]; then cp -r "$built/samples" "$session_dir/bin/"; fi
    # So does the leak checker's suppressions file of a sanitizer build.
    if [[ ${LSAN_OPTIONS:-} == *suppressions=* ]]; then
      local suppressions=${LSAN_OPTIONS#*suppressions=}
      suppressions=${suppressions%%:*}
      cp "$suppressions" "$session_dir/bin/lsan.supp"
      export LSAN_OPTIONS=${LSAN_OPTIONS/"$suppressions"/"$session_dir/bin/lsan.supp"}
    fi
    chmod -R a+rX "$session_dir/bin"
    KOB="$session_dir/bin/$(basename "$KOB")"
  fi
}

# Gives the editor's user the folder (made when missing) to write in.
give_to_user() {
  mkdir -p "$1"
  if [ ${#as_user[@]} -gt 0 ]; then chown -R nobody:nogroup "$1"; fi
}

# The editor in its own session (so that signals meant for it reach it
# alone), standard input from $kob_stdin or nothing; with kob_terminal=1 on
# a terminal of its own that types $kob_stdin. Only the X11 driver
# will do: a failed connection then ends the editor with SDL's reason.
start_kob() {
  if [ -n "${kob_terminal:-}" ]; then
    local command
    command=$(printf '%q ' "${as_user[@]}" "$KOB" "$@")
    (cd "$work" && SDL_VIDEODRIVER=x11 exec setsid script -qec "$command 2>'$session_dir/kob.err'" \
      /dev/null <"${kob_stdin:-/dev/null}" >"$session_dir/kob.out" 2>&1) &
  else
    (cd "$work" && SDL_VIDEODRIVER=x11 exec setsid "${as_user[@]}" "$KOB" "$@" <"${kob_stdin:-/dev/null}" \
      >"$session_dir/kob.out" 2>"$session_dir/kob.err") &
  fi
  kob_pid=$!
}

# wait_for_exit SECONDS: kob_status becomes the editor's exit status.
wait_for_exit() {
  for _ in $(seq $(($1 * 10))); do
    running "$kob_pid" || break
    sleep 0.1
  done
  running "$kob_pid" && fail "kob did not end within $1 s"
  kob_status=0
  wait "$kob_pid" || kob_status=$?
  kob_pid=""
}

kob_output() { cat "$session_dir/kob.out"; }

# The picture the virtual machine shows once start-up is over, with the
# pointer at 140, 100: $session_dir/expected.png, 320 x 200.
expected_start_picture() {
  mkdir -p "$session_dir/replay"
  printf 'wait 4s\nscreenshot %s\n' "$session_dir/expected.png" >"$session_dir/start.tape"
  "$KOBTOOL" replay "$session_dir/start.tape" --dir "$session_dir/replay" --data "$KOB_DATA" \
    >"$session_dir/replay.out" 2>&1 || true
  [ -f "$session_dir/expected.png" ] ||
    fail "kobtool replay made no picture: $(cat "$session_dir/replay.out")"
}

wait_for_window() {
  window_id=""
  for _ in $(seq 300); do
    window_id=$(xdotool search --onlyvisible --name '^KOB' 2>/dev/null | head -n1 || true)
    [ -n "$window_id" ] && return 0
    running "$kob_pid" || fail "kob ended before its window showed"
    sleep 0.1
  done
  fail "no window showed"
}

# wait_for_start [NAME]: the window shows and, once start-up is over,
# exactly the start picture (kept as NAME.png, start.png unless named).
wait_for_start() {
  wait_for_window
  wait_for_picture "${1:-start}" "$session_dir/expected.png" 0
}

# Sets X, Y, WIDTH, HEIGHT to the window's own area on the screen (inside
# a window manager's frame, if there is one).
window_geometry() {
  local info
  info=$(xwininfo -id "$window_id")
  X=$(awk '/Absolute upper-left X:/ { print $4 }' <<<"$info")
  Y=$(awk '/Absolute upper-left Y:/ { print $4 }' <<<"$info")
  WIDTH=$(awk '/^ *Width:/ { print $2 }' <<<"$info")
  HEIGHT=$(awk '/^ *Height:/ { print $2 }' <<<"$info")
}

# Sets pic_x, pic_y, pic_w, pic_h: the largest 4:3 rectangle in the window,
# centred, where the picture should be.
picture_rect() {
  pic_h=$HEIGHT
  pic_w=$(((HEIGHT * 8 + 3) / 6))
  if [ "$pic_w" -gt "$WIDTH" ]; then
    pic_w=$WIDTH
    pic_h=$(((WIDTH * 6 + 4) / 8))
  fi
  pic_x=$(((WIDTH - pic_w) / 2))
  pic_y=$(((HEIGHT - pic_h) / 2))
}

# take_picture NAME: NAME-window.png, the whole window, and NAME.png, the
# picture sampled at the middle of each of its 320 x 200 pixels.
take_picture() {
  import -window root "$session_dir/root.png"
  window_geometry
  picture_rect
  convert "$session_dir/root.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage \
    "$session_dir/$1-window.png"
  convert "$session_dir/$1-window.png" -crop "${pic_w}x${pic_h}+${pic_x}+${pic_y}" +repage \
    -sample '320x200!' "$session_dir/$1.png"
}

# differing_pixels A B [FUZZ]: how many pixels of two pictures differ.
differing_pixels() {
  local count
  count=$(compare -metric AE -fuzz "${3:-1%}" "$1" "$2" null: 2>&1 || true)
  printf '%.0f\n' "$count" 2>/dev/null || echo 999999
}

# wait_for_picture NAME EXPECTED MOST_DIFFERENT [FUZZ]: waits until the
# window's picture (kept as NAME.png) differs from EXPECTED in at most
# MOST_DIFFERENT pixels.
wait_for_picture() {
  local different=""
  for _ in $(seq 30); do
    take_picture "$1"
    different=$(differing_pixels "$session_dir/$1.png" "$2" "${4:-1%}")
    [ "$different" -le "$3" ] && return 0
    sleep 0.5
  done
  fail "picture $1 differs from $(basename "$2") in $different pixels"
}

# pixel NAME COLUMN ROW: the colour there, as RRGGBB.
pixel() {
  convert "$session_dir/$1.png" -format "%[hex:p{$2,$3}]" info: | cut -c1-6
}

# The left button goes down and, a tenth of a second later, up again.
click() {
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
  sleep 0.2
}

# Puts the desktop pointer over the editor's pointer and clicks, which
# captures the mouse; the editor never sees that click.
capture_mouse() {
  window_geometry
  picture_rect
  xdotool mousemove $((X + pic_x + (2 * pointer_col + 1) * pic_w / 640)) \
    $((Y + pic_y + (2 * pointer_row + 1) * pic_h / 400))
  sleep 0.1
  click
  pointer_stands_at "$pointer_col" "$pointer_row"
  local title
  title=$(xdotool getwindowname "$window_id")
  [ "$title" = "KOB - Ctrl+F10 or middle click releases the mouse" ] ||
    fail "the title says '$title' after the capturing click"
}

# The editor's pointer is home at 140, 100 again (a fresh start, or back
# from the shell): the mouse is captured over it.
capture_mouse_at_home() {
  pointer_col=140
  pointer_row=100
  capture_mouse
}

# pointer_stands_at COLUMN ROW: the editor's pointer is there, with no
# motion carried over (just captured, or back home after the shell).
pointer_stands_at() {
  pointer_col=$1
  pointer_row=$2
  capture_col=$1
  capture_row=$2
  moved_x=0
  moved_y=0
}

# move_pointer_to COLUMN ROW: the relative motion that should take the
# editor's pointer there. The editor halves the counts, which come in whole
# pairs; a picture of pic_w x pic_h pixels makes 640 counts across and 400
# down, so a column is pic_w / 320 desktop pixels (whole, for a picture a
# whole multiple of 320 wide) and a row pic_h / 200 (2.4 for 480). Down,
# the motion is aimed from where the capture left the pointer, so the
# fractions the machine carries over are counted in and rounding never
# adds up.
move_pointer_to() {
  [ $((pic_w % 320)) -eq 0 ] || fail "pointer steps need a picture a multiple of 320 wide"
  local rows=$(($2 - capture_row)) aim_x aim_y
  aim_x=$((($1 - capture_col) * pic_w / 320))
  # The machine hands out the exact count total rounded to a pair toward
  # where the motion came from (the rest waits), so after a motion down the
  # row is reached anywhere from 2 * rows to 2 * rows + 2 counts, after one
  # up from 2 * rows - 2 to 2 * rows: aim at the middle.
  aim_y=$(awk -v r="$rows" -v down=$(($2 > pointer_row)) -v h="$pic_h" 'BEGIN {
    aim = 2 * r + (down ? 1 : -1)
    p = aim * h / 400
    printf "%d", (p >= 0 ? int(p + 0.5) : -int(-p + 0.5))
  }')
  xdotool mousemove_relative -- $((aim_x - moved_x)) $((aim_y - moved_y))
  moved_x=$aim_x
  moved_y=$aim_y
  pointer_col=$1
  pointer_row=$2
  sleep 0.2
}

# expect_pointer_at COLUMN ROW: the pointer pixel is shown there.
expect_pointer_at() {
  take_picture pointer
  local colour
  colour=$(pixel pointer "$1" "$2")
  [ "$colour" = "$pointer_colour" ] || fail "no pointer at $1, $2 (colour $colour there)"
}

# choose COLUMN ROW: moves the pointer there, checks it and clicks.
choose() {
  move_pointer_to "$1" "$2"
  expect_pointer_at "$1" "$2"
  click
}

# wait_for_file PATH: the file shows within five seconds.
wait_for_file() {
  for _ in $(seq 50); do
    [ -f "$1" ] && break
    sleep 0.1
  done
  [ -f "$1" ] || fail "no $(basename "$1"); the folder holds: $(ls "$(dirname "$1")")"
}

# save_as_typed FILE TEXT [KEY...]: File, Save; TEXT typed into the name
# field, then the KEYs and Enter; OK; FILE shows in the work folder.
save_as_typed() {
  local file=$1 text=$2
  shift 2
  choose 10 5
  choose 10 33
  choose 80 150
  xdotool type --delay 80 "$text"
  xdotool key "$@" Return
  sleep 0.3
  choose 180 62
  wait_for_file "$work/$file"
}

# File, Exit; kob_status becomes the editor's exit status.
file_exit() {
  choose 10 5
  choose 10 50
  wait_for_exit 10
}
