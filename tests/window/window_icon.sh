#!/usr/bin/env bash
# The window's icon is the application icon the desktop shows for the
# editor: the window manager is handed exactly the pixels of the installed
# 16 x 16 kob.png.
source "$(dirname "$0")/window_session.sh"

: "${KOB_ICONS:?the folder of the built application icons}"
begin_session
start_window_manager
start_kob
wait_for_start

# The window's icon as numbers: width, height, then 0xAARRGGBB a pixel.
shown=$(xprop -id "$window_id" -notype -f _NET_WM_ICON 32c _NET_WM_ICON |
  sed 's/^[^=]*= *//; s/, */ /g')
# The installed icon's pixels the same way; a transparent pixel is 0.
expected=$(convert "$KOB_ICONS/kob-16.png" -depth 8 rgba:- | od -An -tu1 -v | tr -s ' \n' '\n' |
  awk 'NF { v[n++] = $1 } END {
    printf "16 16"
    for (i = 0; i < n; i += 4) {
      a = v[i + 3]
      printf " %.0f", (a == 0 ? 0 : a * 16777216 + v[i] * 65536 + v[i + 1] * 256 + v[i + 2])
    }
  }')
[ "$shown" = "$expected" ] || fail "the window's icon is not kob.png: $shown"

capture_mouse_at_home
file_exit
[ "$kob_status" -eq 0 ] || fail "exit status $kob_status"
echo "PASS"
