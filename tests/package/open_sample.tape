# The installed editor, started in a folder that holds only a copy of an
# installed sample: File, Open, the one name, OK; the view is shot; File,
# Exit. The pointer waits outside the view window for the shot.
wait 3s
to 10 5
click
to 10 25
click
to 80 63
click
to 180 62
click
to 300 195
wait 5
screenshot opened.raw
to 10 5
click
to 10 50
click
