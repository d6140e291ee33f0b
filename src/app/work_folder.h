// Where kob works. As on the PC it was written for, the editor reads and
// writes its current folder; kob picks that folder before the editor and
// its session journal start, so that both only ever see base names in it.
#pragma once

#include "app/command_line.h"

// Enters the folder the editor is to work in and leaves in
// arguments.open_file the name to open there (a base name; empty to open
// nothing):
// - FILE named: FILE's folder, or the user's KOB folder with a copy of the
//   file when FILE's folder cannot be written (a different file of that
//   name already there is kept, and nothing is opened);
// - no FILE: the current folder, or the user's KOB folder when that is the
//   home folder itself or cannot be written.
// Says so in one line on standard output when it works elsewhere than the
// user asked. False, with a line on standard error, when FILE's folder
// cannot be entered.
bool enter_work_folder(EditorArguments& arguments);
