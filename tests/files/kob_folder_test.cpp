// The user's KOB folder: found from the documents folder that the user's
// xdg-user-dirs settings name, else in the home folder; made once, with
// copies of the samples of the editor's data folder.
#include "files/kob_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/headless/headless.h"
#include "support/files_support.h"

namespace {

namespace fs = std::filesystem;
using namespace files_test;

using KobFolderTest = FilesTest;

// A null pointer removes the variable, while an empty string sets it to nothing; the two differ
// for a reader of the environment, so restoring needs both.
void set_variable(const char* name, const std::string* value) {
  if (value != nullptr) {
    setenv(name, value->c_str(), 1);
  } else {
    unsetenv(name);
  }
}

// The environment belongs to the whole process, so this test saves both variables first and puts
// them back at the end for the tests after it.
TEST_F(KobFolderTest, DocumentsFolderOrHome) {
  const std::string home = fs::absolute("home").string();
  const std::string config = fs::absolute("config").string();
  struct Case {
    const char* what;
    const char* settings;  // user-dirs.dirs, nullptr for none
    bool in_config_home;   // the file lies in $XDG_CONFIG_HOME, not ~/.config
    std::string expected;
  };
  // The slash at the end of /srv/papers/ must not be doubled when /KOB is added, and $HOME/ must
  // come out as the home folder itself. A relative entry falls back to home too.
  const Case cases[] = {
      {"no settings", nullptr, false, home + "/KOB"},
      {"documents in the home folder", "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n", false,
       home + "/Documents/KOB"},
      {"settings in XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", true,
       home + "/Dokumente/KOB"},
      {"an absolute folder, among others",
       "# xdg-user-dirs\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"/srv/papers/\"\n",
       false, "/srv/papers/KOB"},
      {"documents turned off: the home folder", "XDG_DOCUMENTS_DIR=\"$HOME/\"\n", false,
       home + "/KOB"},
      {"a relative folder is no folder", "XDG_DOCUMENTS_DIR=\"Documents\"\n", false, home + "/KOB"},
  };
  const char* saved_home = std::getenv("HOME");
  // The value is copied because the pointer from getenv may become invalid once setenv changes the
  // same variable.
  const std::string old_home = saved_home ? saved_home : "";
  const char* saved_config = std::getenv("XDG_CONFIG_HOME");
  const std::string old_config = saved_config ? saved_config : "";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Settings left from the case before could be read again, so both folders are emptied; the
    // third case, for one, would still find the second's file in ~/.config.
    fs::remove_all(home);
    fs::remove_all(config);
    fs::create_directories(home + "/.config");
    fs::create_directories(config);
    setenv("HOME", home.c_str(), 1);
    set_variable("XDG_CONFIG_HOME", c.in_config_home ? &config : nullptr);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before user_kob_folder reads it.
    if (c.settings != nullptr) {
      std::ofstream(c.in_config_home ? config + "/user-dirs.dirs"
                                     : home + "/.config/user-dirs.dirs")
          << c.settings;
    }
    EXPECT_EQ(user_kob_folder(), c.expected);
  }
  // The last case left XDG_CONFIG_HOME unset, so with HOME gone there is no place to look, and the
  // answer is an empty path.
  unsetenv("HOME");
  EXPECT_EQ(user_kob_folder(), "");
  set_variable("HOME", saved_home ? &old_home : nullptr);
  set_variable("XDG_CONFIG_HOME", saved_config ? &old_config : nullptr);
}

TEST_F(KobFolderTest, MadeOnceWithCopiesOfTheSamples) {
  fs::create_directories("data/samples");
  write_bytes("data/samples/CAR.KOB", {'c', 'a', 'r'});
  write_bytes("data/samples/TREE.KOB", {'t'});
  headless_set_data_folders({fs::absolute("data").string()});
  // The Documents folder does not exist yet, so the call has to make the parent as well as KOB.
  const std::string kob = fs::absolute("Documents/KOB").string();

  std::string problem;
  ASSERT_TRUE(make_user_kob_folder(kob, problem)) << problem;
  EXPECT_EQ(read_bytes(kob + "/CAR.KOB"), (Bytes{'c', 'a', 'r'}));
  EXPECT_EQ(read_bytes(kob + "/TREE.KOB"), (Bytes{'t'}));
  EXPECT_TRUE(folder_writable(kob));

  // Once there, it is the user's: nothing is copied into it again.
  fs::remove(kob + "/TREE.KOB");
  // One sample is deleted and the other changed, so a second copying would show either way: by
  // TREE.KOB coming back or by CAR.KOB losing the new bytes.
  write_bytes(kob + "/CAR.KOB", {'m', 'i', 'n', 'e'});
  ASSERT_TRUE(make_user_kob_folder(kob, problem)) << problem;
  EXPECT_EQ(read_bytes(kob + "/CAR.KOB"), (Bytes{'m', 'i', 'n', 'e'}));
  EXPECT_FALSE(fs::exists(kob + "/TREE.KOB"));

  // A file where the folder should be.
  write_bytes("taken", {'x'});
  // The path exists but is no folder, so the call fails and says why. The empty path, which
  // user_kob_folder gives without HOME, must fail as well.
  EXPECT_FALSE(make_user_kob_folder(fs::absolute("taken").string(), problem));
  EXPECT_NE(problem, "");
  EXPECT_FALSE(make_user_kob_folder("", problem));
}

}  // namespace
