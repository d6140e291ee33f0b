// The rescue save: when the editor must end without asking (the window is
// closed, or the artwork vanished while the command shell ran), unsaved
// work goes to a fresh RESCUEnn.KOB in the current directory. It runs on
// the way out, possibly in text mode, so it draws nothing; the note that
// says where the object went is printed separately, after everything else.
#include "files/rescue.h"

#include <cstdio>

#include "app/editor_state.h"
#include "files/object_file.h"
#include "platform/platform.h"

enum class RescueOutcome { none, written, all_names_taken, write_failed };

static RescueOutcome rescue_outcome = RescueOutcome::none;
static char rescue_name[file_name_size];  // the name written or attempted

constexpr int rescue_names = 100;  // RESCUE00.KOB .. RESCUE99.KOB

void rescue_save() {
  if (!modified || rescue_outcome == RescueOutcome::written) return;
  rescue_outcome = RescueOutcome::all_names_taken;
  for (int n = 0; n < rescue_names; n++) {
    std::snprintf(rescue_name, sizeof rescue_name, "RESCUE%02i.KOB", n);
    if (file_exists(rescue_name)) continue;
    if (write_object_file(rescue_name)) {
      rescue_outcome = RescueOutcome::written;
      modified = 0;
    } else {
      rescue_outcome = RescueOutcome::write_failed;
    }
    return;
  }
}

void print_rescue_note() {
  char note[96];
  switch (rescue_outcome) {
    case RescueOutcome::none:
      return;
    case RescueOutcome::written:
      std::snprintf(note, sizeof note, "Unsaved changes were saved to %s\n", rescue_name);
      break;
    case RescueOutcome::all_names_taken:
      std::snprintf(note, sizeof note,
                    "Unsaved changes were lost: RESCUE00.KOB to RESCUE99.KOB all exist\n");
      break;
    case RescueOutcome::write_failed:
      std::snprintf(note, sizeof note, "Unsaved changes were lost: could not write %s\n", rescue_name);
      break;
  }
  console_print(note);
}
