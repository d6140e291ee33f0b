// The browser machine's calls into its page. The page (web/*.js) owns the
// canvas, the pointer lock, the keys, the sound and the stored folder; the
// machine's C++ half asks it for input and hands it pictures, tones, text
// and the rescue copy through these functions, which never call back into
// the editor. Only the files of this folder include it.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

// --- Time ------------------------------------------------------------------------

// Milliseconds of the page's monotonic clock.
double web_page_now_ms();

// Hands control to the page for ms milliseconds; the editor's call stack
// is put aside meanwhile and brought back when the time is up. While the
// picture has stood still and no input has come for a while, the page may
// let the pause run on for up to a tenth of a second, ending it at once
// when input comes: a waiting editor then wakes the page ten times a
// second instead of seventy.
void web_page_sleep(int ms);

// Whether the page is hidden (another tab, a minimised window): 1 or 0.
int web_page_hidden();

// --- Picture ---------------------------------------------------------------------

// A frame was presented; when changed, rgba holds a new picture of 320 x 200
// pixels, four bytes each, which the page draws at its next animation frame.
void web_page_frame(const uint8_t* rgba, int changed);

// The video mode changed: 0x13 shows the canvas, 0x03 the text console.
void web_page_video_mode(int mode);

// Text printed in text mode.
void web_page_console(const char* text);

// --- Mouse and keys --------------------------------------------------------------

// The button bits while the pointer is locked (bit 0 left, bit 1 right),
// buttons pressed since the last call included.
int web_page_mouse_buttons();

// Takes the motion gathered since the last call, in page pixels, and the
// picture's width in page pixels: motion[0] across, motion[1] down,
// motion[2] the width.
void web_page_mouse_motion(double* motion);

// Drops the motion gathered so far.
void web_page_mouse_reset();

// Whether a key code waits; taking one (0 when none).
int web_page_key_waiting();
int web_page_key_take();

// --- Sound -----------------------------------------------------------------------

// The loudspeaker's square wave at hz hertz; 0 stops it.
void web_page_tone(double hz);

// --- The rest of the machine -----------------------------------------------------

// The DOS command: the page says that a browser has no command shell.
void web_page_no_shell();

// The editor ended with status.
void web_page_exited(int status);

// What the leave handler stores if the page is left now: size bytes at
// bytes under name (size 0: nothing unsaved).
void web_page_rescue(const char* name, const uint8_t* bytes, size_t size);
}
