# Wire mode silences the add-polygon button; Polygon, chosen again while in
# force, brings it back. Each Mode entry redraws the frame.
wait 3s
to 140 5
click
screenshot menu.raw
to 150 24
click
screenshot wire.raw
to 290 40
click
wait 5
screenshot wire_button.raw
to 140 5
click
to 150 32
click
to 140 5
click
to 150 32
click
screenshot polygon.raw
to 290 40
click
wait 5
screenshot polygon_button.raw
# end the pick with the right button; the tool counts as a change
click right
wait 5
to 10 5
click
to 10 50
click
wait 5
to 180 86
click
