// Keeping unsaved work when the editor has to end without asking: the
// object goes to the first free RESCUE00.KOB .. RESCUE99.KOB of the
// current folder, else (for kob) of the user's KOB folder.
#pragma once

#include <string>

#include "ui/editor_state.h"

enum class RescueResult {
  none,             // nothing needed saving, or no rescue ran
  written,          // the object is in rescue_file_name
  written_aside,    // the object is in rescue_path, in the user's KOB folder
  all_names_taken,  // RESCUE00.KOB .. RESCUE99.KOB all exist; nothing written
  write_failed,     // writing rescue_file_name failed; nothing written
};

// What the last rescue save did.
extern RescueResult rescue_result;

// The name the rescue save wrote or tried to write; empty before any.
extern char rescue_file_name[file_name_size];

// Where the object went when the current folder could not take it.
extern std::string rescue_path;

// Whether a rescue that the current folder cannot take goes to the user's
// KOB folder (kob sets it; a replay or a test writes only where it runs).
// Power-on leaves it as it is.
void rescue_into_kob_folder_too(bool allowed);

// No rescue made and no name, as the editor starts (files_power_on).
void rescue_power_on();

// When modified is set, writes the object (atomically, never over an
// existing file) and remembers the name it used. Draws nothing.
void rescue_save();

// Prints the line saying where the rescue went, if one was needed; when it
// went nowhere, that the session journal (if one is recorded) holds the
// changes and how to get them back.
void print_rescue_note();

// Whether unsaved changes needed a rescue and none could be written.
bool rescue_failed();
