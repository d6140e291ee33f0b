// The view buttons of the tool panel: seven rotations that keep turning the
// object until the right button, the reset-zoom button, and the zoom drag
// that moves the object nearer or farther with the mouse.
#include "tools/view_controls.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

#include "platform/platform.h"
#include "ui/pointer.h"
#include "ui/screen_layout.h"
#include "view3d/fixed.h"
#include "view3d/object_model.h"
#include "view3d/render.h"
#include "view3d/transform.h"

namespace {

// Which way a rotation button turns each angle: +1 up, -1 down, 0 not.
struct RotationButton {
  ToolButton button;
  int step_x, step_y, step_z;
};

enum RotationIndex {
  all_plus,
  x_plus,
  x_minus,
  y_minus,
  y_plus,
  z_minus,
  z_plus,
  rotation_button_count
};

// The x pair has its increasing button on the left, the y and z pairs on
// the right.
constexpr RotationButton rotation_buttons[] = {
    {ToolButton::rotate_all_plus, 1, 1, 1}, {ToolButton::rotate_x_plus, 1, 0, 0},
    {ToolButton::rotate_x_minus, -1, 0, 0}, {ToolButton::rotate_y_minus, 0, -1, 0},
    {ToolButton::rotate_y_plus, 0, 1, 0},   {ToolButton::rotate_z_minus, 0, 0, -1},
    {ToolButton::rotate_z_plus, 0, 0, 1},
};
static_assert(std::size(rotation_buttons) == rotation_button_count,
              "one entry per rotation command");

// The angles are stepped in the order x, y, z, which matters only for the
// button that turns all three.
void step_angles(const RotationButton& button) {
  if (button.step_x > 0) increase_angle_x();
  if (button.step_x < 0) decrease_angle_x();
  if (button.step_y > 0) increase_angle_y();
  if (button.step_y < 0) decrease_angle_y();
  if (button.step_z > 0) increase_angle_z();
  if (button.step_z < 0) decrease_angle_z();
}

// One step and one refresh per pass, as fast as refreshes run; the pass
// that sees the right button is still made, so even a command started with
// the right button held turns the object once. There is no release wait:
// the main loop only looks at the left button.
void run_rotation(RotationIndex index) {
  const RotationButton& button = rotation_buttons[index];
  draw_button_pressed(button.button);
  do {
    step_angles(button);
    refresh_view();
    read_mouse_buttons();
  } while (!(mouse_buttons & right_button));
  draw_button_released(button.button);
}

// The eye stays at least this far outside the sphere that holds the object
// when a drag starts, and never farther away than the far limit.
constexpr int64_t near_margin = 6553600;    // 100.0
constexpr int32_t far_limit = -1572864000;  // -24000.0

}  // namespace

void rotate_all_plus() { run_rotation(all_plus); }
void rotate_x_plus() { run_rotation(x_plus); }
void rotate_x_minus() { run_rotation(x_minus); }
void rotate_y_minus() { run_rotation(y_minus); }
void rotate_y_plus() { run_rotation(y_plus); }
void rotate_z_minus() { run_rotation(z_minus); }
void rotate_z_plus() { run_rotation(z_plus); }

// The squares are summed y, x, z: the order decides the last bit of a
// double. A vertex far out on all three axes lies farther than the int32
// range can say, so the result is pinned to its top.
void compute_object_radius() {
  double maximum = 0.0;
  for (int32_t i = 0; i < vertex_count; ++i) {
    const double y = units_from_fixed(vertices[i].y);
    const double x = units_from_fixed(vertices[i].x);
    const double z = units_from_fixed(vertices[i].z);
    const double distance = std::sqrt(y * y + x * x + z * z);
    if (distance > maximum) maximum = distance;
  }
  const double scaled = maximum * 65536.0;
  constexpr double int32_top = static_cast<double>(std::numeric_limits<int32_t>::max());
  object_radius =
      scaled >= int32_top ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(scaled);
}

// Also run by New and after Open, with the same flash of the button. The
// object's size is not considered.
void reset_zoom() {
  draw_button_pressed(ToolButton::reset_zoom);
  view_distance = initial_view_distance;
  refresh_view();
  draw_button_released(ToolButton::reset_zoom);
}

// Mouse toward the user (positive vertical counts) brings the object
// nearer. The near limit is applied first and the far limit second, so an
// object too big for both ends up at the far limit. The pointer is not
// drawn and is put back where it was, whatever the mouse did.
void drag_zoom() {
  const int16_t start_x = pointer_x;
  const int16_t start_y = pointer_y;
  draw_button_pressed(ToolButton::drag_zoom);
  compute_object_radius();
  // A radius near the top of the int32 range puts the near limit below it;
  // the far limit wins there anyway.
  int64_t near_wide = -near_margin - int64_t{object_radius};
  if (near_wide < std::numeric_limits<int32_t>::min())
    near_wide = std::numeric_limits<int32_t>::min();
  const int32_t near_limit = static_cast<int32_t>(near_wide);

  bool last_pass = false;
  do {
    wait_retrace();
    read_mouse_motion();
    read_mouse_buttons();
    view_distance = wrap_add(view_distance, wrap_shl16(mouse_dy));
    if (view_distance > near_limit) view_distance = near_limit;
    if (view_distance < far_limit) view_distance = far_limit;
    last_pass = (mouse_buttons & right_button) != 0;
    wait_retrace();
    refresh_view();
  } while (!last_pass);

  wait_buttons_up(right_button);
  draw_button_released(ToolButton::drag_zoom);
  pointer_x = start_x;
  pointer_y = start_y;
}
