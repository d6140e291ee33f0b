// The one-pixel pointer and the tracking loops that show it.
#include "ui/pointer.h"

#include "gfx/canvas.h"
#include "platform/platform.h"

// Their start values are set by pointer_power_on.
int16_t pointer_x;
int16_t pointer_y;
int16_t last_pointer_x;
int16_t last_pointer_y;
int16_t mouse_dx;
int16_t mouse_dy;
uint32_t mouse_buttons;

void home_pointer() {
  pointer_x = last_pointer_x = pointer_home_x;
  pointer_y = last_pointer_y = pointer_home_y;
}

void pointer_power_on() {
  home_pointer();
  mouse_dx = 0;
  mouse_dy = 0;
  mouse_buttons = 0;
}

void take_saved_pixel(SavedPixel& saved, int x, int y) {
  saved.position = screen + row_offset[y] + x;
  saved.byte = *saved.position;
}

void restore_saved_pixel(const SavedPixel& saved) { *saved.position = saved.byte; }

void draw_pointer_pixel(const SavedPixel& saved) { *saved.position = pointer_color; }

bool pointer_in(const Rect& area) { return area.contains(pointer_x, pointer_y); }

void read_mouse_motion() {
  const MouseMotion motion = mouse_read_motion();
  mouse_dx = motion.dx;
  mouse_dy = motion.dy;
}

void read_mouse_buttons() { mouse_buttons = mouse_read_buttons(); }

static int16_t clamp_coordinate(int16_t value, int16_t highest) {
  if (value < 0) return 0;
  if (value > highest) return highest;
  return value;
}

// The driver's counts are halved with an arithmetic shift, so slow motion
// to the left and upward moves the pointer while equally slow motion to
// the right and downward does not (+1 gives 0, -1 gives -1).
static void move_pointer_by_motion() {
  read_mouse_motion();
  pointer_x = static_cast<int16_t>(int32_t{pointer_x} + (int32_t{mouse_dx} >> 1));
  pointer_y = static_cast<int16_t>(int32_t{pointer_y} + (int32_t{mouse_dy} >> 1));
}

void track_pointer_late(SavedPixel& saved) {
  wait_retrace();
  restore_saved_pixel(saved);
  move_pointer_by_motion();
  read_mouse_buttons();
  pointer_x = clamp_coordinate(pointer_x, screen_width - 1);
  pointer_y = clamp_coordinate(pointer_y, screen_height - 1);
  take_saved_pixel(saved, pointer_x, pointer_y);
  last_pointer_x = pointer_x;
  last_pointer_y = pointer_y;
}

void track_pointer(SavedPixel& saved) {
  track_pointer_late(saved);
  draw_pointer_pixel(saved);
}

void wait_buttons_up(uint32_t mask) {
  do {
    read_mouse_buttons();
  } while (mouse_buttons & mask);
}

void wait_click() {
  SavedPixel saved;
  take_saved_pixel(saved, last_pointer_x, last_pointer_y);
  do {
    track_pointer(saved);
  } while (!(mouse_buttons & left_button));
  wait_buttons_up(left_button);
  restore_saved_pixel(saved);
}
