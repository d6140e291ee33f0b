# Open START.KOB and mark it changed (the add-vertex tool ended at once
# with Escape adds nothing but counts as a change); the palette file goes
# away while the command shell runs, so the editor ends on the way back,
# and the unsaved object is kept in RESCUE00.KOB.
wait 3s
to 10 5
click
to 10 25
click
to 80 63
click
to 180 62
click
wait 5
to 290 20
click
key 27
wait 10
shell rm kob20b.pal
# File, DOS.
to 10 5
click
to 10 41
click
wait 3s
