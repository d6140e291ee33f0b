// The mouse driver and the keyboard as the editor polls them. Every poll
// goes through frame pacing first, so loops made of polls never spin, and
// every answer through the session journal.
#include "platform/backend.h"
#include "platform/journal/journal.h"
#include "platform/journal/journal_hooks.h"
#include "platform/pacing.h"

void mouse_reset() { backend_mouse_reset(); }

uint32_t mouse_read_buttons() {
  pace_poll();
  return journal_buttons(backend_mouse_buttons() & 3u);
}

MouseMotion mouse_read_motion() {
  pace_poll();
  return journal_motion(backend_mouse_motion());
}

bool key_pressed() {
  pace_poll();
  return journal_key_waiting(backend_key_waiting());
}

int read_key() {
  backend_poll_events();
  constexpr int64_t key_poll_ns = 1'000'000;
  journal_call();
  // A replay has the key in the journal and nothing to wait for.
  if (!journal_replaying()) {
    while (!backend_key_waiting()) sleep_presenting(backend_clock_ns() + key_poll_ns);
  }
  return journal_key(backend_key_take() & 0xFF);
}
