// The view window as kobtool writes it: its size on the canvas, and the
// shipped palette that turns its indices into colours.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/canvas.h"
#include "platform/platform.h"

constexpr int window_width = view_window.width();
constexpr int window_height = view_window.height();
constexpr int window_first_row = view_window.top;
static_assert(view_window.left == 0, "a picture row starts at the start of a canvas row");

// The colours of the palette the editor ships; without it the colours the
// VGA adapter has at power-on.
DacColours load_palette();

// Copies the view window of the canvas, row-major, 280 x 176 indices.
void copy_view_window_indices(uint8_t *out);

// Columns left .. left + columns - 1 of the view window, every row, as the
// bytes of a width x height PNG file through the shipped palette, each
// pixel the nearest of the canvas; none when it could not be encoded.
std::vector<uint8_t> view_window_png(int left, int columns, int width, int height);
