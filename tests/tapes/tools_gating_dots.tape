# With the dots hidden the delete, move and read-out vertex buttons and the
# add-polygon button answer no click, while adding vertices still works.
wait 3s
# Options: hide the dots, OK
to 90 5
click
to 170 80
click
to 80 120
click
wait 3
to 305 20
click
wait 3
screenshot delete_vertices.raw
to 290 35
click
wait 3
screenshot add_polygons.raw
to 305 50
click
wait 3
screenshot move_vertex.raw
to 305 70
click
wait 3
screenshot vertex_readout.raw
to 290 20
click
wait 3
screenshot add_vertices.raw
key 27
wait 5
# File, Exit; cancel the Save dialog it offers.
to 10 5
click
to 10 50
click
wait 5
to 180 86
click
