// The safe whole-file write every save goes through: what it keeps of the
// file it replaces (mode, owner, links), what it writes in place, and what
// a failure may leave behind (only ever the old file, never its own).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <string>

#include "platform/platform.h"
#include "support/files_support.h"
#include "support/platform_support.h"
#include "support/scratch_files.h"

namespace fs = std::filesystem;

namespace {

class FileSave : public testing::Test {
 protected:
  void SetUp() override {
    root = make_temp_folder("kob-file-save-");
    fs::create_directories(root / "work");
    previous = fs::current_path();
    fs::current_path(root / "work");
  }
  void TearDown() override {
    files_test::lift_file_size_limit();
    fs::current_path(previous);
    remove_folder(root);
  }
  static bool save(const char* name, const std::string& bytes) {
    return file_save(name, bytes.data(), bytes.size());
  }
  static void put(const char* name, const std::string& bytes) { ASSERT_TRUE(save(name, bytes)); }
  static std::vector<std::string> entries() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  static mode_t mode_of(const char* name) {
    struct stat status;
    EXPECT_EQ(stat(name, &status), 0) << name;
    return status.st_mode & 07777;
  }
  fs::path root;
  fs::path previous;
};

TEST_F(FileSave, ReplacingKeepsTheOldFilesModeWhateverTheUmask) {
  const mode_t old_umask = umask(022);
  for (const mode_t mode : {0600, 0640, 0755, 0444}) {
    SCOPED_TRACE(mode);
    put("OBJECT.KOB", "old");
    ASSERT_EQ(chmod("OBJECT.KOB", mode), 0);
    EXPECT_TRUE(save("OBJECT.KOB", "new bytes"));
    EXPECT_EQ(read_test_file("OBJECT.KOB"), "new bytes");
    EXPECT_EQ(mode_of("OBJECT.KOB"), mode);
  }
  // A new file gets what the umask leaves, as any created file does.
  EXPECT_TRUE(save("NEW.KOB", "x"));
  EXPECT_EQ(mode_of("NEW.KOB"), 0644u);
  umask(old_umask);
  EXPECT_EQ(entries(), (std::vector<std::string>{"NEW.KOB", "OBJECT.KOB"}));
}

TEST_F(FileSave, ReplacingKeepsOwnerAndGroupWhereTheUserMay) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser may give a file away";
  put("OBJECT.KOB", "old");
  ASSERT_EQ(chown("OBJECT.KOB", 1234, 5678), 0);
  ASSERT_EQ(chmod("OBJECT.KOB", 04750),
            0);  // set-user-ID, which a change of owner clears
  EXPECT_TRUE(save("OBJECT.KOB", "new"));
  struct stat status;
  ASSERT_EQ(stat("OBJECT.KOB", &status), 0);
  EXPECT_EQ(status.st_uid, 1234u);
  EXPECT_EQ(status.st_gid, 5678u);
  EXPECT_EQ(status.st_mode & 07777, 04750u);
}

// Saving through a link writes its final target, beside which the
// temporary file lies; the links themselves stay links.
TEST_F(FileSave, SavesThroughSymbolicLinksToTheirTarget) {
  fs::create_directories(root / "store");
  struct Case {
    const char* what;
    const char* link;
    std::string points_to;
    fs::path target;
  };
  const Case cases[] = {
      {"absolute", "ABS.KOB", (root / "store" / "a.kob").string(), root / "store" / "a.kob"},
      {"relative", "REL.KOB", "../store/r.kob", root / "store" / "r.kob"},
      {"dangling", "NEW.KOB", "../store/new.kob", root / "store" / "new.kob"},
      {"chain", "CHAIN.KOB", "REL.KOB", root / "store" / "r.kob"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (std::string(c.what) != "dangling" && !fs::exists(c.target)) {
      put(c.target.c_str(), "old");
      ASSERT_EQ(chmod(c.target.c_str(), 0600), 0);
    }
    fs::create_symlink(c.points_to, c.link);
    EXPECT_TRUE(save(c.link, std::string("through ") + c.what));
    EXPECT_TRUE(fs::is_symlink(c.link));
    EXPECT_EQ(read_test_file(c.target.string()), std::string("through ") + c.what);
    if (std::string(c.what) != "dangling") {
      EXPECT_EQ(mode_of(c.target.c_str()), 0600u);
    }
  }
  // a.kob, r.kob and new.kob, and no temporary file beside them.
  EXPECT_EQ(std::distance(fs::directory_iterator(root / "store"), fs::directory_iterator()), 3);

  fs::create_symlink("LOOP.KOB", "LOOP.KOB");
  errno = 0;
  EXPECT_FALSE(save("LOOP.KOB", "x"));
  EXPECT_EQ(errno, ELOOP);
  EXPECT_TRUE(fs::is_symlink("LOOP.KOB"));
}

// A device is written as it stands and never replaced or removed, also
// when the write fails.
TEST_F(FileSave, DevicesAreWrittenInPlaceAndNeverRemoved) {
  fs::create_symlink("/dev/null", "NULL.KOB");
  EXPECT_TRUE(save("NULL.KOB", "gone"));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_TRUE(fs::is_symlink("NULL.KOB"));

  fs::create_symlink("/dev/full", "FULL.KOB");
  errno = 0;
  EXPECT_FALSE(save("FULL.KOB", "no room"));
  EXPECT_EQ(errno, ENOSPC);
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  EXPECT_EQ(entries(), (std::vector<std::string>{"FULL.KOB", "NULL.KOB"}));
}

// Failures part-way: the old file keeps its bytes, and only the temporary
// file the save made is gone; a file the user keeps under a temporary
// name is passed over, never touched.
TEST_F(FileSave, AFailureLeavesTheOldFileAndRemovesOnlyItsOwnTemporaryFile) {
  put("OBJECT.KOB", "old");
  put("OBJECT.KOB.0.tmp", "the user's");
  files_test::limit_file_size(4);
  errno = 0;
  EXPECT_FALSE(save("OBJECT.KOB", "longer than four bytes"));
  EXPECT_EQ(errno, EFBIG);
  files_test::lift_file_size_limit();
  EXPECT_EQ(read_test_file("OBJECT.KOB"), "old");
  EXPECT_EQ(read_test_file("OBJECT.KOB.0.tmp"), "the user's");
  EXPECT_EQ(entries(), (std::vector<std::string>{"OBJECT.KOB", "OBJECT.KOB.0.tmp"}));

  fs::create_directory("FOLDER.KOB");
  errno = 0;
  EXPECT_FALSE(save("FOLDER.KOB", "x"));
  EXPECT_EQ(errno, EISDIR);
  EXPECT_TRUE(fs::is_directory("FOLDER.KOB"));

  errno = 0;
  EXPECT_FALSE(save("NO/SUCH.KOB", "x"));
  EXPECT_EQ(errno, ENOENT);
}

// Names up to the longest a folder entry may have: the temporary file and
// the kept old file beside each get names that fit too, whole characters
// of the base name dropped where they would not.
TEST_F(FileSave, TheLongestNamesSaveAndKeepTheirOldVersions) {
  const std::string accented = "\xC3\xA9";  // two bytes, one character
  const std::string names[] = {
      std::string(NAME_MAX, 'a'),
      std::string(NAME_MAX - 1, 'b'),
      std::string(NAME_MAX - 6, 'c') + ".0.tmp",
      std::string(NAME_MAX - 9, 'd') + accented + accented + accented + "e",
  };
  for (const std::string& name : names) {
    SCOPED_TRACE(name.size());
    put(name.c_str(), "old");
    EXPECT_TRUE(save(name.c_str(), "new"));
    EXPECT_EQ(read_test_file(name), "new");

    StagedFile staged;
    ASSERT_TRUE(file_stage(name.c_str(), "newer", 5, staged));
    ASSERT_TRUE(file_commit_keeping_old(staged));
    EXPECT_EQ(read_test_file(name), "newer");
    ASSERT_TRUE(file_restore(staged));
    EXPECT_EQ(read_test_file(name), "new");
    EXPECT_EQ(entries(), std::vector<std::string>{name});
    fs::remove(name);
  }
}

// The old file stays at its name while it is kept: the new one replaces
// it in one step, and either dropping or restoring the kept one leaves one
// file there.
TEST_F(FileSave, AKeptOldFileComesBackOrGoes) {
  for (const bool restore : {true, false}) {
    SCOPED_TRACE(restore);
    put("MESH.BIN", "old");
    put("MESH.BIN.0.old", "the user's");
    StagedFile staged;
    ASSERT_TRUE(file_stage("MESH.BIN", "new", 3, staged));
    ASSERT_TRUE(file_commit_keeping_old(staged));
    EXPECT_EQ(read_test_file("MESH.BIN"), "new");
    if (restore) {
      EXPECT_TRUE(file_restore(staged));
    } else {
      file_drop_backup(staged);
    }
    EXPECT_EQ(read_test_file("MESH.BIN"), restore ? "old" : "new");
    EXPECT_EQ(read_test_file("MESH.BIN.0.old"), "the user's");
    EXPECT_EQ(entries(), (std::vector<std::string>{"MESH.BIN", "MESH.BIN.0.old"}));
  }
  // A file that was not there before goes again.
  StagedFile staged;
  ASSERT_TRUE(file_stage("NEW.BIN", "new", 3, staged));
  ASSERT_TRUE(file_commit_keeping_old(staged));
  EXPECT_TRUE(file_restore(staged));
  EXPECT_FALSE(fs::exists("NEW.BIN"));
}

}  // namespace
