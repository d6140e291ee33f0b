#!/usr/bin/env bash
# usage: window_fits_screen.sh WIDTHxHEIGHT
# On a desktop with a window manager, the window opens with its frame (title
# bar and borders) wholly on the screen, at the largest 4:3 multiple of
# 320 x 240 that leaves room for the frame, and shows the whole picture,
# status line included.
source "$(dirname "$0")/window_session.sh"

screen=${1:?screen size, WIDTHxHEIGHT}
screen_w=${screen%x*}
screen_h=${screen#*x}

start_xvfb "$screen"
start_window_manager
expected_start_picture
prepare_work
start_kob
wait_for_start

# The window's own area on the screen, and the frame around it as the
# window manager states it (left, right, top, bottom).
window_geometry
x=$X y=$Y w=$WIDTH h=$HEIGHT
read -r left right top bottom < <(xprop -id "$window_id" _NET_FRAME_EXTENTS |
  sed -n 's/.*= *//p' | tr -d ,)
[ -n "${bottom:-}" ] && [ $((left + right + top + bottom)) -gt 0 ] ||
  fail "the window manager gave the window no frame"

frame="$((w + left + right))x$((h + top + bottom))+$((x - left))+$((y - top))"
[ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] &&
  [ $((x + w + right)) -le "$screen_w" ] && [ $((y + h + bottom)) -le "$screen_h" ] ||
  fail "the window with its frame, $frame, is not on the $screen screen"

# The largest multiple that leaves room for the frame, and no smaller.
k=$(((screen_w - left - right) / 320))
[ $(((screen_h - top - bottom) / 240)) -lt "$k" ] && k=$(((screen_h - top - bottom) / 240))
[ "$k" -ge 2 ] || k=2
[ "${w}x${h}" = "$((320 * k))x$((240 * k))" ] ||
  fail "the window opened at ${w}x${h} on the $screen screen, not $((320 * k))x$((240 * k))"
echo "PASS: $screen screen, window ${w}x${h}, with its frame $frame"
