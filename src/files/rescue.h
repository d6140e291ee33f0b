// Keeping unsaved work when the editor has to end without asking: the
// object goes to the first free RESCUE00.KOB .. RESCUE99.KOB.
#pragma once

#include "ui/editor_state.h"

enum class RescueResult {
  none,             // nothing needed saving, or no rescue ran
  written,          // the object is in rescue_file_name
  all_names_taken,  // RESCUE00.KOB .. RESCUE99.KOB all exist; nothing written
  write_failed,     // writing rescue_file_name failed; nothing written
};

// What the last rescue save did.
extern RescueResult rescue_result;

// The name the rescue save wrote or tried to write; empty before any.
extern char rescue_file_name[file_name_size];

// No rescue made and no name, as the editor starts (files_power_on).
void rescue_power_on();

// When modified is set, writes the object (atomically, never over an
// existing file) and remembers the name it used. Draws nothing.
void rescue_save();

// Prints the line saying where the rescue went, if one was needed.
void print_rescue_note();
