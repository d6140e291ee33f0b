// Deleting vertices: each left-click pick deletes its vertex together with
// the triangles that use it, after asking when there are such triangles,
// and renumbers the corners of the rest.
#include "tools/vertex_delete.h"

#include <cstdint>

#include "gfx/canvas.h"
#include "gfx/colours.h"
#include "gfx/text.h"
#include "tools/polygon_tools.h"
#include "tools/vertex_tools.h"
#include "ui/editor_state.h"
#include "ui/pointer.h"
#include "ui/screen_layout.h"
#include "ui/status_line.h"
#include "view3d/object_model.h"
#include "view3d/render.h"

namespace {

constexpr int failure_hz = 50;

struct BoxButton {
  Rect area;  // answers clicks
  int32_t label_x, label_y;
  const char* label;
};

constexpr BoxButton ok_button = {{86, 107, 137, 118}, 104, 109, "OK"};
constexpr BoxButton cancel_button = {{142, 107, 193, 118}, 144, 109, "CANCEL"};

// Light left and top edges, then dark bottom and right; the bottom edge
// is drawn after the left one, so the bottom-left pixel ends dark.
void draw_box_button(const BoxButton& button) {
  const Rect& area = button.area;
  draw_text(button.label_x, button.label_y, black, button.label);
  draw_line(area.left, area.top, area.left, area.bottom, light_edge);
  draw_line(area.left, area.top, area.right - 1, area.top, light_edge);
  draw_line(area.left, area.bottom, area.right, area.bottom, dark_edge);
  draw_line(area.right, area.top, area.right, area.bottom, dark_edge);
}

bool polygon_uses(const Polygon& polygon, int v) {
  return polygon.a == v || polygon.b == v || polygon.c == v;
}

void end_delete_vertices() {
  reset_vertex_states();
  refresh_view();
  draw_button_released(ToolButton::delete_vertices);
}

}  // namespace

// A right click ends the command without deleting or asking; a pick that
// finds nothing beeps. CANCEL in the box ends the whole command, leaving
// that vertex, while earlier deletions stay.
void delete_vertices() {
  dialog_cancelled = 0;
  draw_button_pressed(ToolButton::delete_vertices);
  for (;;) {
    const int v = pick_vertex();
    if (v < 0) {
      error_beep(failure_hz);
    } else if (dialog_cancelled == 0) {
      const int answer = confirm_shared_delete(v);
      if (answer < 0) {
        error_beep(failure_hz);
        end_delete_vertices();
        return;
      }
      delete_vertex(v);
      refresh_view();
    }
    if (dialog_cancelled != 0) break;
  }
  end_delete_vertices();
  modified = 1;
}

// Asks only when some polygon uses v. Clicks off the two buttons, inside
// the box or outside it, are ignored; the refresh that answers a button
// removes the box.
int confirm_shared_delete(int v) {
  bool shared = false;
  for (int32_t i = 0; i < polygon_count; ++i) shared = shared || polygon_uses(polygons[i], v);
  if (!shared) return 0;

  fill_rect(42, 75, 237, 123, panel);
  draw_line(42, 75, 42, 124, light_edge);
  draw_line(42, 75, 236, 75, light_edge);
  draw_line(43, 124, 237, 124, dark_edge);
  draw_line(237, 75, 237, 124, dark_edge);
  draw_text(44, 77, black, "There are polygons that");
  draw_text(44, 85, black, "share this vertex.  Do");
  draw_text(44, 93, black, "you want to delete them?");
  draw_box_button(ok_button);
  draw_box_button(cancel_button);

  for (;;) {
    wait_click();
    if (pointer_in(ok_button.area)) {
      refresh_view();
      modified = 1;
      return 1;
    }
    if (pointer_in(cancel_button.area)) {
      refresh_view();
      dialog_cancelled = 1;
      return -1;
    }
  }
}

// The polygons that use v go first, the table rescanned from the start
// after each deletion so that the rest keep their order. Then the vertex
// record goes: the later ones move down whole and the one that was last
// keeps its contents, where the add tool opens its next vertex. Corners
// above v move down one to follow.
void delete_vertex(int v) {
  int32_t i = 0;
  while (i < polygon_count) {
    if (polygon_uses(polygons[i], v)) {
      delete_polygon(i);
      i = 0;
    } else {
      ++i;
    }
  }
  for (int32_t k = v; k + 1 < vertex_count; ++k) vertices[k] = vertices[k + 1];
  vertex_count -= 1;
  for (int32_t k = 0; k < polygon_count; ++k) {
    Polygon& polygon = polygons[k];
    if (polygon.a >= v) polygon.a -= 1;
    if (polygon.b >= v) polygon.b -= 1;
    if (polygon.c >= v) polygon.c -= 1;
  }
  modified = 1;
}
