#!/usr/bin/env bash
# The editor's window opens at the largest 4:3 size that fits the screen and
# shows exactly what the virtual machine shows at the same moment; resized,
# it keeps the picture 4:3 between black bars; F12 saves the picture at
# 1600 x 1200 without replacing a file; the captured mouse moves the pointer
# a column per 1/320 of the picture's width, and not at all once released;
# File, Exit ends the editor with its banner and status 0.
source "$(dirname "$0")/window_session.sh"

begin_session
echo "not a picture" >"$work/KOB0000.PNG"
start_kob
wait_for_window

window_geometry
[ "${WIDTH}x${HEIGHT}" = 1280x960 ] || fail "the window opened at ${WIDTH}x${HEIGHT}"
wait_for_picture start "$session_dir/expected.png" 0

# F12 takes the next free name and leaves KOB0000.PNG alone.
xdotool key F12
for _ in $(seq 50); do
  [ -s "$work/KOB0001.PNG" ] && break
  sleep 0.1
done
[ -s "$work/KOB0001.PNG" ] || fail "F12 wrote no KOB0001.PNG"
[ "$(cat "$work/KOB0000.PNG")" = "not a picture" ] || fail "F12 replaced KOB0000.PNG"
[ "$(identify -format '%wx%h' "$work/KOB0001.PNG")" = 1600x1200 ] || fail "screenshot size"
convert "$session_dir/expected.png" -sample '1600x1200!' "$session_dir/expected-1600.png"
[ "$(differing_pixels "$work/KOB0001.PNG" "$session_dir/expected-1600.png" 0)" -eq 0 ] ||
  fail "the screenshot is not the picture in 5 x 6 blocks"

# A wide, low window: bars left and right, and at the middle of each pixel
# its own colour (the last, smoothing step may mix in a little of a
# neighbour).
xdotool windowsize "$window_id" 1000 500
sleep 0.5
wait_for_picture wide "$session_dir/expected.png" 16 12%
picture_rect
[ "$pic_x,$pic_w,$pic_h" = "166,667,500" ] || fail "picture rectangle $pic_x,$pic_w,$pic_h"
for bar in "${pic_x}x500+0+0" "$((1000 - pic_x - pic_w))x500+$((pic_x + pic_w))+0"; do
  brightest=$(convert "$session_dir/wide-window.png" -crop "$bar" +repage -format '%[max]' info:)
  [ "$brightest" = 0 ] || fail "the bar $bar is not black"
done
xdotool windowsize "$window_id" 1280 960
sleep 0.5
wait_for_picture start-again "$session_dir/expected.png" 0

# Ctrl+F10 and the middle button release the mouse; motion made meanwhile
# never reaches the editor.
capture_mouse
xdotool key ctrl+F10
sleep 0.2
[ "$(xdotool getwindowname "$window_id")" = KOB ] || fail "Ctrl+F10 did not release the mouse"
xdotool mousemove_relative -- 40 40
sleep 0.2
capture_mouse
xdotool click 2
sleep 0.2
[ "$(xdotool getwindowname "$window_id")" = KOB ] || fail "the middle button did not release the mouse"
xdotool mousemove_relative -- -40 40
sleep 0.2
capture_mouse
expect_pointer_at 140 100

# File, then Exit.
choose 10 5
take_picture file-menu
[ "$(pixel file-menu 0 12)" = FFFFFF ] && [ "$(pixel file-menu 35 55)" = 555555 ] ||
  fail "the File menu did not open"
choose 10 50
wait_for_exit 10
[ "$kob_status" -eq 0 ] || fail "exit status $kob_status"
kob_output | grep -q "KOB 2.0 beta - Vector Editor" || fail "no banner: $(kob_output)"
echo "PASS"
