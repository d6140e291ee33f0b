// The virtual machine's power switch, its run of a program, and what it
// records of the editor: console output, tones, frames, shell runs.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/headless/machine_state.h"
#include "platform/shared.h"

// Runs a program on the virtual machine and keeps a record of what it does. headless_reset() puts
// the clock, input, platform and records back to their start, headless_run() then calls the
// program, and a HeadlessStop thrown on the way out becomes its result. While the program runs,
// the backend functions add to the records; the headless getters read them, and they last until
// the next headless_reset().
bool program_running = false;

namespace {

std::string console_record;
std::vector<HeadlessTone> tones;
int64_t frames_presented = 0;
int shell_runs = 0;
std::vector<std::string> data_folders;
// Points into the strings of data_folders, so the two must always change together.
std::vector<const char*> data_folder_names;

}  // namespace

void headless_reset() {
  clock_power_on();
  input_power_on();
  platform_power_on();
  console_record.clear();
  tones.clear();
  frames_presented = 0;
  shell_runs = 0;
  data_folders.clear();
  data_folder_names.clear();
  headless_set_pointer_probe(nullptr, nullptr);
}

HeadlessRun headless_run(void (*program)()) {
  HeadlessRun run{false, 0, false, false};
  program_running = true;
  try {
    program();
    run.returned = true;
  } catch (const HeadlessStop& stop) {
    run.watchdog = stop.watchdog;
    // One of returned, watchdog and exited is set for each way a run can end here.
    run.exited = !stop.watchdog;
    run.status = stop.status;
  } catch (...) {
    // Other exceptions, such as the JournalStop that run_journal() catches, pass through. The flag
    // must drop first, or a later backend_exit() would throw with no run to catch it.
    program_running = false;
    throw;
  }
  program_running = false;
  return run;
}

void backend_exit(int status) {
  if (program_running) throw HeadlessStop{false, status};
  // Outside a run there is no one to unwind to.
  std::fflush(nullptr);
  std::exit(status);
}

// The virtual machine is powered on by headless_reset(); its input arrives
// on its own schedule.
void backend_start() {}
void backend_poll_events() {}

void backend_present(const uint8_t*, const DacEntry*) { ++frames_presented; }

void backend_video_mode_changed(int) {}

void backend_console_output(const char* text) { console_record += text; }

void backend_tone_on(int hz) {
  backend_tone_off();
  tones.push_back({hz, virtual_now_ns, -1});
}

void backend_tone_off() {
  // A negative end marks the tone still sounding; a second call finds it ended and keeps the first
  // end time.
  if (!tones.empty() && tones.back().end_ns < 0) tones.back().end_ns = virtual_now_ns;
}

// Counts the run even when no command is scheduled, which then answers 0.
int backend_run_command_shell() {
  ++shell_runs;
  std::string command;
  if (!take_shell_command(command)) return 0;
  std::fflush(nullptr);
  const int status = std::system(command.c_str());
  if (status == -1) return -1;
  // A command killed by signal 9 gives 128 + 9 = 137.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool backend_keeps_session_journals() { return false; }

bool backend_has_user_folders() { return false; }

const char* const* backend_data_folders(int& count) {
  count = static_cast<int>(data_folder_names.size());
  return data_folder_names.data();
}

void headless_set_data_folders(const std::vector<std::string>& folders) {
  // The names must point into this copy, not into the caller's vector, which may be gone by the
  // time they are read.
  data_folders = folders;
  data_folder_names.clear();
  for (const std::string& folder : data_folders) data_folder_names.push_back(folder.c_str());
}

const DacEntry* headless_dac() { return dac_entries; }

const std::string& headless_console_output() { return console_record; }

const std::vector<HeadlessTone>& headless_tones() { return tones; }

int64_t headless_frames_presented() { return frames_presented; }

int64_t headless_dac_writes() { return dac_write_count; }

int headless_shell_runs() { return shell_runs; }
