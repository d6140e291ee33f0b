// Flags and names that the commands of every subsystem share.
#pragma once

#include <cstdint>

// The object has changed since it was last written or read in.
extern int32_t modified;

// Result flag of dialogs and picking loops: set when the right button ends
// a pick or CANCEL ends a box; every command that reads it clears it first.
extern int32_t dialog_cancelled;

// Set by Exit; the main loop returns once the command that set it is over.
extern int32_t quit_requested;

// The current object file name: up to 8 characters, ".KOB", terminator.
constexpr int file_name_size = 13;
extern char file_name[file_name_size];

// The flags clear, file_name "OBJECT.KOB", the pointer at home with no
// motion or button read yet (pointer_power_on).
void ui_power_on();
