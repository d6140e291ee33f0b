// The virtual clock. It moves only when the editor sleeps; scheduled input
// is delivered on the way, each event at its own time, and the watchdog
// stops a run that outlives its input by the allowance.
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/headless/machine_state.h"

int64_t virtual_now_ns = 0;

namespace {

constexpr int64_t default_watchdog_ns = 10'000'000'000;
int64_t watchdog_allowance_ns = default_watchdog_ns;

// Moves the clock to t_ns, delivering every event due on the way at its
// own time.
void advance_to(int64_t t_ns) {
  for (int64_t due = next_event_ns(); due >= 0 && due <= t_ns; due = next_event_ns()) {
    if (due > virtual_now_ns) virtual_now_ns = due;
    deliver_events_until(virtual_now_ns);
  }
  if (t_ns > virtual_now_ns) virtual_now_ns = t_ns;
}

}  // namespace

int64_t headless_now_ns() { return virtual_now_ns; }

int64_t backend_clock_ns() { return virtual_now_ns; }

void headless_set_watchdog_ns(int64_t allowance_ns) { watchdog_allowance_ns = allowance_ns; }

void clock_power_on() {
  virtual_now_ns = 0;
  watchdog_allowance_ns = default_watchdog_ns;
}

void backend_sleep_until(int64_t deadline_ns) {
  if (program_running) {
    const int64_t stop_ns = headless_input_end_ns() + watchdog_allowance_ns;
    if (deadline_ns >= stop_ns) {
      advance_to(stop_ns);
      throw HeadlessStop{true, 0};
    }
  }
  advance_to(deadline_ns);
}
