// For every suite: the editor's globals back to their start values on a
// freshly powered-on virtual machine, and input scheduled on a running
// cursor of virtual time, step by step as a tape would give it.
#pragma once

#include <cstdint>
#include <string>

// Powers the virtual machine on afresh (headless_reset) and puts every
// editor global back as the editor starts (editor_power_on). The lookup
// tables that start-up builds first (row
// offsets, sine and cosine) are built, since nearly everything draws
// through them. The pointer probe is set, so pointer-to input works.
// data_folder, when given, becomes the editor's data folder; the input
// cursor goes to 0.
void reset_editor(const char* data_folder = nullptr);

// Virtual time at which the next scheduled input lands.
extern int64_t input_cursor_ns;

void input_wait_frames(int frames);
void input_wait_ms(int ms);
void input_move(int dx, int dy);
// The next motion read brings the pointer to x, y.
void input_pointer_to(int x, int y);
void input_buttons(uint32_t buttons);
// Pointer to x, y, then the left button pressed for 6 frames and released
// for 6, long enough for the slowest tracking pass to see both.
void input_click(int x, int y);
void input_key(int code);
