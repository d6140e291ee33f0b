# The palette file goes away while the command shell runs: the editor
# ends with its message on the way back.
wait 3s
shell rm kob20b.pal
to 10 5
click
to 10 40
click
wait 3s
