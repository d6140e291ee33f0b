// The rescue save: when the editor must end without asking (the window is
// closed, or the artwork vanished while the command shell ran), unsaved
// work goes to a fresh RESCUEnn.KOB in the current directory. It runs on
// the way out, possibly in text mode, so it draws nothing; the note that
// says where the object went is printed separately, after everything else.
#include "files/rescue.h"

#include <cstdio>
#include <cstring>

#include "files/object_codec.h"
#include "files/object_file.h"
#include "platform/platform.h"

// Their start values are set by rescue_power_on.
RescueResult rescue_result;
char rescue_file_name[file_name_size];

void rescue_power_on() {
  rescue_result = RescueResult::none;
  std::memset(rescue_file_name, 0, sizeof rescue_file_name);
}

constexpr int rescue_names = 100;  // RESCUE00.KOB .. RESCUE99.KOB

// Puts the first RESCUEnn.KOB that does not exist yet into name; false
// when all of them exist.
static bool first_free_rescue_name(char *name, size_t size) {
  for (int n = 0; n < rescue_names; n++) {
    std::snprintf(name, size, "RESCUE%02i.KOB", n);
    if (!file_exists(name)) return true;
  }
  return false;
}

// A successful rescue clears modified, so a second call (a close noticed
// while already closing) writes nothing more and the note still names the
// file.
void rescue_save() {
  if (!modified) return;
  if (!first_free_rescue_name(rescue_file_name, sizeof rescue_file_name)) {
    rescue_result = RescueResult::all_names_taken;
    return;
  }
  if (write_object_file(rescue_file_name)) {
    rescue_result = RescueResult::written;
    modified = 0;
  } else {
    rescue_result = RescueResult::write_failed;
  }
}

static_assert(max_object_file_size <= rescue_copy_capacity);

void editor_prepare_rescue(RescueCopy &copy) {
  copy.name[0] = '\0';
  copy.size = 0;
  if (!modified) return;
  if (!first_free_rescue_name(copy.name, sizeof copy.name)) {
    copy.name[0] = '\0';
    return;
  }
  copy.size = encode_object(copy.bytes);
}

void print_rescue_note() {
  char note[96];
  switch (rescue_result) {
    case RescueResult::none: return;
    case RescueResult::written:
      std::snprintf(note, sizeof note, "Unsaved changes were saved to %s\n", rescue_file_name);
      break;
    case RescueResult::all_names_taken:
      std::snprintf(note, sizeof note,
                    "Unsaved changes were lost: RESCUE00.KOB to RESCUE99.KOB all exist\n");
      break;
    case RescueResult::write_failed:
      std::snprintf(note, sizeof note, "Unsaved changes were lost: could not write %s\n",
                    rescue_file_name);
      break;
  }
  console_print(note);
}
