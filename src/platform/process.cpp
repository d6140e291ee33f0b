// The command processor and the end of the process, which ends the
// session journal too.
#include <cstdio>

#include "platform/backend.h"
#include "platform/journal/journal.h"
#include "platform/journal/journal_hooks.h"

void platform_start() { backend_start(); }

// A replay has the shell's result in the journal and runs nothing.
int run_command_shell() {
  std::fflush(stdout);
  journal_before_shell();
  return journal_shell(journal_replaying() ? 0 : backend_run_command_shell());
}

void platform_exit(int status) {
  std::fflush(stdout);
  journal_end(status);
  backend_exit(status);
}
