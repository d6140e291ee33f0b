# Move the pointer from 140, 100 onto File (10, 5) and click it: the File
# menu opens. The touch and no-lock page tests give the same counts
# through touches and plain mouse motion.
wait 3s
move -260 -190
wait 3
click
wait 10
screenshot file_menu.raw
# Exit (10, 50).
to 10 50
wait 3
click
wait 1s
