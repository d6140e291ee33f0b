// What the session journal costs: per frame while the object turns (the
// picture changes every frame and the button is read each pass), and how
// many bytes a minute of busy editing adds (the tapes of the scenario
// tests run back to back with journaling on: building an object, menus
// and dialogs, saving and opening, turning). Prints the sizes after the
// table.
#include "platform/journal/journal.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/session_journal.h"
#include "app/startup.h"
#include "platform/headless/headless.h"
#include "platform/headless/tape.h"
#include "platform/journal/journal_hooks.h"
#include "platform/shared.h"

namespace {

std::string scratch_path(const char* name) {
  return std::string(P_tmpdir) + "/kob-bench-" + std::to_string(getpid()) + "-" + name;
}

// One pass of a turning loop as the journal sees it: a poll, the button
// still held, a new picture presented.
void turning_frame(benchmark::State& state, bool journaled) {
  headless_reset();
  const std::string path = scratch_path("turning.kobj");
  if (journaled && !journal_record_to(path)) state.SkipWithError("cannot write the journal");
  int64_t frame = 0;
  for (auto _ : state) {
    display_memory[(frame * 97) % display_size] = static_cast<uint8_t>(frame);
    ++frame;
    journal_call();
    benchmark::DoNotOptimize(journal_buttons(1));
    journal_presented(display_memory, dac_entries);
  }
  journal_power_on();
  std::remove(path.c_str());
}

void BM_TurningFrame(benchmark::State& state) { turning_frame(state, true); }
void BM_TurningFrameUnjournaled(benchmark::State& state) { turning_frame(state, false); }
BENCHMARK(BM_TurningFrame);
BENCHMARK(BM_TurningFrameUnjournaled);

std::string tape_text(const char* name) {
  std::string text;
  read_whole_file((std::string(KOB_TAPES_DIR) + "/" + name).c_str(), text);
  return text;
}

// Bytes of journal per virtual minute for one tape, the start-up's artwork
// and palette left out. The tape runs in a scratch folder, where its
// screenshots and saved objects land.
void print_size_per_minute(const char* name) {
  const std::string path = scratch_path("tape.kobj");
  Tape tape;
  std::string problem;
  if (!parse_tape(tape_text(name), tape, problem)) return;
  std::error_code error;
  const std::filesystem::path here = std::filesystem::current_path(error);
  const std::string folder = scratch_path("tape");
  std::filesystem::create_directory(folder, error);
  std::filesystem::current_path(folder, error);
  headless_reset();
  headless_set_data_folders({KOB_DATA_DIR});
  schedule_tape(tape);
  journal_record_to(path);
  journal_keep_after_clean_exit(true);
  watch_editor_for_journal();
  headless_run(editor_main);
  journal_power_on();
  std::filesystem::current_path(here, error);
  std::filesystem::remove_all(folder, error);
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const double bytes = static_cast<double>(in.tellg());
  const double minutes = static_cast<double>(headless_now_ns()) / 60e9;
  constexpr double start_up_files = 64000 + 768;
  std::printf("%-28s %7.0f bytes in %5.1f s: %6.0f bytes a minute beyond the start-up files\n",
              name, bytes, minutes * 60, (bytes - start_up_files) / minutes);
  std::remove(path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const char* tape : {"tools_build_object.tape", "files_save_new_open.tape",
                           "options_cancel.tape", "modes.tape", "startup_exit.tape"})
    print_size_per_minute(tape);
  return 0;
}
