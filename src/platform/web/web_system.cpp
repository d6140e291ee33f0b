// The rest of the browser machine: its start, the text console, the DOS
// command (a browser has no command shell), where the artwork lies, and
// the end.
#include <emscripten.h>

#include <cstdio>

#include "platform/backend.h"
#include "platform/web/web_page.h"

// The page sets itself up before the editor starts, and its events arrive
// while the editor sleeps: nothing is left to do at the start or in a poll.
void backend_start() {}

void backend_poll_events() {}

void backend_console_output(const char* text) { web_page_console(text); }

// The editor carries on as after a shell the user left at once.
int backend_run_command_shell() {
  web_page_no_shell();
  return 0;
}

// The page preloads the artwork and palette into this folder.
static const char* const data_folders[] = {"/data"};

const char* const* backend_data_folders(int& count) {
  count = 1;
  return data_folders;
}

// The page's file system outside its stored folder is gone with the page.
bool backend_keeps_session_journals() { return false; }

bool backend_has_user_folders() { return false; }

[[noreturn]] void backend_exit(int status) {
  std::fflush(stdout);
  web_page_exited(status);
  emscripten_force_exit(status);
  __builtin_unreachable();
}
