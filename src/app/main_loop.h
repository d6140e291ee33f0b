// The main loop: a click, the screen region under it, its command.
#pragma once

void run_main_loop();
