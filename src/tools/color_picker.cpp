// The colour picker: a framed grid of the 240 colours 16..255 over the
// view window, fifteen columns of sixteen shades, chosen with a left click.
#include <cstdint>

#include "gfx/canvas.h"
#include "gfx/colours.h"
#include "gfx/rect.h"
#include "gfx/text.h"
#include "tools/polygon_tools.h"
#include "ui/editor_state.h"
#include "ui/pointer.h"
#include "ui/status_line.h"

namespace {

constexpr int frame_color = yellow;

// Inclusive bounds of the grid of 6 x 6 swatches, drawn without gaps.
constexpr int32_t grid_left = 95, grid_top = 52;
constexpr int32_t swatch_size = 6;
constexpr int32_t grid_columns = 15, grid_rows = 16;
constexpr int32_t grid_right = grid_left + grid_columns * swatch_size - 1;
constexpr int32_t grid_bottom = grid_top + grid_rows * swatch_size - 1;
static_assert(grid_right == 184 && grid_bottom == 147, "the grid ends inside its frame");
static_assert(16 + grid_columns * grid_rows == 256, "the grid offers colours 16..255");

// What a click off the grid gives: there is no way to back out.
constexpr int off_grid_color = 255;

constexpr Rect grid = {grid_left, grid_top, grid_right, grid_bottom};

// The colours run down each column: 16 at the top left, 17 below it, 32 at
// the top of the second column.
void draw_color_grid() {
  draw_line(94, 51, 94, 148, frame_color);
  draw_line(94, 51, 184, 51, frame_color);
  draw_line(94, 148, 185, 148, frame_color);
  draw_line(185, 51, 185, 148, frame_color);
  for (int32_t k = 0; k < grid_columns; ++k) {
    for (int32_t r = 0; r < grid_rows; ++r) {
      draw_swatch(grid_left + swatch_size * k, grid_top + swatch_size * r, 16 + 16 * k + r);
    }
  }
}

}  // namespace

// The colour under the pointer is read from the screen, so it is the
// swatch shown there. The grid and the last text stay until the caller's
// next refresh and status text.
int color_picker() {
  draw_color_grid();
  SavedPixel saved;
  take_saved_pixel(saved, last_pointer_x, last_pointer_y);
  do {
    track_pointer(saved);
    if (pointer_in(grid)) {
      write_color_readout(saved.byte);
    } else {
      erase_color_readout();
    }
  } while (!(mouse_buttons & left_button));
  wait_buttons_up(left_button);
  restore_saved_pixel(saved);

  const int result = pointer_in(grid) ? screen[row_offset[pointer_y] + pointer_x] : off_grid_color;
  modified = 1;
  return result;
}
