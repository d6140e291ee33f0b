// The Options dialog ("Visible Dots", "Rotation Speed") and the Info box
// with the object's counts. Both are drawn straight onto the screen over
// the view window and end with a frame refresh, which wipes them away.
#include "app/dialogs.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "gfx/canvas.h"
#include "gfx/colours.h"
#include "gfx/text.h"
#include "ui/pointer.h"
#include "view3d/object_model.h"
#include "view3d/render.h"

namespace {

// The check mark and the speed digit.
constexpr int highlight = light_blue;

// --- Options ---------------------------------------------------------------

enum class OptionsAction { toggle_dots, speed_up, speed_down, ok, cancel };

struct OptionsHit {
  Rect area;
  OptionsAction action;
};

// Tested in this order; a click in none of them does nothing.
constexpr OptionsHit options_hits[] = {
    {{167, 76, 174, 83}, OptionsAction::toggle_dots}, {{199, 92, 207, 99}, OptionsAction::speed_up},
    {{208, 92, 216, 99}, OptionsAction::speed_down},  {{63, 114, 114, 125}, OptionsAction::ok},
    {{132, 114, 183, 125}, OptionsAction::cancel},
};
static_assert(std::size(options_hits) == 5);

constexpr int32_t speed_digit_x = 183;
constexpr int32_t speed_digit_y = 92;
constexpr int32_t lowest_speed = 1;
constexpr int32_t highest_speed = 9;

void draw_check_mark() {
  draw_line(168, 77, 173, 82, highlight);
  draw_line(173, 77, 168, 82, highlight);
}

void draw_options_box() {
  fill_rect(55, 68, 224, 132, panel);
  draw_raised_frame(55, 68, 224, 132);
  draw_text(63, 76, black, "Visible Dots");
  draw_text(63, 92, black, "Rotation Speed");
  draw_text(81, 116, black, "OK");
  draw_raised_frame(63, 114, 114, 125);
  draw_text(134, 116, black, "CANCEL");
  draw_raised_frame(132, 114, 183, 125);
  draw_sunken_frame(167, 76, 174, 83);
  draw_raised_frame(199, 92, 207, 99);
  draw_raised_frame(208, 92, 216, 99);
  // up arrow on the increase button, down arrow on the decrease button
  draw_line(203, 94, 203, 97, black);
  draw_line(203, 94, 201, 96, black);
  draw_line(203, 94, 205, 96, black);
  draw_line(212, 94, 212, 97, black);
  draw_line(210, 95, 212, 97, black);
  draw_line(212, 97, 214, 95, black);
  if (show_vertices != 0) draw_check_mark();
  draw_char(speed_digit_x, speed_digit_y, highlight, '0' + rotation_speed);
}

void redraw_speed_digit() {
  draw_char_opaque(speed_digit_x, speed_digit_y, highlight, panel, '0' + rotation_speed);
}

// Returns true when the click closed the dialog.
bool act_on_options_click(int32_t kept_dots, int32_t kept_speed) {
  for (const OptionsHit& hit : options_hits) {
    if (!pointer_in(hit.area)) continue;
    switch (hit.action) {
      case OptionsAction::toggle_dots:
        if (show_vertices != 0) {
          fill_rect(168, 77, 173, 82, panel);
          show_vertices = 0;
        } else {
          draw_check_mark();
          show_vertices = 1;
        }
        return false;
      case OptionsAction::speed_up:
        if (rotation_speed < highest_speed) rotation_speed += 1;
        redraw_speed_digit();
        return false;
      case OptionsAction::speed_down:
        if (rotation_speed > lowest_speed) rotation_speed -= 1;
        redraw_speed_digit();
        return false;
      case OptionsAction::ok: return true;
      case OptionsAction::cancel:
        show_vertices = kept_dots;
        rotation_speed = kept_speed;
        return true;
    }
  }
  return false;
}

// --- Info ------------------------------------------------------------------

constexpr Rect info_ok = {120, 108, 151, 123};

void draw_info_box() {
  for (int32_t y = 68; y <= 130; ++y) std::memset(screen + row_offset[y] + 80, panel, 120);
  draw_line(80, 68, 198, 68, light_edge);
  draw_line(80, 68, 80, 131, light_edge);
  draw_line(199, 68, 199, 131, dark_edge);
  draw_line(81, 131, 199, 131, dark_edge);

  // Each count is right-aligned in four characters: up to 1000 fits.
  char line[32];
  std::snprintf(line, sizeof line, "%4i Vertices", static_cast<int>(vertex_count));
  draw_text(88, 76, black, line);
  std::snprintf(line, sizeof line, "%4i Polygons", static_cast<int>(polygon_count));
  draw_text(88, 92, black, line);
  draw_text(128, 112, black, "OK");

  // The OK bevel's bottom edge is drawn last and from column 120, so its
  // bottom-left corner ends up dark.
  draw_line(120, 108, 150, 108, light_edge);
  draw_line(120, 108, 120, 123, light_edge);
  draw_line(151, 108, 151, 123, dark_edge);
  draw_line(120, 123, 151, 123, dark_edge);
}

}  // namespace

// CANCEL puts both options back as they were when the dialog opened, even
// after several changes.
void options_dialog() {
  const int32_t kept_dots = show_vertices;
  const int32_t kept_speed = rotation_speed;
  draw_options_box();
  bool finished = false;
  while (!finished) {
    wait_click();
    finished = act_on_options_click(kept_dots, kept_speed);
  }
  refresh_view();
}

void info_box() {
  draw_info_box();
  do {
    wait_click();
  } while (!pointer_in(info_ok));
  refresh_view();
}
