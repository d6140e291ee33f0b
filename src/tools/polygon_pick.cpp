// Picking a triangle by what the screen shows: it must have faced the
// viewer at the last refresh, contain the pointer, and have the colour of
// the pixel under the pointer.
#include <cstdint>

#include "gfx/canvas.h"
#include "platform/platform.h"
#include "tools/polygon_tools.h"
#include "ui/editor_state.h"
#include "ui/pointer.h"
#include "ui/status_line.h"
#include "view3d/object_model.h"
#include "view3d/render.h"

// A ray from the point toward increasing x, counted against each edge
// half-open in y: the upper end of an edge counts, the lower does not, and
// a horizontal edge never does (so nothing divides by zero). A point right
// on an edge's crossing column does not toggle. The differences are exact
// integers, then the crossing column is worked out in double precision in
// a fixed order so that it rounds the same everywhere.
int point_in_triangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                      int32_t px, int32_t py) {
  const int32_t xs[3] = {x1, x2, x3};
  const int32_t ys[3] = {y1, y2, y3};
  int inside = 0;
  for (int i = 0; i < 3; ++i) {
    const int j = (i + 1) % 3;
    const int32_t xi = xs[i], yi = ys[i], xj = xs[j], yj = ys[j];
    const bool spans = (yi <= py && py < yj) || (yj <= py && py < yi);
    if (!spans) continue;
    const double rise = static_cast<double>(int64_t{py} - yi);
    const double height = static_cast<double>(int64_t{yj} - yi);
    const double run = static_cast<double>(int64_t{xj} - xi);
    const double crossing = rise / height * run + static_cast<double>(xi);
    if (static_cast<double>(px) < crossing) inside = 1 - inside;
  }
  return inside;
}

// The first polygon in table order wins, so of two overlapping polygons of
// one colour the lower index is picked even where the other is drawn on
// top. The colour is compared whole, which is why it never has upper bits.
int polygon_at_pointer(int32_t pixel) {
  for (int32_t i = 0; i < polygon_count; ++i) {
    const Polygon& polygon = polygons[i];
    if (polygon.visible == 0) continue;
    const Vertex& a = vertices[polygon.a];
    const Vertex& b = vertices[polygon.b];
    const Vertex& c = vertices[polygon.c];
    if (!point_in_triangle(a.sx, a.sy, b.sx, b.sy, c.sx, c.sy, pointer_x, pointer_y)) continue;
    if (polygon.color == pixel) return i;
  }
  return -1;
}

void outline_polygon(int p) {
  const Polygon& polygon = polygons[p];
  const Vertex& a = vertices[polygon.a];
  const Vertex& b = vertices[polygon.b];
  const Vertex& c = vertices[polygon.c];
  draw_line_clipped(a.sx, a.sy, b.sx, b.sy, outline_color);
  draw_line_clipped(b.sx, b.sy, c.sx, c.sy, outline_color);
  draw_line_clipped(c.sx, c.sy, a.sx, a.sy, outline_color);
}

// The pointer is drawn late in each pass, after the refresh and outline
// that a polygon under the pointer brings, so that it stays on top. Off
// the polygons nothing is refreshed and the last outline lingers. The
// pixel tested is the one the pass found under the pointer, outline and
// dots included, so those match only a polygon of that very colour.
int pick_polygon() {
  refresh_view();
  SavedPixel saved;
  take_saved_pixel(saved, last_pointer_x, last_pointer_y);
  int p = -1;
  do {
    track_pointer_late(saved);
    p = polygon_at_pointer(saved.byte);
    if (p >= 0) {
      wait_retrace();
      refresh_view();
      outline_polygon(p);
      draw_pointer_pixel(saved);
    }
    show_index_readout(p);
    wait_retrace();
    draw_pointer_pixel(saved);
  } while (!(mouse_buttons & (left_button | right_button)));

  if (mouse_buttons & right_button) dialog_cancelled = 1;
  wait_buttons_up(left_button | right_button);
  restore_saved_pixel(saved);
  refresh_view();
  return dialog_cancelled != 0 ? -1 : p;
}
