# Open START.KOB, save it under a typed name, start afresh with New, open
# the saved file again from the list and save it once more as COPY: every
# file and both pictures of the object must agree.
wait 3s
# File, Open; START.KOB is the only name; OK.
to 10 5
click
to 10 25
click
to 80 63
click
to 180 62
click
wait 5
screenshot opened.raw
# File, Save; the name field; CUBE and Enter; OK.
to 10 5
click
to 10 33
click
to 90 150
click
type cube
key 13
wait 5
to 180 62
click
wait 5
screenshot saved.raw
# File, New.
to 10 5
click
to 10 17
click
wait 5
screenshot new.raw
# File, Open; CUBE.KOB sorts first; OK.
to 10 5
click
to 10 25
click
to 80 63
click
to 180 62
click
wait 5
screenshot reopened.raw
# File, Save as COPY.
to 10 5
click
to 10 33
click
to 90 150
click
type copy
key 13
wait 5
to 180 62
click
wait 5
# File, Exit: nothing unsaved, so no dialog.
to 10 5
click
to 10 50
click
