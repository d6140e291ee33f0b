// The rescue save on the way out: where unsaved work goes, and the note
// that says so.
#include "files/rescue.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "files/kob_folder.h"
#include "platform/headless/headless.h"
#include "platform/journal/journal.h"
#include "platform/platform.h"
#include "support/files_support.h"
#include "ui/editor_state.h"

namespace {

using namespace files_test;

using RescueTest = FilesTest;

// The content of the files that occupy a rescue name. It is no object file, so a rescue that wrote
// over one of them shows when the bytes are read back.
const Bytes kept = {'k', 'e', 'e', 'p'};

TEST_F(RescueTest, UnsavedWorkGoesToTheFirstFreeRescueName) {
  // What the folder is like before the rescue. no_room leaves it empty and makes the write fail
  // instead, through a file size limit of 0 bytes.
  enum class Before { nothing, first_taken, all_taken, no_room };
  struct Case {
    const char* what;
    int32_t modified;
    Before before;
    const char* written;  // the new file, or nullptr
    const char* note;
  };
  const Case cases[] = {
      {"nothing unsaved", 0, Before::nothing, nullptr, ""},
      {"an empty folder", 1, Before::nothing, "RESCUE00.KOB",
       "Unsaved changes were saved to RESCUE00.KOB\n"},
      {"RESCUE00.KOB taken", 1, Before::first_taken, "RESCUE01.KOB",
       "Unsaved changes were saved to RESCUE01.KOB\n"},
      {"every name taken", 1, Before::all_taken, nullptr,
       "Unsaved changes were lost: RESCUE00.KOB to RESCUE99.KOB all exist\n"},
      {"no room to write", 1, Before::no_room, nullptr,
       "Unsaved changes were lost: could not write RESCUE00.KOB\n"},
  };
  // Built from the same records that set_object gets below, so the two lists must change together.
  // The file is 62 bytes: 5 of header, 4 + 3 * 12 for the vertices and 4 + 13 for the polygon.
  const Bytes object = object_file({{65536, 0, -65536}, {0, 0, 0}, {7, 8, 9}}, {{0, 1, 2, 33}});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& name : folder_entries()) std::filesystem::remove_all(name);
    if (c.before == Before::first_taken) write_bytes("RESCUE00.KOB", kept);
    if (c.before == Before::all_taken) {
      for (int n = 0; n < 100; n++) {
        char name[16];
        std::snprintf(name, sizeof name, "RESCUE%02d.KOB", n);
        write_bytes(name, kept);
      }
    }
    // Listed after the occupying files are made, so that the comparison at the end sees only what
    // the rescue did.
    const std::vector<std::string> entries_before = folder_entries();
    headless_reset();  // text mode, an empty console record
    // The result is global and outlives a case, so each case starts from none and not from what
    // the one before left.
    rescue_result = RescueResult::none;
    set_object({{65536, 0, -65536}, {0, 0, 0}, {7, 8, 9}}, {{0, 1, 2, 33}});
    modified = c.modified;

    // The limit is on for the rescue alone; left on, it would also stop write_bytes from preparing
    // a later case.
    if (c.before == Before::no_room) limit_file_size(0);
    rescue_save();
    lift_file_size_limit();
    print_rescue_note();

    EXPECT_EQ(headless_console_output(), c.note);
    std::vector<std::string> expected_entries = entries_before;
    if (c.written) {
      // The lists are compared in order, so the new name is sorted into its place among those
      // already there.
      expected_entries.push_back(c.written);
      std::sort(expected_entries.begin(), expected_entries.end());
      EXPECT_EQ(read_bytes(c.written), object);
      EXPECT_EQ(modified, 0) << "the object is in a file now";
    } else {
      // Two kinds of case come here: with nothing unsaved the flag stays 0, and after a failed
      // rescue it stays 1, since the changes are still in no file.
      EXPECT_EQ(modified, c.modified);
    }
    EXPECT_EQ(folder_entries(), expected_entries) << "nothing else is written or removed";
    // The list of names would look the same had the taken file been overwritten, so its bytes are
    // compared too.
    if (c.before == Before::first_taken) {
      EXPECT_EQ(read_bytes("RESCUE00.KOB"), kept);
    }
  }
}

TEST_F(RescueTest, DrawsNothingAndRunsOnlyOnce) {
  set_object({{1, 2, 3}}, {});
  modified = 1;
  Bytes before(display_memory, display_memory + display_size);
  rescue_save();
  // The first call has written RESCUE00.KOB and cleared modified. Writing again would take
  // RESCUE01.KOB and show in the folder list, and the result must still be written, not fall back
  // to none.
  rescue_save();  // a second close noticed on the way out
  EXPECT_EQ(Bytes(display_memory, display_memory + display_size), before);
  EXPECT_EQ(folder_entries(), std::vector<std::string>{"RESCUE00.KOB"});
  EXPECT_EQ(rescue_result, RescueResult::written);
  EXPECT_STREQ(rescue_file_name, "RESCUE00.KOB");
}

// What the page keeps for its leave handler must be what the rescue save
// would then write, under the name it would use, and must leave the
// folder, the screen and the modified flag alone.
TEST_F(RescueTest, PreparedCopyIsWhatTheRescueWouldWrite) {
  const Bytes object = object_file({{65536, 0, -65536}, {0, 0, 0}, {7, 8, 9}}, {{0, 1, 2, 33}});
  set_object({{65536, 0, -65536}, {0, 0, 0}, {7, 8, 9}}, {{0, 1, 2, 33}});
  static RescueCopy copy;
  // Filled with a nonzero pattern so that the size of 0 and the empty name expected below can only
  // come from the call itself.
  std::memset(&copy, 0x55, sizeof copy);

  modified = 0;
  editor_prepare_rescue(copy);
  EXPECT_EQ(copy.size, 0u) << "nothing unsaved";
  EXPECT_STREQ(copy.name, "");

  modified = 1;
  // With the first name taken, the copy has to carry RESCUE01.KOB, which shows that preparing
  // looks for a free name as the rescue does.
  write_bytes("RESCUE00.KOB", kept);
  const std::vector<std::string> entries_before = folder_entries();
  const Bytes screen_before(display_memory, display_memory + display_size);
  editor_prepare_rescue(copy);
  EXPECT_STREQ(copy.name, "RESCUE01.KOB");
  EXPECT_EQ(Bytes(copy.bytes, copy.bytes + copy.size), object);
  EXPECT_EQ(modified, 1);
  EXPECT_EQ(folder_entries(), entries_before);
  EXPECT_EQ(Bytes(display_memory, display_memory + display_size), screen_before);

  // Starts at 1 because RESCUE00.KOB is already there. The copy still holds the object and name of
  // the call before, so the last call has to empty both.
  for (int n = 1; n < 100; n++) {
    char name[16];
    std::snprintf(name, sizeof name, "RESCUE%02d.KOB", n);
    write_bytes(name, kept);
  }
  editor_prepare_rescue(copy);
  EXPECT_EQ(copy.size, 0u) << "no name left to write under";
  EXPECT_STREQ(copy.name, "");
}

void take_every_rescue_name() {
  for (int n = 0; n < 100; n++) {
    char name[16];
    std::snprintf(name, sizeof name, "RESCUE%02d.KOB", n);
    write_bytes(name, kept);
  }
}

// kob's rescue: what the current folder cannot take goes to the user's
// KOB folder, outside what the session journal follows; what nothing can
// take is in the session journal, and the note says how to get it back.
TEST_F(RescueTest, WhatTheFolderCannotTakeGoesToTheKobFolderOrStaysInTheJournal) {
  const Bytes object = object_file({{65536, 0, -65536}}, {});
  // setenv can invalidate the pointer getenv returned, so the text is copied first. Afterwards the
  // pointer serves only to tell an unset HOME from an empty one.
  const char* saved_home = std::getenv("HOME");
  const std::string old_home = saved_home ? saved_home : "";
  // This home lies inside the test's own folder, so its name is part of entries_before, while what
  // is made below it is not listed.
  const std::string home = std::filesystem::absolute("home").string();
  std::filesystem::create_directory(home);
  setenv("HOME", home.c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
  take_every_rescue_name();
  const std::vector<std::string> entries_before = folder_entries();

  struct Case {
    const char* what;
    bool aside;       // kob's rescue
    bool journal;     // a session journal is recorded
    bool kob_folder;  // the KOB folder can be made
    std::string note;
    bool rescued;
  };
  const std::string journal = std::filesystem::absolute("session.kobj").string();
  const Case cases[] = {
      {"the KOB folder takes it", true, true, true,
       "Unsaved changes were saved to " + home +
           "/KOB/RESCUE00.KOB (the current folder could not take them)\n",
       true},
      {"nowhere, and a journal", true, true, false,
       "Unsaved changes could not be written: RESCUE00.KOB to RESCUE99.KOB all exist; the "
       "session journal " +
           journal + " holds them: 'kobtool recover " + journal + " OUT.KOB' gets them back\n",
       false},
      {"nowhere, and no journal", true, false, false,
       "Unsaved changes were lost: RESCUE00.KOB to RESCUE99.KOB all exist\n", false},
      {"a replay or a test: only the current folder", false, false, true,
       "Unsaved changes were lost: RESCUE00.KOB to RESCUE99.KOB all exist\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears either kind of leftover: the folder a rescue made or the plain file that stood in its
    // place.
    std::filesystem::remove_all(home + "/KOB");
    std::filesystem::remove(journal);
    if (!c.kob_folder) write_bytes(home + "/KOB", kept);  // a file where the folder would be
    headless_reset();
    rescue_power_on();
    if (c.journal) {
      ASSERT_TRUE(journal_record_to(journal));
    }
    rescue_into_kob_folder_too(c.aside);
    set_object({{65536, 0, -65536}}, {});
    modified = 1;

    rescue_save();
    // Printed while the journal is still being recorded, because the note has to name its path.
    print_rescue_note();
    rescue_into_kob_folder_too(false);
    journal_power_on();

    EXPECT_EQ(headless_console_output(), c.note);
    // A rescue counts as failed even when the journal holds the work: what matters is whether an
    // object file was written.
    EXPECT_EQ(rescue_failed(), !c.rescued);
    EXPECT_EQ(modified, c.rescued ? 0 : 1);
    if (c.rescued) {
      EXPECT_EQ(read_bytes(home + "/KOB/RESCUE00.KOB"), object);
    } else if (c.kob_folder) {
      // Only the last case gets here. The KOB folder could be made, but without kob's rescue it
      // must not even be created.
      EXPECT_FALSE(std::filesystem::exists(home + "/KOB"));
    }
    // The journal lies in the listed folder, so it has to go before the entries are compared.
    std::filesystem::remove(journal);
    std::filesystem::remove_all(home + "/KOB");
    EXPECT_EQ(folder_entries(), entries_before);
  }
  if (saved_home) {
    setenv("HOME", old_home.c_str(), 1);
  } else {
    unsetenv("HOME");
  }
}

}  // namespace
