// The editor's desktop window: its size on the desktop, its icon and title,
// showing and hiding it, and fullscreen. What the window shows is the
// picture's business (sdl_display.cpp); what goes with showing and hiding
// it is the video mode's (sdl_video_mode.cpp). The window calls neither.
#include "platform/backend.h"
#include "platform/sdl/picture_geometry.h"
#include "platform/sdl/sdl_machine.h"

SDL_Window* desktop_window = nullptr;

namespace {

struct WindowState {
  bool visible = false;
  bool fullscreen = false;
  // The window's size when not fullscreen, in points.
  int windowed_w = 640;
  int windowed_h = 480;
  // The window manager's frame is known only once the window shows.
  bool frame_fitted = false;
};

WindowState window;

constexpr const char* title_released = "KOB";
constexpr const char* title_captured = "KOB - Ctrl+F10 or middle click releases the mouse";

// The window's icon: the application icon that the desktop shows for the
// editor, made at build time from assets/app_icon.txt.
constexpr int icon_size = 16;
constexpr uint32_t icon_pixels[] = {
#include "app_icon_pixels.inc"
};
static_assert(sizeof icon_pixels / sizeof icon_pixels[0] == icon_size * icon_size);

void set_window_icon() {
  static uint32_t pixels[icon_size * icon_size];
  for (int i = 0; i < icon_size * icon_size; ++i) pixels[i] = icon_pixels[i];
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels, icon_size, icon_size, 32,
                                                         icon_size * 4, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(desktop_window, icon);
  SDL_FreeSurface(icon);
}

// The usable area of the window's screen (the desktop less its panels) and
// the window manager's frame as far as SDL knows it: nothing before the
// window is first shown, and nothing at all without a window manager.
DesktopRect usable_area(int display_index) {
  SDL_Rect usable{0, 0, 640, 480};
  if (SDL_GetDisplayUsableBounds(display_index, &usable) != 0) usable = SDL_Rect{0, 0, 640, 480};
  return DesktopRect{usable.x, usable.y, usable.w, usable.h};
}

FrameBorders frame_borders() {
  FrameBorders frame{0, 0, 0, 0};
  if (SDL_GetWindowBordersSize(desktop_window, &frame.top, &frame.left, &frame.bottom,
                               &frame.right) != 0) {
    return FrameBorders{0, 0, 0, 0};
  }
  return frame;
}

bool frame_known(FrameBorders frame) {
  return frame.top != 0 || frame.left != 0 || frame.bottom != 0 || frame.right != 0;
}

// Once the window manager has framed the window, the window gets the size
// and place at which it and its frame fit the usable area; once only, and
// only while it still has the size it opened with, so that the user's own
// resizing stands.
void fit_frame() {
  if (window.frame_fitted || window.fullscreen) return;
  const FrameBorders frame = frame_borders();
  if (!frame_known(frame)) return;
  window.frame_fitted = true;
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(desktop_window, &w, &h);
  if (w != window.windowed_w || h != window.windowed_h) return;
  const DesktopRect place =
      window_place(usable_area(SDL_GetWindowDisplayIndex(desktop_window)), frame);
  window.windowed_w = place.w;
  window.windowed_h = place.h;
  SDL_SetWindowSize(desktop_window, place.w, place.h);
  SDL_SetWindowPosition(desktop_window, place.x, place.y);
}

}  // namespace

bool open_window() {
  // The frame is not known yet: the window opens for the usable area, and
  // fit_frame() makes room for the frame as soon as it shows.
  const DesktopRect place = window_place(usable_area(0), FrameBorders{0, 0, 0, 0});
  window.windowed_w = place.w;
  window.windowed_h = place.h;
  desktop_window =
      SDL_CreateWindow(title_released, place.x, place.y, place.w, place.h,
                       SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (desktop_window == nullptr) return false;
  SDL_SetWindowMinimumSize(desktop_window, screen_width, 240);
  set_window_icon();
  return true;
}

void close_window() {
  if (desktop_window != nullptr) SDL_DestroyWindow(desktop_window);
  desktop_window = nullptr;
  window.visible = false;
}

bool window_shown() { return window.visible; }

void show_window() {
  if (window.visible) return;
  SDL_ShowWindow(desktop_window);
  // The window manager says what frame it gave the window in events that
  // come with the window's showing.
  SDL_PumpEvents();
  fit_frame();
  SDL_RaiseWindow(desktop_window);
  window.visible = true;
}

void hide_window() {
  if (!window.visible) return;
  SDL_HideWindow(desktop_window);
  window.visible = false;
}

void toggle_fullscreen() {
  if (!window.fullscreen) {
    SDL_GetWindowSize(desktop_window, &window.windowed_w, &window.windowed_h);
    if (SDL_SetWindowFullscreen(desktop_window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
      window.fullscreen = true;
    }
  } else if (SDL_SetWindowFullscreen(desktop_window, 0) == 0) {
    window.fullscreen = false;
    SDL_SetWindowSize(desktop_window, window.windowed_w, window.windowed_h);
  }
}

void window_handle_window_event(const SDL_WindowEvent& event) {
  if (event.event == SDL_WINDOWEVENT_MOVED || event.event == SDL_WINDOWEVENT_SHOWN ||
      event.event == SDL_WINDOWEVENT_EXPOSED) {
    fit_frame();
  }
}

void show_capture_in_title(bool captured) {
  SDL_SetWindowTitle(desktop_window, captured ? title_captured : title_released);
}
