// Editor reset and scheduled input shared by the test suites.
#include "support/app_support.h"

#include <string>

#include "app/startup.h"
#include "gfx/canvas.h"
#include "platform/headless/headless.h"
#include "ui/pointer.h"
#include "view3d/trig.h"

int64_t input_cursor_ns = 0;

void reset_editor(const char* data_folder) {
  headless_reset();
  editor_power_on();
  build_trig_tables();
  build_row_offsets();
  // Addresses are handed over rather than values, so the pointer's position can be looked up after
  // it has moved.
  headless_set_pointer_probe(&pointer_x, &pointer_y);
  if (data_folder != nullptr) headless_set_data_folders({data_folder});
  input_cursor_ns = 0;
}

void input_wait_frames(int frames) { input_cursor_ns += frame_boundary_ns(frames); }

// Widened before multiplying, since 2148 ms in nanoseconds already exceeds a 32-bit int.
void input_wait_ms(int ms) { input_cursor_ns += int64_t{ms} * 1'000'000; }

void input_move(int dx, int dy) { headless_schedule_motion(input_cursor_ns, dx, dy); }

void input_pointer_to(int x, int y) { headless_schedule_pointer_to(input_cursor_ns, x, y); }

void input_buttons(uint32_t buttons) { headless_schedule_buttons(input_cursor_ns, buttons); }

// Motion and press share one instant, with the motion scheduled first. The cursor ends 12 frames
// later, so a following click cannot overlap this one.
void input_click(int x, int y) {
  input_pointer_to(x, y);
  input_buttons(1);
  input_wait_frames(6);
  input_buttons(0);
  input_wait_frames(6);
}

void input_key(int code) { headless_schedule_key(input_cursor_ns, code); }
