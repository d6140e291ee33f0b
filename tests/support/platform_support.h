// Platform helpers for tests: running a piece of test code as the program
// of the virtual machine (the files it writes are read back with
// support/scratch_files.h).
#pragma once

#include <cstdint>
#include <functional>

#include "platform/headless/headless.h"

// Runs body as the machine's program (headless_run), so that
// platform_exit() and the watchdog unwind out of it.
HeadlessRun run_on_machine(const std::function<void()>& body);

// Frame boundary k as the clock sees it, for readable expectations.
constexpr int64_t frames_ns(int64_t k) { return frame_boundary_ns(k); }
constexpr int64_t ms_ns(int64_t ms) { return ms * 1'000'000; }
