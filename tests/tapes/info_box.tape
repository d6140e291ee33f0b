# Open the Info box on the empty object, keep a picture of it, close it
# with OK and leave by File, Exit.
wait 3s
to 180 5
click
screenshot info.raw
screenshot info.png
to 135 115
click
screenshot closed.raw
to 10 5
click
to 10 50
click
