// The main loop: a click, the screen region under it, its command.
#pragma once

#include <cstdint>

#include "app/commands.h"

// Waits for clicks and runs the command of the region under each, until a
// command sets quit_requested.
void run_main_loop();

// The command a click at column x, row y starts now: none when no region
// holds the point or the region's condition is false (the polygon tools
// outside polygon mode, the vertex tools with the dots hidden).
Command command_at(int32_t x, int32_t y);
