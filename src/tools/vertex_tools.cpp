// The vertex tools: adding vertices one after another, moving one, and
// reading out the coordinates of the vertex nearest the pointer. The add
// and move tools push a vertex along one model axis at a time with the
// mouse; they show no pointer and are paced by their frame refresh.
#include "tools/vertex_tools.h"

#include <cstdint>
#include <cstdio>

#include "gfx/canvas.h"
#include "platform/platform.h"
#include "ui/editor_state.h"
#include "ui/pointer.h"
#include "ui/screen_layout.h"
#include "ui/status_line.h"
#include "view3d/fixed.h"
#include "view3d/object_model.h"
#include "view3d/render.h"

// Its start value is set by tools_power_on.
int32_t new_vertex_position[3];

void tools_power_on() {
  for (int32_t& coordinate : new_vertex_position) coordinate = 0;
}

namespace {

// One halved mouse count moves a vertex a quarter of a model unit.
constexpr int32_t quarter_unit = 16384;

// The code of a waiting key, or -1 when none waits; never blocks.
int poll_key() {
  if (!key_pressed()) return -1;
  return read_key() & 0xFF;
}

// Keys "1", "2", "3" choose the axis; anything else leaves it.
int axis_for_key(int code, int axis) {
  if (code >= '1' && code <= '3') return code - '0';
  return axis;
}

// At the front view axis 1 follows the mouse left and right, axis 2 up
// and down, and on axis 3 the mouse toward the user brings the vertex
// toward the viewer. Coordinates wrap in 32 bits.
void push_vertex(Vertex& vertex, int axis) {
  const int32_t step_x = (int32_t{mouse_dx} >> 1) * quarter_unit;
  const int32_t step_y = (int32_t{mouse_dy} >> 1) * quarter_unit;
  switch (axis) {
    case 1: vertex.x = wrap_sub(vertex.x, step_x); break;
    case 2: vertex.z = wrap_sub(vertex.z, step_y); break;
    case 3: vertex.y = wrap_add(vertex.y, step_y); break;
  }
}

void show_placed_coordinates(int v) {
  char text[48];
  std::snprintf(text, sizeof text, "X=%7i  Y=%7i  Z=%7i", shown_x(v), shown_y(v), shown_z(v));
  show_status(278, 197, text);
}

// One row short of the whole status line: the last row of the text stays.
void clear_coordinates() { show_status(278, 196, ""); }

// Opens the vertex being placed in the next free record. Its coordinates
// are whatever that record last held: the origin after New, or where a
// vertex stood before the table shrank.
void open_vertex() {
  vertex_count += 1;
  vertices[vertex_count - 1].state = vertex_current;
}

// Fixes the vertex being placed and opens the next one on top of it.
void fix_and_open_vertex() {
  vertices[vertex_count - 1].state = vertex_placed;
  open_vertex();
  Vertex& opened = vertices[vertex_count - 1];
  opened.x = new_vertex_position[0];
  opened.y = new_vertex_position[1];
  opened.z = new_vertex_position[2];
}

void end_add_vertices() {
  draw_button_released(ToolButton::add_vertices);
  // The tool showed no pointer; the next loop picks it up at the centre,
  // while its first saved pixel is still where the last one was drawn.
  pointer_x = pointer_home_x;
  pointer_y = pointer_home_y;
  clear_coordinates();
  modified = 1;
}

}  // namespace

// Enter or space fixes the vertex being placed and opens the next one
// where it stands; Escape drops the open vertex and ends. The table never
// grows past its capacity: a full table opens nothing, and fixing the
// vertex that fills it ends the command with every fixed vertex kept, both
// with the refusal beep.
void add_vertices() {
  draw_button_pressed(ToolButton::add_vertices);
  int axis = 1;
  if (vertex_count >= max_vertices) {
    error_beep(refusal_hz);
    end_add_vertices();
    return;
  }
  open_vertex();

  bool finished = false;
  bool table_full = false;
  do {
    const int code = poll_key();
    if (code == key_enter || code == key_space) {
      if (vertex_count >= max_vertices) {
        vertices[vertex_count - 1].state = vertex_placed;
        table_full = true;
        finished = true;
      } else {
        fix_and_open_vertex();
      }
    } else if (code == key_escape) {
      vertex_count -= 1;
      finished = true;
    } else {
      axis = axis_for_key(code, axis);
    }

    read_mouse_motion();
    read_mouse_buttons();
    if (!finished) {
      Vertex& placed = vertices[vertex_count - 1];
      push_vertex(placed, axis);
      new_vertex_position[0] = placed.x;
      new_vertex_position[1] = placed.y;
      new_vertex_position[2] = placed.z;
    }
    refresh_view();
    if (!finished) show_placed_coordinates(vertex_count - 1);
  } while (!finished);

  if (table_full) error_beep(refusal_hz);
  end_add_vertices();
}

// Enter or space keeps the vertex where it was pushed (the motion of that
// pass still applied); Escape puts back exactly the coordinates it had
// when it was picked. A pick ended with the right button moves the vertex
// all the same.
void move_vertex() {
  draw_button_pressed(ToolButton::move_vertex);
  int axis = 1;
  const int v = pick_vertex();
  if (v < 0) {
    error_beep(refusal_hz);
    draw_button_released(ToolButton::move_vertex);
    return;
  }
  Vertex& moved = vertices[v];
  const int32_t picked_x = moved.x, picked_y = moved.y, picked_z = moved.z;
  moved.state = vertex_current;

  bool finished = false;
  do {
    bool escaped = false;
    const int code = poll_key();
    if (code == key_enter || code == key_space) {
      moved.state = vertex_normal;
      finished = true;
    } else if (code == key_escape) {
      moved.state = vertex_normal;
      moved.x = picked_x;
      moved.y = picked_y;
      moved.z = picked_z;
      escaped = true;
      finished = true;
    } else {
      axis = axis_for_key(code, axis);
    }

    read_mouse_motion();
    read_mouse_buttons();
    if (!escaped) push_vertex(moved, axis);
    refresh_view();
    show_placed_coordinates(v);
  } while (!finished);

  draw_button_released(ToolButton::move_vertex);
  clear_coordinates();
  modified = 1;
}

// Highlights the vertex nearest the pointer and shows its coordinates
// until the right button; where no vertex is near the read-out is left
// empty rather than showing the last vertex's numbers. The last text stays
// in the status line afterwards. No state changes.
void vertex_readout() {
  clear_status_line();
  refresh_view();
  draw_button_pressed(ToolButton::vertex_readout);
  SavedPixel saved;
  take_saved_pixel(saved, last_pointer_x, last_pointer_y);
  int highlighted = -1;
  do {
    track_pointer(saved);
    highlighted = move_vertex_highlight(highlighted);
    if (highlighted >= 0) {
      char text[48];
      std::snprintf(text, sizeof text, "X=%i,Y=%i,Z=%i", shown_x(highlighted), shown_y(highlighted),
                    shown_z(highlighted));
      show_status(280, 196, text);
    } else {
      show_status(280, 196, "");
    }
  } while (!(mouse_buttons & right_button));
  wait_buttons_up(right_button);
  restore_saved_pixel(saved);
  draw_button_released(ToolButton::vertex_readout);
  refresh_view();
}
