// Which directory entries the file dialog lists, in what order, and how
// many.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "files/file_dialog.h"
#include "support/files_support.h"

namespace {

using namespace files_test;

using FileListTest = FilesTest;

std::vector<std::string> listed() {
  std::vector<std::string> names;
  for (int i = 0; i < file_list_count; i++) names.emplace_back(file_list[i]);
  return names;
}

// Slots past the count hold nothing at all, so no stale name can be shown
// or chosen.
void expect_slots_clear_from(int first) {
  for (int slot = first; slot < file_list_slots; slot++)
    for (int k = 0; k < file_list_slot_size; k++)
      ASSERT_EQ(file_list[slot][k], 0) << "slot " << slot;
}

void fill_list_with_stale_names() {
  for (int slot = 0; slot < file_list_slots; slot++) std::strcpy(file_list[slot], "STALE.KOB");
  file_list_count = 50;
}

TEST_F(FileListTest, ListsObjectFilesInCaseInsensitiveOrder) {
  for (const char* name :
       {"FILE.KOB", "AB.KOB", "a.kob", ".kob", "FILE.KO", "A_B.KOB", "AAB.KOB", "A1.KOB",
        "File.Kob", "12345678.KOB", "ABCDEFGHI.KOB", "NOTES.TXT", "KOB"})
    write_bytes(name, {});
  std::filesystem::create_directory("X.KOB");
  fill_list_with_stale_names();

  scan_object_files();

  // Digits sort below "_", "_" below the letters, and a name's end below
  // anything; FILE.KOB and File.Kob are equal under this order, so either
  // may come first.
  std::vector<std::string> names = listed();
  ASSERT_EQ(names.size(), 8u) << testing::PrintToString(names);
  const std::vector<std::string> first_six = {"12345678.KOB", "a.kob",   "A1.KOB",
                                              "A_B.KOB",      "AAB.KOB", "AB.KOB"};
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 6), first_six);
  std::vector<std::string> last_two(names.begin() + 6, names.end());
  std::sort(last_two.begin(), last_two.end());
  EXPECT_EQ(last_two, (std::vector<std::string>{"FILE.KOB", "File.Kob"}));
  expect_slots_clear_from(8);
}

TEST_F(FileListTest, AFolderOfMoreThanAHundredListsTheFirstHundred) {
  // Written in reverse, so the directory is unlikely to yield them sorted.
  for (int n = 119; n >= 0; n--) {
    char name[16];
    std::snprintf(name, sizeof name, "N%03d.KOB", n);
    write_bytes(name, {});
  }
  scan_object_files();
  ASSERT_EQ(file_list_count, 100);
  for (int n = 0; n < 100; n++) {
    char name[16];
    std::snprintf(name, sizeof name, "N%03d.KOB", n);
    EXPECT_STREQ(file_list[n], name);
  }
}

TEST_F(FileListTest, AFolderThatCannotBeReadGivesAnEmptyList) {
  write_bytes("A.KOB", {});
  std::filesystem::remove_all(folder);  // the current directory is gone
  fill_list_with_stale_names();
  scan_object_files();
  EXPECT_EQ(file_list_count, 0);
  expect_slots_clear_from(0);
}

}  // namespace
