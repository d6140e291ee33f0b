// Flags and names that the commands of every subsystem share.
#include "ui/editor_state.h"

int32_t modified = 0;
int32_t dialog_cancelled = 0;
int32_t quit_requested = 0;
char file_name[file_name_size] = "OBJECT.KOB";
