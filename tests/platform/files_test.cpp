// Files and directories: the data file search and the directory listing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "support/platform_support.h"
#include "support/scratch_files.h"

namespace fs = std::filesystem;

namespace {

// Checks the platform's file calls on real files. Each test runs in an empty work folder below a
// fresh temporary root, so relative names land there and data folders can be built beside it. put
// writes the inputs, and first_bytes reads and closes what a search opened.
class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    headless_reset();
    root = make_temp_folder("kob-files-");
    fs::create_directories(root / "work");
    previous = fs::current_path();
    fs::current_path(root / "work");
  }
  void TearDown() override {
    // Leave the work folder before deleting it, or the process would be left in a directory that
    // no longer exists and the next current_path() would fail.
    fs::current_path(previous);
    remove_folder(root);
  }
  static void put(const fs::path& path, const std::string& bytes) {
    // The unnamed stream closes at the end of the statement, so the bytes are in the file before
    // the caller goes on.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string first_bytes(PlatformFile* file) {
    char buffer[16] = {};
    // With an item size of 1 the result is a byte count, here at most 16. The file is closed next,
    // so the caller must not use it again.
    const size_t got = file_read(buffer, 1, sizeof buffer, file);
    file_close(file);
    return std::string(buffer, got);
  }
  fs::path root;
  fs::path previous;
};

TEST_F(Files, DataFilesComeFromTheCurrentDirectoryThenEachFolderInOrder) {
  fs::create_directories(root / "first");
  fs::create_directories(root / "second");
  put(root / "second" / "kob20b.pal", "second");
  put(root / "first" / "kob20b.gfx", "first");
  put(root / "second" / "kob20b.gfx", "second");
  // "missing" is never created: the search has to pass over it. kob20b.gfx is in two folders, so
  // the list's order decides.
  headless_set_data_folders(
      {"", (root / "missing").string(), (root / "first").string(), (root / "second").string()});

  PlatformFile* found = open_data_file("kob20b.gfx");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(first_bytes(found), "first");
  found = open_data_file("kob20b.pal");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(first_bytes(found), "second");

  // This copy now wins over the one in "second" that the same name found above.
  put("kob20b.pal", "here");
  found = open_data_file("kob20b.pal");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(first_bytes(found), "here");

  EXPECT_EQ(open_data_file("none.bin"), nullptr);
  headless_set_data_folders({});
  EXPECT_EQ(open_data_file("kob20b.gfx"), nullptr);
}

TEST_F(Files, WriteRenameRemoveRoundTrip) {
  PlatformFile* file = file_open("A.KOB", "wb");
  ASSERT_NE(file, nullptr);
  const uint32_t words[2] = {1, 0xDEADBEEF};
  EXPECT_EQ(file_write(words, sizeof words[0], 2, file), 2u);
  EXPECT_TRUE(file_flush(file));
  EXPECT_TRUE(file_close(file));
  EXPECT_TRUE(file_rename("A.KOB", "B.KOB"));
  EXPECT_FALSE(file_exists("A.KOB"));
  EXPECT_TRUE(file_exists("B.KOB"));

  file = file_open("B.KOB", "rb");
  ASSERT_NE(file, nullptr);
  // One slot more than the file holds: 8 bytes are two 4-byte words, so asking for three gives 2.
  uint32_t back[3] = {};
  EXPECT_EQ(file_read(back, sizeof back[0], 3, file), 2u);  // whole items only
  EXPECT_EQ(back[1], 0xDEADBEEFu);
  EXPECT_TRUE(file_close(file));

  EXPECT_TRUE(file_remove("B.KOB"));
  EXPECT_FALSE(file_remove("B.KOB"));
  EXPECT_EQ(file_open("B.KOB", "rb"), nullptr);
  EXPECT_FALSE(file_rename("B.KOB", "C.KOB"));
}

TEST_F(Files, ListingNamesEveryEntryAndTellsFilesFromFolders) {
  put("ONE.KOB", "");
  put("two.kob", "");
  fs::create_directories("SUB.KOB");
  // regular describes what a link leads to: LINK.KOB counts as a file, while DANGLING.KOB is still
  // listed but is not one.
  fs::create_symlink("ONE.KOB", "LINK.KOB");
  fs::create_symlink("nowhere", "DANGLING.KOB");

  PlatformDirectory* directory = directory_open(".");
  ASSERT_NE(directory, nullptr);
  std::vector<std::pair<std::string, bool>> entries;
  DirectoryEntry entry;
  while (directory_next(directory, entry)) entries.emplace_back(entry.name, entry.regular);
  directory_close(directory);
  // A directory yields its entries in no fixed order. Sorting is by byte, so lower-case "two.kob"
  // comes last.
  std::sort(entries.begin(), entries.end());
  const std::vector<std::pair<std::string, bool>> expected = {
      {"DANGLING.KOB", false}, {"LINK.KOB", true}, {"ONE.KOB", true},
      {"SUB.KOB", false},      {"two.kob", true},
  };
  EXPECT_EQ(entries, expected);

  EXPECT_EQ(directory_open("no_such_folder"), nullptr);
}

}  // namespace
