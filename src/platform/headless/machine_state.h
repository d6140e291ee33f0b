// What the files of the virtual machine share among themselves: the
// virtual clock's internals, delivery of scheduled input, the run state.
// Nothing outside src/platform/headless includes this.
#pragma once

#include <cstdint>
#include <string>

// The virtual clock, ns since power-on.
extern int64_t virtual_now_ns;

// Whether headless_run() is running a program (platform_exit and the
// watchdog unwind only then).
extern bool program_running;

// Thrown by platform_exit() and the watchdog, caught by headless_run().
// The editor never catches exceptions, so it unwinds straight through.
struct HeadlessStop {
  bool watchdog;
  int status;
};

// Puts the clock at 0 and the watchdog's allowance back to 10 s.
void clock_power_on();

// Applies, in order, every scheduled event due at or before t_ns.
void deliver_events_until(int64_t t_ns);

// The time of the earliest event not yet delivered, or -1 when none.
int64_t next_event_ns();

// Forgets all scheduled input and the input state (buttons up, no motion,
// empty keyboard queue, no pointer target, no shell command).
void input_power_on();

// Takes the shell command scheduled for the next run (false when none).
bool take_shell_command(std::string& command);
