# With the File menu open, clicks off its entries (its frame, the View
# title, the view window, the tool panel) do nothing; Exit still works.
wait 3s
to 10 5
click
to 40 5
click
to 1 16
click
to 35 16
click
to 10 13
click
to 10 54
click
to 150 100
click
to 308 120
click
screenshot still_open.raw
to 10 50
click
