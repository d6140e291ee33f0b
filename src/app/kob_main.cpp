// The editor's entry point on the real machine: its command line, then the
// folder it works in, the machine, the session's journal and the editor,
// which finds what else it needs in the current directory and its own data
// folder. Help, version and usage errors need no window, so the machine
// starts only when the editor is to run. In the browser the page has made
// its stored folder the current one and keeps its own rescue copy, so the
// working folder and the user's KOB folder are the desktop's alone (and
// stay out of the page's kob.wasm).
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/session_journal.h"
#include "app/work_folder.h"
#include "files/rescue.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  ParsedCommandLine command_line = parse_command_line(argc, argv);
  if (command_line.request == CommandLineRequest::run) {
    if (platform_has_user_folders()) {
      if (!enter_work_folder(command_line.arguments)) return 2;
      rescue_into_kob_folder_too(true);
    }
    platform_start();
    start_session_journal(command_line.journal, journalled_arguments(argc, argv, command_line));
  }
  editor_entry(command_line);
}
