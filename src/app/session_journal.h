// The journal of an editor session, as kob and kobtool start it: where it
// goes, what of the editor's state its notes follow, and the one line at
// start-up about a last session that ended without saving.
#pragma once

#include <string>

#include "app/command_line.h"

// Makes the journal note the editor's unsaved flag, counts and file name.
void watch_editor_for_journal();

// Starts kob's journal as chosen. With the default place, first prints
// the line about an unfinished last session and removes old journals.
// A journal that cannot be created is reported on standard error; the
// editor runs on without one.
void start_session_journal(const JournalChoice& choice);

// The start-up line for a last session that ended without saving ("" when
// there is nothing to say).
std::string unfinished_session_line(const std::string& folder);
