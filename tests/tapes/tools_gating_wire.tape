# In wire mode the four polygon buttons answer no click, while the vertex
# buttons still work.
wait 3s
# one vertex at the origin
to 290 20
click
key 13
wait 3
key 27
wait 5
# Mode, Wire
to 140 5
click
to 150 24
click
wait 3
# add, delete, recolour polygons and the colour read-out: nothing
to 290 35
click
wait 3
screenshot add_polygons.raw
to 305 35
click
wait 3
screenshot delete_polygons.raw
to 290 50
click
wait 3
screenshot recolor_polygons.raw
to 290 70
click
wait 3
screenshot color_readout.raw
# the vertex read-out runs until the right button
to 305 70
click
wait 5
screenshot vertex_readout.raw
click right
wait 5
# the move tool picks the vertex and keeps it with Enter
to 305 50
click
wait 3
to 140 100
click
wait 3
screenshot move_vertex.raw
key 13
wait 5
screenshot moved.raw
# File, Exit; cancel the Save dialog it offers.
to 10 5
click
to 10 50
click
wait 5
to 180 86
click
