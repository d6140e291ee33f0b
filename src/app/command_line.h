// The editor's command line: what it asks for, how kob journals the
// session, and the entry point that answers --help and --version or
// starts the editor with the rest.
#pragma once

#include <string>

// What the editor is started with, beyond its defaults.
struct EditorArguments {
  std::string open_file;  // opened right after start-up as Open would; empty: none
};

// What follows the last "/" of path (all of it when there is none).
std::string file_base_name(const std::string& path);

// How kob journals the session. The editor itself never looks at this:
// kob starts the journal before the editor runs.
struct JournalChoice {
  bool off = false;   // --no-journal
  std::string path;   // --journal or --record: this file, not the sessions folder
  bool keep = false;  // --record: keep the file after a clean exit too
};

enum class CommandLineRequest { run, help, version, usage_error };

struct ParsedCommandLine {
  CommandLineRequest request = CommandLineRequest::run;
  EditorArguments arguments;   // for run
  JournalChoice journal;       // for run
  int open_file_argument = 0;  // for run: the index in argv of the file named, 0 for none
  std::string problem;         // for usage_error: one line saying what is wrong
};

// Reads argv[1] .. argv[argc - 1]; argv[0] is the program's name.
ParsedCommandLine parse_command_line(int argc, const char* const* argv);

// The editor's entry point on every machine, with its parsed command
// line: prints the help or the version (status 0) or a usage error with a
// hint (status 2) without touching the machine, else runs the editor.
// Ends with platform_exit.
[[noreturn]] void editor_entry(const ParsedCommandLine& command_line);
