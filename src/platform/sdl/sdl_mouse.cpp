// The mouse driver on the desktop. A click into the window captures the
// mouse: the desktop pointer disappears and all motion goes to the editor,
// until Ctrl+F10, a middle click or the window losing focus releases it.
// While released the editor sees no motion and no buttons, so it never acts
// on clicks meant for other windows; the click that captures is swallowed.
#include "platform/backend.h"
#include "platform/sdl/mouse_scaling.h"
#include "platform/sdl/sdl_machine.h"

enum class Capture {
  released,
  relative,  // SDL's relative mode: motion without a pointer
  warping,   // no relative mode: the pointer is put back in the middle
};

static Capture capture = Capture::released;

// Button bits as the editor reads them: bit 0 left, bit 1 right.
static uint32_t buttons = 0;

// Buttons pressed since the last read. A tap on a touchpad can go down and
// up again within one frame; it still reads as pressed once, so no click
// is lost between two samples.
static uint32_t pressed_unread = 0;

static MotionCounter motion{};

// Where the desktop pointer stood after the last motion, when warping.
static int warp_last_x = 0;
static int warp_last_y = 0;

static void window_centre(int& x, int& y) {
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(desktop_window, &w, &h);
  x = w / 2;
  y = h / 2;
}

static void capture_mouse() {
  if (SDL_SetRelativeMouseMode(SDL_TRUE) == 0 && SDL_GetRelativeMouseMode() == SDL_TRUE) {
    capture = Capture::relative;
  } else {
    // Without relative mode, hide the pointer, keep it in the window and
    // bring it back to the middle after each motion.
    SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_ShowCursor(SDL_DISABLE);
    SDL_SetWindowMouseGrab(desktop_window, SDL_TRUE);
    window_centre(warp_last_x, warp_last_y);
    SDL_WarpMouseInWindow(desktop_window, warp_last_x, warp_last_y);
    capture = Capture::warping;
  }
  buttons = 0;
  pressed_unread = 0;
  motion_clear(motion);
  show_capture_in_title(true);
}

void release_mouse() {
  if (capture == Capture::relative) {
    SDL_SetRelativeMouseMode(SDL_FALSE);
  } else if (capture == Capture::warping) {
    SDL_SetWindowMouseGrab(desktop_window, SDL_FALSE);
    SDL_ShowCursor(SDL_ENABLE);
  }
  if (capture != Capture::released) show_capture_in_title(false);
  capture = Capture::released;
  buttons = 0;
  pressed_unread = 0;
  motion_clear(motion);
}

static uint32_t button_bit(uint8_t button) {
  if (button == SDL_BUTTON_LEFT) return 1;
  if (button == SDL_BUTTON_RIGHT) return 2;
  return 0;
}

static void handle_motion(const SDL_MouseMotionEvent& event) {
  int dx = event.xrel;
  int dy = event.yrel;
  if (capture == Capture::warping) {
    // Every motion is measured from the last position seen and the pointer
    // is put back in the middle; the motion that putting it back makes
    // arrives at the middle and only marks the new starting point. Motion
    // already on its way when the pointer was put back still counts from
    // where the one before it ended.
    int centre_x = 0;
    int centre_y = 0;
    window_centre(centre_x, centre_y);
    if (event.x == centre_x && event.y == centre_y) {
      warp_last_x = centre_x;
      warp_last_y = centre_y;
      return;
    }
    dx = event.x - warp_last_x;
    dy = event.y - warp_last_y;
    warp_last_x = event.x;
    warp_last_y = event.y;
    SDL_WarpMouseInWindow(desktop_window, centre_x, centre_y);
  }
  motion_add(motion, dx, dy, display_counts_per_point());
}

void mouse_handle_event(const SDL_Event& event) {
  if (capture == Capture::released) {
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
        buttons |= button_bit(event.button.button);
        pressed_unread |= button_bit(event.button.button);
      }
      break;
    case SDL_MOUSEBUTTONUP: buttons &= ~button_bit(event.button.button); break;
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
  uint32_t read = buttons | pressed_unread;
  pressed_unread = 0;
  return read;
}

MouseMotion backend_mouse_motion() { return motion_take(motion); }

void backend_mouse_reset() { motion_clear(motion); }
