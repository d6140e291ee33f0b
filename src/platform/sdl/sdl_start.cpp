// Starting and ending the real machine: SDL and its hints, Ctrl+C in the
// terminal, closing the window, the process exit, the console in text mode
// and where the editor's own data files are.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"
#include "platform/journal/journal_hooks.h"
#include "platform/sdl/sdl_machine.h"

namespace {

struct StartState {
  bool machine_started = false;
  // Set by the Ctrl+C handler; the next poll or sleep notices it.
  volatile sig_atomic_t interrupt_seen = 0;
  // The window's close button was used.
  bool close_seen = false;
  // The editor's close is running; later requests are ignored.
  bool closing = false;
  // The folder holding the running executable, then ../share/kob beside
  // it, as backend_data_folders() last found them.
  char executable_folder[PATH_MAX] = {};
  char installed_folder[PATH_MAX + 16] = {};
  const char* data_folders[2] = {};
};

StartState start;

}  // namespace

static void on_interrupt(int) { start.interrupt_seen = 1; }

static void install_interrupt_handler() {
  struct sigaction action {};
  action.sa_handler = on_interrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);  // the terminal closed
  // A file grown past the user's size limit fails its write, as a full
  // disk does, instead of ending the editor with its work.
  signal(SIGXFSZ, SIG_IGN);
}

// Without a desktop SDL falls back to drawing nowhere (its offscreen or
// dummy video), and the editor would run unseen until killed. Those count
// only when the user asked for them by name.
static bool on_a_desktop() {
  if (SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr) return true;
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "offscreen") != 0 &&
         std::strcmp(driver, "dummy") != 0;
}

void backend_start() {
  if (start.machine_started) return;
  start.machine_started = true;
  // Ctrl+C is the editor's own business (it saves what would be lost).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Presenting never waits for the display's refresh: the editor paces
  // itself at 70 frames a second.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  // Motion arrives unscaled; the mouse code scales it to the picture.
  SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_SCALING, "0");
  // The click that brings the window forward also captures the mouse.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_APP_NAME, "KOB");
  int started = 0;
  {
    // SDL tries one desktop after another; the libraries of those that are
    // not there complain on standard error. SDL's own reason is enough.
    const QuietStderr quiet;
    started = SDL_Init(SDL_INIT_VIDEO);
  }
  if (started != 0) {
    std::fprintf(stderr, "kob: cannot open a window: %s\n", SDL_GetError());
    std::exit(1);
  }
  if (!on_a_desktop()) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || display[0] == '\0') {
      std::fputs("kob: cannot open a window: DISPLAY is not set\n", stderr);
    } else {
      std::fprintf(stderr, "kob: cannot open a window on display %s\n", display);
    }
    std::fputs("kob: the editor needs a graphical session (a desktop, or ssh -X)\n", stderr);
    SDL_Quit();
    std::exit(1);
  }
  if (!open_window() || !open_display()) {
    std::fprintf(stderr, "kob: cannot open a window: %s\n", SDL_GetError());
    std::exit(1);
  }
  install_interrupt_handler();
  open_audio();
}

QuietStderr::QuietStderr() {
  std::fflush(stderr);
  saved_ = dup(STDERR_FILENO);
  const int null_device = open("/dev/null", O_WRONLY);
  if (saved_ >= 0 && null_device >= 0) dup2(null_device, STDERR_FILENO);
  if (null_device >= 0) close(null_device);
}

QuietStderr::~QuietStderr() {
  if (saved_ < 0) return;
  dup2(saved_, STDERR_FILENO);
  close(saved_);
}

void request_close() { start.close_seen = true; }

void notice_close_request() {
  if (start.closing || (!start.close_seen && !start.interrupt_seen)) return;
  start.closing = true;
  release_mouse();
  journal_close_requested();
  editor_close_requested();
}

void backend_console_output(const char* text) {
  std::fputs(text, stdout);
  std::fflush(stdout);
}

[[noreturn]] void backend_exit(int status) {
  std::fflush(stdout);
  if (start.machine_started) {
    close_audio();
    close_display();
    close_window();
    SDL_Quit();
  }
  std::exit(status);
}

bool backend_keeps_session_journals() { return true; }

bool backend_has_user_folders() { return true; }

const char* const* backend_data_folders(int& count) {
  count = 0;
  char path[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return start.data_folders;
  path[length] = '\0';
  char* slash = std::strrchr(path, '/');
  if (slash == nullptr) return start.data_folders;
  *slash = '\0';
  std::snprintf(start.executable_folder, sizeof start.executable_folder, "%s",
                path[0] ? path : "/");
  std::snprintf(start.installed_folder, sizeof start.installed_folder, "%s/../share/kob", path);
  start.data_folders[0] = start.executable_folder;
  start.data_folders[1] = start.installed_folder;
  count = 2;
  return start.data_folders;
}
