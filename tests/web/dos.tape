# Move the pointer away and give the DOS command: the editor comes back as
# after a shell, the pointer at 140, 100 and the screen rebuilt. Then File,
# Exit.
wait 3s
move 220 140
wait 2
move -480 -330
wait 3
click
# DOS (10, 40)
move 0 70
wait 3
click
wait 3s
screenshot back.raw
move -260 -190
wait 3
click
move 0 90
wait 3
click
