// The DOS command on the desktop: the user's own command interpreter runs
// in the terminal the editor was started from, with the window hidden, and
// the editor carries on when it exits. The interpreter is started from a
// fixed argument list, never through a command string. An editor started
// without a terminal (from a desktop menu) has nowhere to run it: it says so
// in a message box where its window was and carries on as after the shell.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/backend.h"
#include "platform/sdl/sdl_machine.h"

extern char** environ;

// $SHELL, else the system's shell.
static const char* command_interpreter() {
  const char* shell = std::getenv("SHELL");
  if (shell == nullptr || shell[0] == '\0') shell = "/bin/sh";
  return shell;
}

constexpr const char* no_terminal_note =
    "KOB was not started from a terminal, so the command shell has none to run in.\n"
    "Start KOB from a terminal to use it. The editor carries on.";

int backend_run_command_shell() {
  enter_text_mode();
  pump_events();
  if (isatty(STDIN_FILENO) == 0) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "KOB", no_terminal_note, nullptr);
    pump_events();
    return -1;
  }
  std::fputs("Type exit to return to the editor.\n", stdout);
  std::fflush(stdout);

  // Ctrl+C in the terminal now belongs to the interpreter and what it runs,
  // not to the editor waiting for it; the interpreter starts with the usual
  // signal actions, as a shell started from the terminal would.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction old_interrupt {};
  struct sigaction old_quit {};
  sigaction(SIGINT, &ignore, &old_interrupt);
  sigaction(SIGQUIT, &ignore, &old_quit);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGQUIT);
  sigaddset(&defaults, SIGTERM);
  sigaddset(&defaults, SIGHUP);
  sigaddset(&defaults, SIGXFSZ);
  sigset_t no_mask;
  sigemptyset(&no_mask);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &no_mask);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  const char* shell = command_interpreter();
  char* arguments[] = {const_cast<char*>(shell), nullptr};
  pid_t child = 0;
  int status = -1;
  if (posix_spawnp(&child, shell, nullptr, &attributes, arguments, environ) == 0) {
    int wait_status = 0;
    pid_t waited;
    do {
      waited = waitpid(child, &wait_status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited == child && WIFEXITED(wait_status)) {
      status = WEXITSTATUS(wait_status);
    } else if (waited == child && WIFSIGNALED(wait_status)) {
      status = 128 + WTERMSIG(wait_status);
    }
  }
  posix_spawnattr_destroy(&attributes);

  sigaction(SIGINT, &old_interrupt, nullptr);
  sigaction(SIGQUIT, &old_quit, nullptr);
  return status;
}
