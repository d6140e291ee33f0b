# File, Open with the folder's files listed; then CANCEL and File, Exit.
wait 3s
# File (10, 5), Open (10, 25) from the pointer's start at 140, 100.
move -260 -190
wait 3
click
move 0 40
wait 3
click
wait 5
screenshot dialog.raw
# CANCEL (180, 86), then File, Exit (10, 50).
move 340 122
wait 3
click
move -340 -162
wait 3
click
move 0 90
wait 3
click
