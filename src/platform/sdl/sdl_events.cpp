// The real machine's clock and its event handling: every sleep and every
// poll hands the window's events to their owners, so the window stays
// responsive whatever the editor is doing.
#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/backend.h"
#include "platform/sdl/sdl_machine.h"

// The longest single wait, so that the sound queue is topped up in time
// (nanoseconds).
constexpr int64_t longest_wait_ns = 10'000'000;
constexpr int64_t one_ms_ns = 1'000'000;

int64_t backend_clock_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

static void handle_event(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      request_close();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) request_close();
      display_handle_window_event(event.window);
      mouse_handle_window_event(event.window);
      break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      mouse_handle_event(event);
      break;
    case SDL_KEYDOWN:
    case SDL_TEXTINPUT:
      keyboard_handle_event(event);
      break;
    case SDL_RENDER_TARGETS_RESET:
      display_handle_render_reset(false);
      break;
    case SDL_RENDER_DEVICE_RESET:
      display_handle_render_reset(true);
      break;
    default:
      break;
  }
}

void pump_events() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle_event(event);
  feed_audio();
}

void backend_sleep_until(int64_t deadline_ns) {
  start_sdl_machine();
  for (;;) {
    pump_events();
    notice_close_request();
    int64_t now = backend_clock_ns();
    if (now >= deadline_ns) return;
    int64_t wait = std::min(deadline_ns - now, longest_wait_ns);
    // Whole milliseconds are waited for in SDL, woken by any event; the
    // last fraction of a millisecond is slept off.
    SDL_Event event;
    if (wait >= one_ms_ns && display_shown()) {
      if (SDL_WaitEventTimeout(&event, static_cast<int>(wait / one_ms_ns))) handle_event(event);
    } else {
      std::this_thread::sleep_for(std::chrono::nanoseconds(wait));
    }
  }
}
