# Click Add vertices (the button at 290, 20): the tool shows its read-out
# and waits. No key reaches it.
wait 3s
move 300 -160
wait 3
click
wait 10
screenshot add_vertices.raw
# Escape ends the tool (a change); File, Exit offers the Save dialog, and
# its CANCEL ends the editor.
key 27
wait 10
to 10 5
click
to 10 50
click
wait 5
to 180 86
click
wait 1s
