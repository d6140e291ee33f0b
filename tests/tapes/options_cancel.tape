# Change both options in the Options dialog and cancel; open it again to
# see them as they were, and close it with OK.
wait 3s
to 90 5
click
# hide the dots, then speed 4 -> 6
to 170 80
click
to 203 95
click
click
screenshot changed.raw
# CANCEL
to 150 120
click
to 90 5
click
screenshot reopened.raw
# OK
to 80 120
click
to 10 5
click
to 10 50
click
