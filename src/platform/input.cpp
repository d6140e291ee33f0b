// The mouse driver and the keyboard as the editor polls them. Every poll
// goes through frame pacing first, so loops made of polls never spin.
#include "platform/backend.h"
#include "platform/pacing.h"

void mouse_reset() { backend_mouse_reset(); }

uint32_t mouse_read_buttons() {
  pace_poll();
  return backend_mouse_buttons() & 3u;
}

MouseMotion mouse_read_motion() {
  pace_poll();
  return backend_mouse_motion();
}

bool key_pressed() {
  pace_poll();
  return backend_key_waiting();
}

int read_key() {
  backend_poll_events();
  constexpr int64_t key_poll_ns = 1'000'000;
  while (!backend_key_waiting()) sleep_presenting(backend_clock_ns() + key_poll_ns);
  return backend_key_take() & 0xFF;
}
