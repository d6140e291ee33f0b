# Add three vertices with the add-vertex tool, each pushed along the first
# axis and fixed with Enter; Escape drops the one still open. Then the Info
# box shows three vertices and no polygons; its picture is kept as a PNG.
wait 3s
to 290 20
click
move 60 0
wait 5
key 13
move -120 0
wait 5
key 13
key '2'
move 0 -80
wait 5
key 13
wait 5
key 27
wait 5
to 180 5
click
screenshot counts.raw
screenshot counts.png
to 135 115
click
# File, Exit; the Save dialog it offers is cancelled.
to 10 5
click
to 10 50
click
wait 5
to 180 86
click
