// The two 320 x 200 images (display memory and the off-screen canvas), the
// row table that addresses them, and the drawing primitives every other
// picture is made of. Primitives write bytes and wait for nothing.
#pragma once

#include <cstdint>

#include "gfx/rect.h"
#include "platform/platform.h"

// The image the primitives draw into: display memory, except while the
// wireframe pass points it at the canvas. Whoever moves it puts it back.
extern uint8_t* screen;

// The editor's artwork, and inside the view window the object as the last
// frame refresh drew it. Same layout as display memory.
extern uint8_t canvas[display_size];

// Offset of row y from the start of either image (y * 320), built once at
// start-up by build_row_offsets().
extern int32_t row_offset[screen_height];

// The view window, in which the object is shown: the block operations
// below, the fill and the picture kobtool renders use these fixed bounds.
constexpr Rect view_window = {0, 12, 279, 187};

// The view window's bounds as the clipped lines and the vertex dots read
// them; they start as view_window.
extern int32_t view_left;    // 0
extern int32_t view_top;     // 12
extern int32_t view_right;   // 279
extern int32_t view_bottom;  // 187

// Every global of the drawing layer at its start value: screen on display
// memory, the canvas, row table, palette and glyphs zero, the view window
// columns 0..279, rows 12..187. Start-up builds the row table afterwards.
void gfx_power_on();

void build_row_offsets();  // called once by start-up, before any drawing

// Colours: only the low byte of a colour argument is written. Nothing but
// draw_line_clipped tests bounds; callers keep the rest inside the image.

void clear_view_window();  // view window of screen to colour 0
void clear_canvas_view();  // view window of the canvas to colour 0
void copy_view_window();   // view window from the canvas to screen
void fill_screen(int color);

// Both endpoints included, stepped along the longer axis in 16.16 fixed
// point; a line and its reverse cover the same pixels.
void draw_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int color);

// The same pixels, written only inside the view window; the endpoints may
// lie anywhere, and only the part of the run across the window is walked.
void draw_line_clipped(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int color);

// Inclusive bounds; empty when top > bottom or right < left.
void fill_rect(int32_t left, int32_t top, int32_t right, int32_t bottom, int color);

// One-pixel bevels in colours 15 (light) and 8 (dark); the inside is left
// alone. Raised: light top and left. Sunken: dark top and left.
void draw_raised_frame(int32_t left, int32_t top, int32_t right, int32_t bottom);
void draw_sunken_frame(int32_t left, int32_t top, int32_t right, int32_t bottom);
void draw_swatch(int32_t x, int32_t y, int color);  // 6 x 6 square at x, y
