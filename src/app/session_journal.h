// The journal of an editor session, as kob and kobtool start it: where it
// goes, what of the editor's state its notes follow, and the one line at
// start-up about a last session that ended without saving.
#pragma once

#include <string>
#include <vector>

#include "app/command_line.h"

// Makes the journal note the editor's unsaved flag, counts and file name.
void watch_editor_for_journal();

// Starts kob's journal as chosen (by default only on a machine that keeps
// them), noting arguments (kob's command line
// after its name) for the replay. With the default place, first prints
// the line about an unfinished last session and removes old journals.
// A journal that cannot be created is reported on standard error; the
// editor runs on without one.
void start_session_journal(const JournalChoice& choice, const std::vector<std::string>& arguments);

// Journals the run to path as kob --record journals a session, arguments
// (kob's command line after its name) noted for the replay, the file kept
// after a clean exit too; false when it cannot be created.
bool record_session_journal(const std::string& path, const std::vector<std::string>& arguments);

// The editor's entry point with arguments, kob's command line after its
// name, as kob runs it.
[[noreturn]] void editor_entry_with(const std::vector<std::string>& arguments);

// kob's command line after its name as the journal notes it for a replay:
// the file named stands as the editor works with it, its base name in the
// working folder (enter_work_folder), or is left out when nothing is
// opened. A replay so never reads or writes outside its own folder.
std::vector<std::string> journalled_arguments(int argc, const char* const* argv,
                                              const ParsedCommandLine& parsed);

// The editor's entry point with the command line of the session being
// replayed, as kob ran it; for headless_run().
[[noreturn]] void replay_session_entry();
