# Exit with unsaved changes offers the Save dialog; CANCEL there still ends
# the editor, and the object goes to a rescue file first.
wait 3s
# The add-vertex tool, ended at once with Escape: a change.
to 290 20
click
key 27
wait 10
# File, Exit.
to 10 5
click
to 10 50
click
wait 5
screenshot offer.raw
to 180 86
click
