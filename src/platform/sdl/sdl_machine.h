// The parts of the real machine that work together: SDL's start, the event
// dispatch, and the window, mouse, keyboard and sound that the events feed.
// Only the files of this folder include it; the shared half of the platform
// sees the machine through backend.h alone.
#pragma once

#include <SDL.h>

#include "platform/platform.h"
#include "platform/sdl/mouse_scaling.h"

// --- Start, closing and the process (sdl_start.cpp) --------------------------

// backend_start() starts SDL, the window (hidden), the sound device and the
// Ctrl+C handler; every other function of this folder runs after it.

// While one of these lives, standard error goes nowhere: for the chatter of
// the libraries below SDL while it looks for a desktop and a sound device.
class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;  // the real standard error, or -1
};

// Called by the event dispatch when the window's close button is used.
void request_close();

// Called at the end of every poll and sleep step: when the window was closed
// or Ctrl+C pressed, hands over to the editor's close (which never returns),
// once; a request noticed while that close runs is ignored.
void notice_close_request();

// --- The rescue of a crash (sdl_rescue.cpp) -----------------------------------

// Called at every pause: once the session's journal has failed, keeps a
// copy of what the rescue save would write, about once a frame, for the
// crash and signal handlers it then installs.
void keep_rescue_copy_if_journal_failed();

// --- Events (sdl_events.cpp) -------------------------------------------------

// Handles every event that waits, and tops up the sound; returns at once.
void pump_events();

// --- Window (sdl_window.cpp) -------------------------------------------------

// The editor's window; hidden in text mode. nullptr before the start.
extern SDL_Window* desktop_window;

// Opens the window hidden, sized for the desktop; false when no window can
// be opened.
bool open_window();

// Closes the window (at exit, after close_display()).
void close_window();

// Whether the window is showing (mode 0x13).
bool window_shown();

// Shows or hides the window, and nothing else: called by the video mode's
// procedures below alone.
void show_window();
void hide_window();

// Alt+Enter: desktop fullscreen, and back to the window's size before. The
// caller redraws the picture.
void toggle_fullscreen();

// A window event: a window manager that frames the window late is answered
// here.
void window_handle_window_event(const SDL_WindowEvent& event);

// The title says how to release the mouse while it is captured.
void show_capture_in_title(bool captured);

// --- Video mode (sdl_video_mode.cpp) ------------------------------------------

// Mode 0x13: shows the window, which holds no picture until the next
// presentation draws one. Nothing when it shows already.
void enter_graphics_mode();

// Text mode, and the command shell: gives the desktop its pointer back and
// hides the window. Nothing when it is hidden already.
void enter_text_mode();

// --- Picture (sdl_display.cpp) -----------------------------------------------

// Makes the renderer and textures for the window and chooses how the
// picture reaches it; false when it cannot be shown at all.
bool open_display();

// Frees the renderer and textures (at exit).
void close_display();

// Draws the picture again as last presented (the window changed size,
// was uncovered, went fullscreen); nothing before the first presentation.
void redraw_display();

// The window holds no picture (it was just shown): the next presentation
// draws, changed or not.
void display_lost_picture();

// A window event: resizing, exposure, device resets.
void display_handle_window_event(const SDL_WindowEvent& event);
void display_handle_render_reset(bool device_lost);

// What the window shows now, for the F12 screenshot.
const uint8_t* shown_pixels();
const DacEntry* shown_dac();

// --- Mouse (sdl_mouse.cpp) ---------------------------------------------------

void mouse_handle_event(const SDL_Event& event);
void mouse_handle_window_event(const SDL_WindowEvent& event);

// Called by the display whenever it places the picture (and once when it
// opens): motion from then on counts at scale counts per window point.
void mouse_set_counts_per_point(MotionScale scale);

// Gives the desktop its pointer back (Ctrl+F10, middle click, focus lost,
// window hidden). Buttons read as up and motion is dropped until the next
// capturing click.
void release_mouse();

// --- Keyboard (sdl_keyboard.cpp) ---------------------------------------------

void keyboard_handle_event(const SDL_Event& event);

// --- Sound (sdl_audio.cpp) ---------------------------------------------------

// Opens the one sound device, playing silence; without one the editor
// stays silent.
void open_audio();
void close_audio();

// Keeps the device's queue filled a few tens of milliseconds ahead.
void feed_audio();

// --- Screenshot (sdl_screenshot.cpp) -----------------------------------------

// F12: writes what the window shows to the first free KOBnnnn.PNG in the
// current directory.
void write_screenshot();
