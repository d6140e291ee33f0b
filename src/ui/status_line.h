// The status line under the view window (column 2, row 190) and the error
// beep: the two ways the tools and dialogs tell the user something.
#pragma once

#include <cstdint>

// Fills columns 2..fill_right of rows 190..fill_bottom with colour 7, then
// writes text at 2, 190 in colour 0 on 7.
void show_status(int32_t fill_right, int32_t fill_bottom, const char* text);

// Writes text at 2, 190 in colour 0 on 7 over whatever is there.
void show_status_text(const char* text);

// tone_on(hz), one second, tone_off().
void error_beep(int hz);
