// Frame pacing against the machine's clock. The retrace comes 70 times a
// second, at frame boundaries k * 1e9 / 70 ns. A loop that waits for it
// runs once per frame; a loop that only polls is held to the same pace when
// it keeps drawing frames, and to one poll a millisecond otherwise.
#include "platform/pacing.h"

#include "platform/backend.h"
#include "platform/journal/journal_hooks.h"
#include "platform/shared.h"

namespace {

constexpr int64_t frames_per_second = 70;
constexpr int64_t ns_per_second = 1'000'000'000;
constexpr int64_t poll_interval_ns = 1'000'000;

int64_t retrace_calls = 0;
bool retrace_seen = false;
int64_t last_retrace_ns = 0;  // when the last wait_retrace() returned
bool poll_seen = false;
int64_t last_poll_ns = 0;  // when the last poll took its reading

// The frame refresh drew a frame that has not been presented yet.
bool frame_pending = false;

void present() {
  frame_pending = false;
  journal_presented(display_memory, dac_entries);
  backend_present(display_memory, dac_entries);
}

bool retrace_within_last_frame(int64_t now) {
  return retrace_seen && (now - last_retrace_ns) * frames_per_second < ns_per_second;
}

}  // namespace

int64_t next_frame_boundary_ns(int64_t t_ns) {
  int64_t k = t_ns * frames_per_second / ns_per_second;
  while (frame_boundary_ns(k) > t_ns) --k;
  while (frame_boundary_ns(k) <= t_ns) ++k;
  return frame_boundary_ns(k);
}

void sleep_presenting(int64_t deadline_ns) {
  for (;;) {
    const int64_t boundary = next_frame_boundary_ns(backend_clock_ns());
    if (boundary > deadline_ns) break;
    backend_sleep_until(boundary);
    present();
  }
  backend_sleep_until(deadline_ns);
}

void wait_retrace() {
  journal_call();
  ++retrace_calls;
  present();
  backend_sleep_until(next_frame_boundary_ns(backend_clock_ns()));
  retrace_seen = true;
  last_retrace_ns = backend_clock_ns();
}

int64_t retrace_count() { return retrace_calls; }

void frame_drawn() { frame_pending = true; }

void pace_poll() {
  journal_call();
  const int64_t now = backend_clock_ns();
  if (frame_pending && !retrace_within_last_frame(now)) {
    present();
    backend_sleep_until(next_frame_boundary_ns(now));
  } else if (poll_seen && now - last_poll_ns < poll_interval_ns) {
    sleep_presenting(last_poll_ns + poll_interval_ns);
  }
  poll_seen = true;
  last_poll_ns = backend_clock_ns();
  backend_poll_events();
}

void delay_ms(int ms) {
  journal_call();
  if (ms <= 0) return;
  sleep_presenting(backend_clock_ns() + int64_t{ms} * 1'000'000);
}

void pacing_power_on() {
  retrace_calls = 0;
  retrace_seen = false;
  last_retrace_ns = 0;
  poll_seen = false;
  last_poll_ns = 0;
  frame_pending = false;
}
