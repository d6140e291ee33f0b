// The rescue save: when the editor must end without asking (the window is
// closed, or the artwork vanished while the command shell ran), unsaved
// work goes to a fresh RESCUEnn.KOB in the current directory, or, when that
// cannot take it, in the user's KOB folder. It runs on the way out,
// possibly in text mode, so it draws nothing; the note that says where the
// object went is printed separately, after everything else.
#include "files/rescue.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "files/kob_folder.h"
#include "files/object_codec.h"
#include "files/object_file.h"
#include "platform/journal/journal.h"
#include "platform/platform.h"

// Their start values are set by rescue_power_on.
RescueResult rescue_result;
char rescue_file_name[file_name_size];
std::string rescue_path;

// Set by kob only, and kept across power-on.
static bool rescue_aside_allowed = false;

void rescue_into_kob_folder_too(bool allowed) { rescue_aside_allowed = allowed; }

void rescue_power_on() {
  rescue_result = RescueResult::none;
  std::memset(rescue_file_name, 0, sizeof rescue_file_name);
  rescue_path.clear();
}

constexpr int rescue_names = 100;  // RESCUE00.KOB .. RESCUE99.KOB

// Puts the first RESCUEnn.KOB that does not exist yet into name; false
// when all of them exist.
static bool first_free_rescue_name(char* name, size_t size) {
  for (int n = 0; n < rescue_names; n++) {
    std::snprintf(name, size, "RESCUE%02i.KOB", n);
    if (!file_exists(name)) return true;
  }
  return false;
}

// A successful rescue clears modified, so a second call (a close noticed
// while already closing) writes nothing more and the note still names the
// file.
static void rescue_here() {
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

// The first free RESCUEnn.KOB of folder, or "" when all are taken.
static std::string free_rescue_path(const std::string& folder) {
  for (int n = 0; n < rescue_names; n++) {
    char name[file_name_size];
    std::snprintf(name, sizeof name, "RESCUE%02i.KOB", n);
    const std::string path = folder + "/" + name;
    struct stat status;
    if (lstat(path.c_str(), &status) != 0) return path;
  }
  return "";
}

// The user's KOB folder lies outside what the session journal follows: the
// bytes are written there directly, and a replay never comes here.
static void rescue_aside() {
  const std::string folder = user_kob_folder();
  std::string problem;
  if (!make_user_kob_folder(folder, problem)) return;
  const std::string path = free_rescue_path(folder);
  if (path.empty()) return;
  static uint8_t bytes[max_object_file_size];
  if (encoded_object_size() > sizeof bytes) return;
  const size_t size = encode_object(bytes);
  if (!write_whole_file(path.c_str(), bytes, size)) return;
  rescue_path = path;
  rescue_result = RescueResult::written_aside;
  modified = 0;
}

void rescue_save() {
  rescue_here();
  if (modified && rescue_aside_allowed) rescue_aside();
}

bool rescue_failed() {
  return rescue_result == RescueResult::all_names_taken ||
         rescue_result == RescueResult::write_failed;
}

static_assert(max_object_file_size <= rescue_copy_capacity);

void editor_prepare_rescue(RescueCopy& copy) {
  copy.name[0] = '\0';
  copy.size = 0;
  if (!modified) return;
  if (!first_free_rescue_name(copy.name, sizeof copy.name)) {
    copy.name[0] = '\0';
    return;
  }
  copy.size = encode_object(copy.bytes);
}

// Nothing is lost while the session journal holds the changes.
static bool journal_holds_changes(char* note, size_t size, const char* not_written) {
  if (!journal_recording() || journal_path().empty()) return false;
  const char* journal = journal_path().c_str();
  std::snprintf(note, size,
                "Unsaved changes %s; the session journal %s holds them: "
                "'kobtool recover %s OUT.KOB' gets them back\n",
                not_written, journal, journal);
  return true;
}

void print_rescue_note() {
  char note[8192];
  switch (rescue_result) {
    case RescueResult::none: return;
    case RescueResult::written:
      std::snprintf(note, sizeof note, "Unsaved changes were saved to %s\n", rescue_file_name);
      break;
    case RescueResult::written_aside:
      std::snprintf(note, sizeof note,
                    "Unsaved changes were saved to %s (the current folder could not take them)\n",
                    rescue_path.c_str());
      break;
    case RescueResult::all_names_taken:
      if (journal_holds_changes(note, sizeof note,
                                "could not be written: RESCUE00.KOB to RESCUE99.KOB all exist"))
        break;
      std::snprintf(note, sizeof note,
                    "Unsaved changes were lost: RESCUE00.KOB to RESCUE99.KOB all exist\n");
      break;
    case RescueResult::write_failed: {
      char not_written[64];
      std::snprintf(not_written, sizeof not_written, "could not be written to %s",
                    rescue_file_name);
      if (journal_holds_changes(note, sizeof note, not_written)) break;
      std::snprintf(note, sizeof note, "Unsaved changes were lost: could not write %s\n",
                    rescue_file_name);
      break;
    }
  }
  console_print(note);
}
