// The command processor and the end of the process.
#include <cstdio>

#include "platform/backend.h"

void platform_start() { backend_start(); }

int run_command_shell() {
  std::fflush(stdout);
  return backend_run_command_shell();
}

void platform_exit(int status) {
  std::fflush(stdout);
  backend_exit(status);
}
