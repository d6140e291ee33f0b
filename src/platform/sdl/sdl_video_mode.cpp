// The video mode on the desktop: mode 0x13 shows the editor's window, text
// mode (and the command shell) hides it. The one place that orders what
// goes with either, so that the window, the picture and the mouse need not
// call one another: the mouse is released before the window hides, and a
// window shown again holds no picture until the next presentation draws
// one, changed or not.
#include "platform/backend.h"
#include "platform/sdl/sdl_machine.h"

void enter_graphics_mode() {
  if (window_shown()) return;
  show_window();
  display_lost_picture();
}

void enter_text_mode() {
  if (!window_shown()) return;
  release_mouse();
  hide_window();
}

void backend_video_mode_changed(int mode) {
  if (mode == graphics_mode) {
    enter_graphics_mode();
  } else {
    enter_text_mode();
  }
}
