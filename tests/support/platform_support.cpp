// Platform helpers for tests.
#include "support/platform_support.h"

namespace {

// headless_run takes a plain procedure; the body waits here for it.
const std::function<void()>* running_body = nullptr;

void run_body() { (*running_body)(); }

}  // namespace

HeadlessRun run_on_machine(const std::function<void()>& body) {
  running_body = &body;
  const HeadlessRun run = headless_run(run_body);
  running_body = nullptr;
  return run;
}
