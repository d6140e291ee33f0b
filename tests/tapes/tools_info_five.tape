# Five vertices from the add-vertex tool, the first pushed to X=5 so that
# the status line shows the digit 5; then the Info box counts them.
wait 3s
to 290 20
click
move 40 0
wait 3
screenshot placing.raw
key 13
wait 3
key 13
wait 3
key 13
wait 3
key 13
wait 3
key 13
wait 3
key 27
wait 5
to 180 5
click
screenshot info.raw
to 135 115
click
# File, Exit; cancel the Save dialog it offers.
to 10 5
click
to 10 50
click
wait 5
to 180 86
click
