// Scripted input of the virtual machine: events scheduled at virtual times
// and the mouse and keyboard state they leave for the editor to read.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>

#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/headless/machine_state.h"

namespace {

enum class EventKind { motion, pointer_to, buttons, key, shell, screenshot };

struct ScheduledEvent {
  int64_t at_ns;
  EventKind kind;
  int a;             // dx, x, button bits or key code
  int b;             // dy or y
  std::string text;  // shell command or screenshot path
};

// Undelivered events in time order; equal times keep the order they were
// scheduled in. Delivery takes from the front and tapes schedule at the
// back, both in constant time, so a long tape replays in linear time.
std::deque<ScheduledEvent> pending;
int64_t last_event_ns = 0;

// The mouse and keyboard as the editor finds them.
uint32_t buttons_down = 0;
int64_t motion_dx = 0;
int64_t motion_dy = 0;
bool target_pending = false;
int target_x = 0;
int target_y = 0;
std::deque<int> key_queue;
bool shell_pending = false;
std::string shell_command;

const int16_t* probe_x = nullptr;
const int16_t* probe_y = nullptr;

void schedule(ScheduledEvent event) {
  last_event_ns = std::max(last_event_ns, event.at_ns);
  auto later =
      std::upper_bound(pending.begin(), pending.end(), event.at_ns,
                       [](int64_t at, const ScheduledEvent& other) { return at < other.at_ns; });
  pending.insert(later, std::move(event));
}

void apply(const ScheduledEvent& event) {
  switch (event.kind) {
    case EventKind::motion:
      motion_dx += event.a;
      motion_dy += event.b;
      return;
    case EventKind::pointer_to:
      // The target replaces motion scheduled before it.
      target_pending = true;
      target_x = event.a;
      target_y = event.b;
      motion_dx = 0;
      motion_dy = 0;
      return;
    case EventKind::buttons: buttons_down = static_cast<uint32_t>(event.a) & 3u; return;
    case EventKind::key: key_queue.push_back(event.a & 0xFF); return;
    case EventKind::shell:
      shell_pending = true;
      shell_command = event.text;
      return;
    case EventKind::screenshot:
      // The run goes on; the message keeps a missing picture from passing
      // unnoticed.
      if (!headless_write_screenshot(event.text)) {
        std::fprintf(stderr, "virtual machine: cannot write screenshot '%s': %s\n",
                     event.text.c_str(), std::strerror(errno));
      }
      return;
  }
}

int16_t clamp_count(int64_t count) {
  return static_cast<int16_t>(std::clamp<int64_t>(count, INT16_MIN, INT16_MAX));
}

}  // namespace

void deliver_events_until(int64_t t_ns) {
  while (!pending.empty() && pending.front().at_ns <= t_ns) {
    const ScheduledEvent event = std::move(pending.front());
    pending.pop_front();
    apply(event);
  }
}

int64_t next_event_ns() { return pending.empty() ? -1 : pending.front().at_ns; }

void input_power_on() {
  pending.clear();
  last_event_ns = 0;
  buttons_down = 0;
  motion_dx = 0;
  motion_dy = 0;
  target_pending = false;
  key_queue.clear();
  shell_pending = false;
  shell_command.clear();
}

bool take_shell_command(std::string& command) {
  deliver_events_until(virtual_now_ns);
  if (!shell_pending) return false;
  command = shell_command;
  shell_pending = false;
  shell_command.clear();
  return true;
}

void headless_schedule_motion(int64_t at_ns, int dx, int dy) {
  schedule({at_ns, EventKind::motion, dx, dy, {}});
}

void headless_schedule_pointer_to(int64_t at_ns, int x, int y) {
  schedule({at_ns, EventKind::pointer_to, x, y, {}});
}

void headless_schedule_buttons(int64_t at_ns, uint32_t buttons) {
  schedule({at_ns, EventKind::buttons, static_cast<int>(buttons & 3u), 0, {}});
}

void headless_schedule_key(int64_t at_ns, int code) {
  schedule({at_ns, EventKind::key, code, 0, {}});
}

void headless_schedule_shell(int64_t at_ns, const std::string& command) {
  schedule({at_ns, EventKind::shell, 0, 0, command});
}

void headless_schedule_screenshot(int64_t at_ns, const std::string& path) {
  schedule({at_ns, EventKind::screenshot, 0, 0, path});
}

void headless_set_pointer_probe(const int16_t* pointer_x, const int16_t* pointer_y) {
  probe_x = pointer_x;
  probe_y = pointer_y;
}

int64_t headless_input_end_ns() { return last_event_ns; }

uint32_t backend_mouse_buttons() {
  deliver_events_until(virtual_now_ns);
  return buttons_down;
}

MouseMotion backend_mouse_motion() {
  deliver_events_until(virtual_now_ns);
  int64_t dx = motion_dx;
  int64_t dy = motion_dy;
  if (target_pending && probe_x != nullptr && probe_y != nullptr) {
    // Twice the distance: the tracking pass moves the pointer by half of
    // each count.
    dx += 2 * (int64_t{target_x} - *probe_x);
    dy += 2 * (int64_t{target_y} - *probe_y);
  }
  target_pending = false;
  motion_dx = 0;
  motion_dy = 0;
  return {clamp_count(dx), clamp_count(dy)};
}

void backend_mouse_reset() {
  deliver_events_until(virtual_now_ns);
  motion_dx = 0;
  motion_dy = 0;
  target_pending = false;
}

bool backend_key_waiting() {
  deliver_events_until(virtual_now_ns);
  return !key_queue.empty();
}

int backend_key_take() {
  deliver_events_until(virtual_now_ns);
  if (key_queue.empty()) return 0;
  const int code = key_queue.front();
  key_queue.pop_front();
  return code;
}

void headless_hold_input_until(int64_t at_ns) { last_event_ns = std::max(last_event_ns, at_ns); }
