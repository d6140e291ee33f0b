// How long the virtual machine takes to parse, schedule and deliver a tape
// of a million steps (waits, motion, buttons and keys in turn, and one
// long typed line), read by a program that polls like a tracking pass.
// Replay must stay linear in the tape's length: the time per step should
// not grow with the step count.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/headless/headless.h"
#include "platform/headless/tape.h"
#include "platform/platform.h"

namespace {

std::string make_tape(int64_t steps) {
  std::string text;
  text.reserve(static_cast<size_t>(steps) * 10);
  static const char* const cycle[] = {"wait 1\n",  "move 3 -2\n",    "press left\n",
                                      "key 'x'\n", "release left\n", "to 100 50\n"};
  for (int64_t i = 0; i < steps; ++i) text += cycle[i % 6];
  // One typed line of 160,000 keys, all due at the same instant.
  text += "type " + std::string(160'000, 'k') + "\n";
  return text;
}

int16_t probe_x = 0;
int16_t probe_y = 0;

// Reads everything each frame until the watchdog ends the run.
void polling_program() {
  for (;;) {
    mouse_read_buttons();
    const MouseMotion motion = mouse_read_motion();
    probe_x = static_cast<int16_t>(probe_x + motion.dx / 2);
    probe_y = static_cast<int16_t>(probe_y + motion.dy / 2);
    while (key_pressed()) read_key();
    wait_retrace();
  }
}

void ReplayTape(benchmark::State& state) {
  const std::string text = make_tape(state.range(0));
  for (auto _ : state) {
    Tape tape;
    std::string problem;
    if (!parse_tape(text, tape, problem)) state.SkipWithError(problem.c_str());
    headless_reset();
    headless_set_watchdog_ns(0);
    headless_set_pointer_probe(&probe_x, &probe_y);
    schedule_tape(tape);
    const HeadlessRun run = headless_run(polling_program);
    benchmark::DoNotOptimize(run);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ReplayTape)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
