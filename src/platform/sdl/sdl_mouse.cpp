// The mouse driver on the desktop. A click into the window captures the
// mouse: the desktop pointer disappears and all motion goes to the editor,
// until Ctrl+F10, a middle click or the window losing focus releases it.
// While released the editor sees no motion and no buttons, so it never acts
// on clicks meant for other windows; the click that captures is swallowed.
#include "platform/backend.h"
#include "platform/mouse_counts.h"
#include "platform/sdl/sdl_machine.h"

namespace {

enum class Capture {
  released,
  relative,  // SDL's relative mode: motion without a pointer
  warping,   // no relative mode: the pointer is put back in the middle
};

struct MouseState {
  Capture capture = Capture::released;
  // Button bits as the editor reads them: bit 0 left, bit 1 right.
  uint32_t buttons = 0;
  // Buttons pressed since the last read. A tap on a touchpad can go down
  // and up again within one frame; it still reads as pressed once, so no
  // click is lost between two samples.
  uint32_t pressed_unread = 0;
  MouseCounts motion{};
  // Counts per window point, as the display last placed the picture (two
  // either way until it first does).
  MotionScale scale{2.0, 2.0};
  // Where the desktop pointer stood after the last motion, when warping.
  int warp_last_x = 0;
  int warp_last_y = 0;
};

MouseState mouse;

void window_centre(int& x, int& y) {
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(desktop_window, &w, &h);
  x = w / 2;
  y = h / 2;
}

void capture_mouse() {
  if (SDL_SetRelativeMouseMode(SDL_TRUE) == 0 && SDL_GetRelativeMouseMode() == SDL_TRUE) {
    mouse.capture = Capture::relative;
  } else {
    // Without relative mode, hide the pointer, keep it in the window and
    // bring it back to the middle after each motion.
    SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_ShowCursor(SDL_DISABLE);
    SDL_SetWindowMouseGrab(desktop_window, SDL_TRUE);
    window_centre(mouse.warp_last_x, mouse.warp_last_y);
    SDL_WarpMouseInWindow(desktop_window, mouse.warp_last_x, mouse.warp_last_y);
    mouse.capture = Capture::warping;
  }
  mouse.buttons = 0;
  mouse.pressed_unread = 0;
  mouse_counts_clear(mouse.motion);
  show_capture_in_title(true);
}

uint32_t button_bit(uint8_t button) {
  if (button == SDL_BUTTON_LEFT) return 1;
  if (button == SDL_BUTTON_RIGHT) return 2;
  return 0;
}

void handle_motion(const SDL_MouseMotionEvent& event) {
  int dx = event.xrel;
  int dy = event.yrel;
  if (mouse.capture == Capture::warping) {
    // Every motion is measured from the last position seen and the pointer
    // is put back in the middle; the motion that putting it back makes
    // arrives at the middle and only marks the new starting point. Motion
    // already on its way when the pointer was put back still counts from
    // where the one before it ended.
    int centre_x = 0;
    int centre_y = 0;
    window_centre(centre_x, centre_y);
    if (event.x == centre_x && event.y == centre_y) {
      mouse.warp_last_x = centre_x;
      mouse.warp_last_y = centre_y;
      return;
    }
    dx = event.x - mouse.warp_last_x;
    dy = event.y - mouse.warp_last_y;
    mouse.warp_last_x = event.x;
    mouse.warp_last_y = event.y;
    SDL_WarpMouseInWindow(desktop_window, centre_x, centre_y);
  }
  mouse_counts_add(mouse.motion, dx, dy, mouse.scale);
}

}  // namespace

void release_mouse() {
  if (mouse.capture == Capture::relative) {
    SDL_SetRelativeMouseMode(SDL_FALSE);
  } else if (mouse.capture == Capture::warping) {
    SDL_SetWindowMouseGrab(desktop_window, SDL_FALSE);
    SDL_ShowCursor(SDL_ENABLE);
  }
  if (mouse.capture != Capture::released) show_capture_in_title(false);
  mouse.capture = Capture::released;
  mouse.buttons = 0;
  mouse.pressed_unread = 0;
  mouse_counts_clear(mouse.motion);
}

void mouse_set_counts_per_point(MotionScale scale) { mouse.scale = scale; }

void mouse_handle_event(const SDL_Event& event) {
  if (mouse.capture == Capture::released) {
    if (event.type == SDL_MOUSEBUTTONDOWN && button_bit(event.button.button) != 0 &&
        window_shown()) {
      capture_mouse();
    }
    return;
  }
  switch (event.type) {
    case SDL_MOUSEMOTION: handle_motion(event.motion); break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_MIDDLE) {
        release_mouse();
      } else {
        mouse.buttons |= button_bit(event.button.button);
        mouse.pressed_unread |= button_bit(event.button.button);
      }
      break;
    case SDL_MOUSEBUTTONUP: mouse.buttons &= ~button_bit(event.button.button); break;
    default: break;
  }
}

void mouse_handle_window_event(const SDL_WindowEvent& event) {
  if (event.event == SDL_WINDOWEVENT_FOCUS_LOST || event.event == SDL_WINDOWEVENT_HIDDEN ||
      event.event == SDL_WINDOWEVENT_MINIMIZED) {
    release_mouse();
  }
}

uint32_t backend_mouse_buttons() {
  uint32_t read = mouse.buttons | mouse.pressed_unread;
  mouse.pressed_unread = 0;
  return read;
}

MouseMotion backend_mouse_motion() { return mouse_counts_take(mouse.motion); }

void backend_mouse_reset() { mouse_counts_clear(mouse.motion); }
