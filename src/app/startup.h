// The editor from its entry point to its exit banner.
#pragma once

#include "app/command_line.h"

// The editor without arguments: start-up, main loop, shutdown. Ends with
// platform_exit.
[[noreturn]] void editor_main();

// The same, opening arguments.open_file (when named) once the screen is
// up, before the first command.
[[noreturn]] void run_editor(const EditorArguments& arguments);

// Every subsystem's globals at their start values (the machine's are
// platform_power_on's): the first step of editor_main, and the one reset
// for any other program that runs editor code.
void editor_power_on();

// Reads the artwork and palette, sets graphics mode, captures the font and
// fades the editor screen in; ends the editor when a file is missing.
void load_editor_screen();
