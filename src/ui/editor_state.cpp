// Flags and names that the commands of every subsystem share.
#include "ui/editor_state.h"

#include <cstring>

#include "ui/pointer.h"

// Their start values are set by ui_power_on.
int32_t modified;
int32_t dialog_cancelled;
int32_t quit_requested;
char file_name[file_name_size];

void ui_power_on() {
  modified = 0;
  dialog_cancelled = 0;
  quit_requested = 0;
  std::memset(file_name, 0, sizeof file_name);
  std::strcpy(file_name, "OBJECT.KOB");
  pointer_power_on();
}
