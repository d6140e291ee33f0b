# Move the pointer away, go to the command shell and back: the pointer
# comes back at 140, 100 and the screen is rebuilt.
wait 3s
to 250 170
wait 2
to 10 5
click
to 10 40
shell true
click
wait 3s
screenshot back.raw
to 10 5
click
to 10 50
click
