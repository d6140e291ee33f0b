// Saving and opening through the File menu, end to end: the files the
// editor leaves, the pictures it shows, and the rescue of unsaved work.
#include <gtest/gtest.h>

#include <cstdint>

#include "scenario.h"

namespace {

const std::string banner_first_line = "\nKOB 2.0 beta - Vector Editor\n";

void append_int32(std::string& bytes, int32_t value) {
  const uint32_t bits = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>(bits >> shift));
}

// A tetrahedron of four coloured faces, 600 model units across, so that it
// fills a good part of the view window.
std::string tetrahedron_file() {
  constexpr int32_t unit = 65536;
  constexpr int32_t half = 300 * unit;
  constexpr int32_t vertices[4][3] = {
      {-half, -half, -half},
      {half, -half, -half},
      {0, half, -half},
      {0, 0, half},
  };
  constexpr int32_t polygons[4][4] = {{0, 1, 2, 40}, {0, 3, 1, 72}, {1, 3, 2, 104}, {2, 3, 0, 136}};
  std::string bytes = {'K', 'O', 'B', 2, 0};
  append_int32(bytes, 4);
  for (const auto& v : vertices)
    for (int32_t c : v) append_int32(bytes, c);
  append_int32(bytes, 4);
  for (const auto& p : polygons) {
    for (int k = 0; k < 3; k++) append_int32(bytes, p[k]);
    bytes.push_back(static_cast<char>(p[3]));
  }
  return bytes;
}

// Rows 0..187: the menu bar, the view window and the tool panel, without
// the status line, which names the file.
bool same_above_status_line(const Screenshot& a, const Screenshot& b) {
  for (int y = 0; y < 188; y++)
    for (int x = 0; x < 320; x++)
      if (a.at(x, y) != b.at(x, y)) return false;
  return true;
}

int drawn_in_view_window(const Screenshot& shot) {
  int drawn = 0;
  for (int y = 12; y <= 187; y++)
    for (int x = 0; x <= 279; x++) drawn += shot.at(x, y) != 0;
  return drawn;
}

TEST(FilesScenario, SavedAndReopenedObjectIsTheSameBitForBit) {
  ScenarioOptions options;
  options.files["START.KOB"] = tetrahedron_file();
  const ScenarioRun run = run_tape("files_save_new_open.tape", options);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.output.rfind(banner_first_line, 0), 0u) << run.output;

  ASSERT_EQ(run.files.count("CUBE.KOB"), 1u);
  ASSERT_EQ(run.files.count("COPY.KOB"), 1u);
  EXPECT_EQ(run.files.at("CUBE.KOB"), tetrahedron_file());
  EXPECT_EQ(run.files.at("COPY.KOB"), tetrahedron_file());

  const std::optional<Screenshot> opened = screenshot(run, "opened.raw");
  const std::optional<Screenshot> saved = screenshot(run, "saved.raw");
  const std::optional<Screenshot> cleared = screenshot(run, "new.raw");
  const std::optional<Screenshot> reopened = screenshot(run, "reopened.raw");
  ASSERT_TRUE(opened && saved && cleared && reopened);
  EXPECT_GT(drawn_in_view_window(*opened), 2000) << "the object is on the screen";
  EXPECT_TRUE(same_above_status_line(*opened, *saved));
  EXPECT_LT(drawn_in_view_window(*cleared), 10) << "New emptied the view";
  EXPECT_TRUE(same_above_status_line(*opened, *reopened));
}

TEST(FilesScenario, UnsavedWorkSurvivesTheLossOfThePalette) {
  ScenarioOptions options;
  options.data = DataFolder::empty;
  options.copy_data_files = true;
  options.files["START.KOB"] = tetrahedron_file();
  const ScenarioRun run = run_tape("files_rescue_after_shell.tape", options);
  EXPECT_EQ(run.status, 1) << run.errors;
  EXPECT_EQ(run.output,
            load_failure_lines(run, "kob20b.pal") + "Unsaved changes were saved to RESCUE00.KOB\n");
  ASSERT_EQ(run.files.count("RESCUE00.KOB"), 1u);
  EXPECT_EQ(run.files.at("RESCUE00.KOB"), tetrahedron_file());
  EXPECT_EQ(run.files.at("START.KOB"), tetrahedron_file());
}

// CANCEL ends the editor as before, but never throws the changes away:
// they go to the first free rescue file, named after the banner, exactly
// as when the window is closed.
TEST(FilesScenario, ExitOffersTheSaveDialogAndCancelStillEndsAfterARescue) {
  ScenarioOptions options;
  options.files["RESCUE00.KOB"] = "the user's";
  const ScenarioRun run = run_tape("files_exit_offer.tape", options);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.output.rfind(banner_first_line, 0), 0u) << run.output;
  const std::string note = "Unsaved changes were saved to RESCUE01.KOB\n";
  ASSERT_GE(run.output.size(), note.size());
  EXPECT_EQ(run.output.substr(run.output.size() - note.size()), note) << run.output;
  EXPECT_EQ(run.files.at("RESCUE00.KOB"), "the user's");
  ASSERT_EQ(run.files.count("RESCUE01.KOB"), 1u);
  EXPECT_EQ(run.files.at("RESCUE01.KOB").substr(0, 4), std::string("KOB\x02", 4));
  EXPECT_EQ(run.files.size(), 3u) << "the rescue, the user's file and the screenshot";

  const std::optional<Screenshot> offer = screenshot(run, "offer.raw");
  ASSERT_TRUE(offer);
  EXPECT_EQ(offer->at(60, 36), 15) << "the dialog's frame";
  EXPECT_EQ(offer->at(218, 163), 8);
  int title_dots = 0;
  for (int y = 42; y < 50; y++)
    for (int x = 86; x < 118; x++) title_dots += offer->at(x, y) == 10;
  EXPECT_GT(title_dots, 10) << "a title in the name colour";
  EXPECT_EQ(offer->at(69, 146), 0) << "the name field";
}

}  // namespace
