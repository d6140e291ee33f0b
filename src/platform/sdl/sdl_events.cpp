// The real machine's clock and its event handling: sleeps and polls hand
// the window's events to their owners, so the window stays responsive
// whatever the editor is doing. Sleeping never spins: it is the system's
// own sleep, in slices of at most 20 ms.
#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/backend.h"
#include "platform/sdl/sdl_machine.h"

// The longest single sleep, so that the sound queue is topped up in time
// and the window answers while the editor waits long (nanoseconds).
constexpr int64_t longest_wait_ns = 20'000'000;

int64_t backend_clock_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

namespace {

// Each pass of SDL's event pump asks the X server several times whether
// anything came, which costs more than everything else an idle editor
// does; since the editor looks at the mouse and keys at most once a frame,
// events are handled at most every few milliseconds: after each sleep and
// in a poll that comes later than that.
constexpr int64_t pump_interval_ns = 4'000'000;

struct EventState {
  int64_t last_pump_ns = 0;  // when events were last handled
};

EventState events;

void handle_event(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: request_close(); break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) request_close();
      window_handle_window_event(event.window);
      display_handle_window_event(event.window);
      mouse_handle_window_event(event.window);
      break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: mouse_handle_event(event); break;
    case SDL_KEYDOWN:
    case SDL_TEXTINPUT: keyboard_handle_event(event); break;
    case SDL_RENDER_TARGETS_RESET: display_handle_render_reset(false); break;
    case SDL_RENDER_DEVICE_RESET: display_handle_render_reset(true); break;
    default: break;
  }
}

}  // namespace

void pump_events() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle_event(event);
  feed_audio();
  events.last_pump_ns = backend_clock_ns();
}

// The one place where waiting events are taken in: after each sleep step
// and before each poll reads the mouse or keyboard.
void backend_poll_events() {
  if (backend_clock_ns() - events.last_pump_ns >= pump_interval_ns) pump_events();
  notice_close_request();
}

void backend_sleep_until(int64_t deadline_ns) {
  keep_rescue_copy_if_journal_failed();
  for (;;) {
    int64_t now = backend_clock_ns();
    if (now >= deadline_ns) break;
    int64_t slice_ns = std::min(deadline_ns - now, longest_wait_ns);
    std::this_thread::sleep_for(std::chrono::nanoseconds(slice_ns));
    backend_poll_events();
  }
  backend_poll_events();
}
