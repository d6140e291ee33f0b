// The rescue of a crash, for a session whose journal failed. Normally a
// session that dies is brought back from its journal; once writing the
// journal has failed nothing would bring back the work after that, so the
// machine then keeps, refreshed at every pause, a copy of what the rescue
// save would write (as the browser machine does for a page being left),
// and a crash or a signal the editor does not handle otherwise writes it
// before the process dies by that signal.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>

#include "platform/backend.h"
#include "platform/journal/journal.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_machine.h"

namespace {

// The ends that come without warning but can still be caught.
constexpr int fatal_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT, SIGPIPE};

constexpr int64_t refresh_interval_ns = 1'000'000'000 / 70;

// Two copies: the handler reads the one last made whole while the next is
// made in the other.
RescueCopy copies[2];
volatile sig_atomic_t whole_copy = -1;  // which copy is whole, -1 none
bool handlers_installed = false;
int64_t last_refresh_ns = 0;
alignas(16) char signal_stack[64 * 1024];  // for a crash by stack overflow

void write_text(const char* text) {
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text, std::strlen(text));
}

// Only calls that are safe in a signal handler.
void rescue_and_die(int signal_number) {
  const int which = whole_copy;
  if (which >= 0) {
    const RescueCopy& copy = copies[which];
    const int descriptor = open(copy.name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    bool saved = descriptor >= 0;
    for (size_t done = 0; saved && done < copy.size;) {
      const ssize_t n = write(descriptor, copy.bytes + done, copy.size - done);
      saved = n > 0;
      if (saved) done += static_cast<size_t>(n);
    }
    if (descriptor >= 0) saved = fsync(descriptor) == 0 && close(descriptor) == 0 && saved;
    write_text(saved ? "kob: unsaved changes were saved to " : "kob: could not save changes to ");
    write_text(copy.name);
    write_text("\n");
  }
  signal(signal_number, SIG_DFL);
  raise(signal_number);
}

void install_handlers() {
  stack_t stack{};
  stack.ss_sp = signal_stack;
  stack.ss_size = sizeof signal_stack;
  sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_handler = rescue_and_die;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_ONSTACK | SA_RESETHAND;
  for (int signal_number : fatal_signals) sigaction(signal_number, &action, nullptr);
  handlers_installed = true;
}

}  // namespace

void keep_rescue_copy_if_journal_failed() {
  if (!journal_failed()) return;
  const int64_t now = backend_clock_ns();
  if (handlers_installed && now - last_refresh_ns < refresh_interval_ns) return;
  last_refresh_ns = now;
  if (!handlers_installed) install_handlers();
  const int next = whole_copy == 0 ? 1 : 0;
  editor_prepare_rescue(copies[next]);
  whole_copy = copies[next].size > 0 && copies[next].name[0] != '\0' ? next : -1;
}
