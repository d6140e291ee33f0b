// The editor's entry point on the real machine: its command line, then the
// machine, the session's journal and the editor, which finds what else it
// needs in the current directory and its own data folder. Help, version
// and usage errors need no window, so the machine starts only when the
// editor is to run.
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/session_journal.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  const ParsedCommandLine command_line = parse_command_line(argc, argv);
  if (command_line.request == CommandLineRequest::run) {
    platform_start();
    start_session_journal(command_line.journal, std::vector<std::string>(argv + 1, argv + argc));
  }
  editor_entry(command_line);
}
