// The screen and canvas images, the row table, and the block primitives:
// view window clears and copies, whole-screen fills, rectangles, bevels
// and colour swatches. Lines live in lines.cpp.
#include "gfx/canvas.h"

#include <cstring>

#include "gfx/colours.h"
#include "gfx/palette.h"
#include "gfx/text.h"

// Their start values are set by gfx_power_on.
uint8_t* screen;
uint8_t canvas[display_size];
int32_t row_offset[screen_height];

int32_t view_left;
int32_t view_top;
int32_t view_right;
int32_t view_bottom;

void gfx_power_on() {
  screen = display_memory;
  std::memset(canvas, 0, sizeof canvas);
  std::memset(row_offset, 0, sizeof row_offset);
  view_left = view_window.left;
  view_top = view_window.top;
  view_right = view_window.right;
  view_bottom = view_window.bottom;
  palette_power_on();
  font_power_on();
}

// The block operations on the view window use the fixed rectangle, not the
// bound variables: rows 12 up to 188, 280 bytes a row from column 0.
constexpr int32_t window_first_row = view_window.top;
constexpr int32_t window_end_row = view_window.bottom + 1;
constexpr size_t window_row_bytes = view_window.width();
static_assert(view_window.left == 0, "a window row starts at the start of a screen row");

// Side of a colour-picker swatch, in pixels.
constexpr int32_t swatch_side = 6;

void build_row_offsets() {
  for (int32_t y = 0; y < screen_height; ++y) row_offset[y] = y * screen_width;
}

static void clear_window_of(uint8_t* image) {
  for (int32_t row = window_first_row; row < window_end_row; ++row) {
    std::memset(image + row_offset[row], 0, window_row_bytes);
  }
}

void clear_view_window() { clear_window_of(screen); }

void clear_canvas_view() { clear_window_of(canvas); }

void copy_view_window() {
  // memmove, because a pass that points screen at the canvas and then
  // copies would otherwise hand memcpy two identical regions.
  for (int32_t row = window_first_row; row < window_end_row; ++row) {
    std::memmove(screen + row_offset[row], canvas + row_offset[row], window_row_bytes);
  }
}

void fill_screen(int color) { std::memset(screen, static_cast<uint8_t>(color), display_size); }

void fill_rect(int32_t left, int32_t top, int32_t right, int32_t bottom, int color) {
  // A rectangle whose right bound lies left of its left bound is empty;
  // without this test its row length would come out negative.
  if (right < left) return;
  const size_t width = static_cast<size_t>(int64_t{right} - left + 1);
  for (int32_t y = top; y <= bottom; ++y) {
    std::memset(screen + row_offset[y] + left, static_cast<uint8_t>(color), width);
  }
}

void draw_raised_frame(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  draw_line(left, top, right - 1, top, light_edge);
  draw_line(left, top, left, bottom, light_edge);
  draw_line(left + 1, bottom, right, bottom, dark_edge);
  draw_line(right, top, right, bottom, dark_edge);
}

void draw_sunken_frame(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  draw_line(left, top, right, top, dark_edge);
  draw_line(left, top, left, bottom, dark_edge);
  draw_line(left + 1, bottom, right, bottom, light_edge);
  draw_line(right, top + 1, right, bottom, light_edge);
}

void draw_swatch(int32_t x, int32_t y, int color) {
  for (int32_t row = y; row < y + swatch_side; ++row) {
    std::memset(screen + row_offset[row] + x, static_cast<uint8_t>(color), swatch_side);
  }
}
