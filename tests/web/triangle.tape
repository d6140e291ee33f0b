# Build one triangle from nothing and save it as TRI, with relative motion
# only, so that the web page can be driven by exactly the same steps as
# the virtual machine. The pointer starts at 140, 100, and the add-vertex
# tool puts it back there when it ends.
wait 3s
# Add vertices (the button at 290, 20). Axis 1 moves x by minus a quarter
# unit per halved count, axis 2 z likewise.
move 300 -160
wait 3
click
# vertex 0 at x 120, z -150
move -960 0
wait 3
key '2'
wait 3
move 0 1200
wait 3
key 13
wait 3
# vertex 1 at x -120, z -150
key '1'
wait 3
move 1920 0
wait 3
key 13
wait 3
# vertex 2 at x 0, z 150
move -960 0
wait 3
key '2'
wait 3
move 0 -2400
wait 3
key 13
wait 3
# Escape drops the vertex Enter opened and ends the tool.
key 27
wait 5
# Add triangles (290, 35): the corners at 110, 130, then 170, 130 and
# 140, 70; colour 88 at 121, 102 of the grid; the right button ends.
move 300 -130
wait 3
click
move -360 190
wait 3
click
move 120 0
wait 3
click
move -60 -120
wait 3
click
move -38 64
wait 3
click
click right
wait 5
# File (10, 5), Save (10, 33), the name field (90, 150), TRI, Enter, OK
# (180, 62).
move -222 -194
wait 3
click
move 0 56
wait 3
click
move 160 234
wait 3
click
type tri
key 13
wait 5
move 180 -176
wait 3
click
wait 5
screenshot saved.png
# File, Exit (10, 50): nothing unsaved, so no question.
move -340 -114
wait 3
click
move 0 90
wait 3
click
