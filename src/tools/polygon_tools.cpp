// The polygon tools: building triangles from three picked vertices and a
// colour, deleting and recolouring the triangle under the pointer, and
// reading out its colour.
#include "tools/polygon_tools.h"

#include <cstdint>

#include "gfx/canvas.h"
#include "platform/platform.h"
#include "tools/vertex_tools.h"
#include "ui/editor_state.h"
#include "ui/pointer.h"
#include "ui/screen_layout.h"
#include "ui/status_line.h"
#include "view3d/object_model.h"
#include "view3d/render.h"

namespace {

// Adds v to the different vertices found so far, of which three are enough.
void note_pickable(int v, int found[3], int& count) {
  if (v < 0 || count == 3) return;
  for (int k = 0; k < count; ++k) {
    if (found[k] == v) return;
  }
  found[count++] = v;
}

// How many different vertices picks can return, counted up to three: a
// vertex is returned only where it is the nearest to some pointer
// position. One standing on the position of a lower-numbered vertex (as
// Enter in the add-vertex tool leaves them), one just off the screen
// behind a vertex on its edge, or one 1000 pixels or more from every
// pixel never is. Each vertex on the screen is tried at its own position
// first, which settles most objects at once; only when that finds fewer
// than three is every pointer position tried.
int pickable_vertex_count() {
  int found[3];
  int count = 0;
  for (int32_t i = 0; i < vertex_count && count < 3; ++i) {
    const int32_t sx = vertices[i].sx, sy = vertices[i].sy;
    if (sx >= 0 && sx < screen_width && sy >= 0 && sy < screen_height) {
      note_pickable(nearest_vertex_to(sx, sy), found, count);
    }
  }
  for (int32_t y = 0; y < screen_height && count < 3; ++y) {
    for (int32_t x = 0; x < screen_width && count < 3; ++x)
      note_pickable(nearest_vertex_to(x, y), found, count);
  }
  return count;
}

// Picks the next corner of the triangle under way, different from the
// corners already taken (taken_count of first and second). Returns -1 when
// the user has left the command instead.
//
// A pick that finds no vertex never becomes a corner: after a left click
// it is repeated, after a right click the command ends. A pick of a corner
// already taken is repeated whichever button ended it, and a right click
// leaves dialog_cancelled set so that the command ends after the next new
// corner; but when picks cannot return three different vertices, so that
// no triangle can ever be finished and perhaps no new corner can come,
// such a right click ends the command at once: the user is never caught.
int pick_corner(int first, int second, int taken_count) {
  for (;;) {
    // Tell this pick's ending apart from an earlier right click, which
    // must stay on record.
    const int32_t cancelled_before = dialog_cancelled;
    dialog_cancelled = 0;
    const int v = pick_vertex();
    const bool right_click = dialog_cancelled != 0;
    if (cancelled_before != 0) dialog_cancelled = cancelled_before;
    if (v < 0) {
      if (right_click) return -1;
      continue;
    }
    const bool taken = (taken_count >= 1 && v == first) || (taken_count >= 2 && v == second);
    if (!taken) return v;
    if (right_click && pickable_vertex_count() < 3) return -1;
  }
}

void mark_corner(int v) {
  vertices[v].state = vertex_corner;
  refresh_view();
}

// The table is full: the three corners go back to normal and nothing is
// built, and the user goes on picking until the right button.
void refuse_triangle(int f, int s, int t) {
  error_beep(refusal_hz);
  vertices[f].state = vertex_normal;
  vertices[s].state = vertex_normal;
  vertices[t].state = vertex_normal;
  refresh_view();
}

// The corners are stored in the order picked, so the triangle shows from
// the side from which they run counter-clockwise. Its depth and visibility
// come from the refresh that follows.
void build_triangle(int f, int s, int t) {
  Polygon& polygon = polygons[polygon_count];
  polygon.a = f;
  polygon.b = s;
  polygon.c = t;
  vertices[f].state = vertex_normal;
  vertices[s].state = vertex_normal;
  vertices[t].state = vertex_normal;
  polygon.color = color_picker();
  polygon_count += 1;
  refresh_view();
}

}  // namespace

// Triangles one after another, until a pick ended with the right button.
// A right click while a triangle is under way abandons it; once three
// corners are picked the colour must be chosen (off the grid gives 255).
void add_polygons() {
  dialog_cancelled = 0;
  draw_button_pressed(ToolButton::add_polygons);
  for (;;) {
    const int f = pick_corner(-1, -1, 0);
    if (f < 0) break;
    mark_corner(f);
    if (dialog_cancelled != 0) break;

    const int s = pick_corner(f, -1, 1);
    if (s < 0) break;
    mark_corner(s);
    if (dialog_cancelled != 0) break;

    const int t = pick_corner(f, s, 2);
    if (t < 0) break;
    mark_corner(t);
    if (dialog_cancelled != 0) break;

    if (polygon_count >= max_polygons) {
      refuse_triangle(f, s, t);
    } else {
      build_triangle(f, s, t);
    }
  }
  reset_vertex_states();
  refresh_view();
  draw_button_released(ToolButton::add_polygons);
  modified = 1;
}

// Each left click on a polygon deletes it; a click on no polygon does
// nothing. The next pick begins with a refresh that shows the result.
void delete_polygons() {
  dialog_cancelled = 0;
  draw_button_pressed(ToolButton::delete_polygons);
  for (;;) {
    const int p = pick_polygon();
    if (dialog_cancelled != 0) {
      dialog_cancelled = 0;
      break;
    }
    if (p >= 0) delete_polygon(p);
  }
  refresh_view();
  draw_button_released(ToolButton::delete_polygons);
  modified = 1;
}

void recolor_polygons() {
  dialog_cancelled = 0;
  draw_button_pressed(ToolButton::recolor_polygons);
  for (;;) {
    const int p = pick_polygon();
    if (dialog_cancelled != 0) {
      dialog_cancelled = 0;
      break;
    }
    if (p >= 0) polygons[p].color = color_picker();
  }
  refresh_view();
  draw_button_released(ToolButton::recolor_polygons);
  modified = 1;
}

// Later records move down whole; the one that was last keeps its contents.
// The vertices stay, even those no polygon uses any more.
void delete_polygon(int p) {
  for (int32_t i = p; i + 1 < polygon_count; ++i) polygons[i] = polygons[i + 1];
  polygon_count -= 1;
  modified = 1;
}

// Shows the colour of the polygon under the pointer as the screen shows
// it, until the right button. Off the polygons the last colour stays; it
// reads 0 until a polygon has been under the pointer.
void color_readout() {
  draw_button_pressed(ToolButton::color_readout);
  clear_status_line();
  refresh_view();
  SavedPixel saved;
  take_saved_pixel(saved, last_pointer_x, last_pointer_y);
  int shown = 0;
  do {
    track_pointer_late(saved);
    const int p = polygon_at_pointer(saved.byte);
    if (p >= 0) {
      wait_retrace();
      refresh_view();
      shown = screen[row_offset[pointer_y] + pointer_x];
      outline_polygon(p);
      draw_pointer_pixel(saved);
    }
    show_color_readout(shown);
    wait_retrace();
    draw_pointer_pixel(saved);
  } while (!(mouse_buttons & right_button));
  wait_buttons_up(right_button);
  restore_saved_pixel(saved);
  draw_button_released(ToolButton::color_readout);
  refresh_view();
}
