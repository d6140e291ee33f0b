# Start the editor, take the screen once the fade-in is over (the first
# tracking pass has drawn the pointer by then), and leave by File, Exit.
wait 3s
screenshot startup.raw
screenshot startup.png
to 10 5
click
to 10 50
click
