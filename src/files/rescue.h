// Keeping unsaved work when the editor has to end without asking: the
// object goes to the first free RESCUE00.KOB .. RESCUE99.KOB.
#pragma once

// When modified is set, writes the object (atomically, never over an
// existing file) and remembers the name it used.
void rescue_save();

// Prints the line saying where the rescue went, if one was written.
void print_rescue_note();
