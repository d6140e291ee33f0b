// The vertex picker the editing tools share: the vertex nearest the pointer
// on the screen, highlighted while the pointer moves, chosen with either
// button.
#include <cstdint>

#include "gfx/canvas.h"
#include "tools/vertex_tools.h"
#include "ui/editor_state.h"
#include "ui/pointer.h"
#include "ui/status_line.h"
#include "view3d/fixed.h"
#include "view3d/object_model.h"

void put_vertex_pixel(int v, int color) {
  const int32_t x = vertices[v].sx;
  const int32_t y = vertices[v].sy;
  if (x < 0 || x >= screen_width || y < 0 || y >= screen_height) return;
  screen[row_offset[y] + x] = static_cast<uint8_t>(color);
}

int32_t shown_x(int v) { return wrap_sub(0, vertices[v].x) >> 16; }
int32_t shown_y(int v) { return vertices[v].z >> 16; }
int32_t shown_z(int v) { return vertices[v].y >> 16; }

// Projected positions reach some 32000 pixels off the screen, so the
// squared distances are formed in 64 bits. Comparing them with a strict
// less-than from 1000 squared picks exactly what comparing the square
// roots with 1000.0 would: the lowest index among equals, nothing at 1000
// pixels or more. Vertices whose dot is not drawn are candidates too.
int nearest_vertex_to(int32_t x, int32_t y) {
  int64_t best = 1000 * 1000;
  int result = -1;
  for (int32_t i = 0; i < vertex_count; ++i) {
    const int64_t dy = int64_t{y} - vertices[i].sy;
    const int64_t dx = int64_t{x} - vertices[i].sx;
    const int64_t squared = dy * dy + dx * dx;
    if (squared < best) {
      best = squared;
      result = i;
    }
  }
  return result;
}

int nearest_vertex() { return nearest_vertex_to(pointer_x, pointer_y); }

// The highlight is drawn over the screen without touching the vertex's
// state; putting the state back as the dot colour removes it.
int move_vertex_highlight(int highlighted) {
  if (highlighted >= 0) put_vertex_pixel(highlighted, vertices[highlighted].state);
  const int nearest = nearest_vertex();
  if (nearest >= 0) put_vertex_pixel(nearest, highlight_color);
  return nearest;
}

// Only the vertex returned becomes current (state 10), and its highlight stays on
// the screen. A pick ended with the right button still returns the nearest
// vertex; callers tell the endings apart by dialog_cancelled.
int pick_vertex() {
  SavedPixel saved;
  take_saved_pixel(saved, last_pointer_x, last_pointer_y);
  int highlighted = -1;
  do {
    track_pointer(saved);
    highlighted = move_vertex_highlight(highlighted);
    show_index_readout(highlighted);
  } while (!(mouse_buttons & (left_button | right_button)));

  // Both buttons together count as the left one.
  if (mouse_buttons & left_button) {
    wait_buttons_up(left_button);
  } else {
    wait_buttons_up(right_button);
    dialog_cancelled = 1;
  }
  restore_saved_pixel(saved);
  if (highlighted >= 0) vertices[highlighted].state = vertex_current;
  return highlighted;
}
