# Build a small object from nothing: four vertices pushed into place with
# the add-vertex tool, three triangles in three colours, one step of the
# all-axes rotation, a zoom drag of 100 units nearer; save it as BUILT and
# take a picture with the pointer off the view window.
wait 3s
# Add vertices. Axis 1 moves x by minus a quarter unit per halved count,
# axis 2 z likewise, axis 3 y by plus a quarter.
to 290 20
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
# vertex 3 at y 120, z -30, toward the viewer
move 0 1440
wait 3
key '3'
wait 3
move 0 960
wait 3
key 13
wait 3
key 27
wait 5
# Add polygons: corners picked where the vertices show, then a swatch.
to 290 35
click
to 110 130
click
to 170 130
click
to 140 70
click
# grid column 4, row 8: colour 88
to 121 102
click
to 110 130
click
to 170 130
click
to 140 106
click
# column 9, row 2: colour 162
to 151 66
click
to 170 130
click
to 140 70
click
to 140 106
click
# column 12, row 12: colour 220
to 169 126
click
click right
wait 5
# One pass of the all-axes rotation: the right button comes as the left
# one goes up.
to 290 120
press left
wait 6
release left
press right
wait 6
release right
wait 3
# One pass of the zoom drag, 100 counts toward the user.
to 305 105
press left
wait 6
release left
move 0 100
press right
wait 6
release right
wait 3
# File, Save as BUILT.
to 10 5
click
to 10 33
click
to 90 150
click
type built
key 13
wait 5
to 180 62
click
wait 5
to 300 190
wait 5
screenshot built.raw
# File, Exit: saved, so no dialog.
to 10 5
click
to 10 50
click
