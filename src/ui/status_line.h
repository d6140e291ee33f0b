// The status line under the view window (column 2, row 190) and the error
// beep: the two ways the tools and dialogs tell the user something. The
// tools write and wipe the status line only through these procedures.
#pragma once

#include <cstdint>

// Fills columns 2..fill_right of rows 190..fill_bottom with the panel grey,
// then writes text at 2, 190 in black on grey.
void show_status(int32_t fill_right, int32_t fill_bottom, const char* text);

// Writes text at 2, 190 in black on grey over whatever is there.
void show_status_text(const char* text);

// Wipes columns 2..278 of rows 190..197 to the panel grey, as a read-out
// tool does before its first text.
void clear_status_line();

// What the picking loops show as the pointer moves: "index=N" for the
// vertex or polygon under it (-1 for none) over columns 2..161, and
// "color=NNN" over columns 2..73; both fill rows 190..196 first.
void show_index_readout(int index);
void show_color_readout(int color);

// "color=NNN" written over what is there, and the same nine cells blanked
// to grey: the colour picker's read-out on and off the grid.
void write_color_readout(int color);
void erase_color_readout();

// tone_on(hz), one second, tone_off().
void error_beep(int hz);

// The beep of a tool that refuses a step: a full table, nothing to move.
constexpr int refusal_hz = 100;
