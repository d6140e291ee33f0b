// The Info box, the Options dialog and the DOS command, seen from outside:
// the screens the editor showed and what it printed.
#include <gtest/gtest.h>

#include "scenario.h"

namespace {

const std::string banner_first_line = "\nKOB 2.0 beta - Vector Editor\n";

void expect_clean_exit(const ScenarioRun& run) {
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.output.rfind(banner_first_line, 0), 0u) << run.output;
}

TEST(InfoScenario, ShowsTheBoxUntilOk) {
  const ScenarioRun run = run_tape("info_box.tape");
  expect_clean_exit(run);
  const std::optional<Screenshot> info = screenshot(run, "info.raw");
  const std::optional<Screenshot> closed = screenshot(run, "closed.raw");
  ASSERT_TRUE(info && closed);
  EXPECT_EQ(info->at(80, 68), 15);
  EXPECT_EQ(info->at(199, 131), 8);
  EXPECT_EQ(info->at(120, 123), 8);
  // "   0 Vertices": the first three cells blank, the digit in the fourth.
  for (int y = 76; y < 84; ++y)
    for (int x = 88; x < 112; ++x) ASSERT_EQ(info->at(x, y), 7) << x << "," << y;
  int digit_dots = 0;
  for (int y = 76; y < 84; ++y)
    for (int x = 112; x < 120; ++x) digit_dots += info->at(x, y) == 0;
  EXPECT_GT(digit_dots, 0);
  // The refresh after OK painted the box away: the view window is empty.
  for (int y = 12; y <= 187; ++y)
    for (int x = 0; x <= 279; ++x)
      if (x != 135 || y != 115) {
        ASSERT_EQ(closed->at(x, y), 0) << x << "," << y;
      }
  const auto png = run.files.find("info.png");
  ASSERT_NE(png, run.files.end());
  EXPECT_EQ(png->second.substr(1, 3), "PNG");
}

// After three vertices have been added the count reads "   3": the same
// three blank cells, another digit than the empty object's, and the
// polygon count still the digit 0.
TEST(InfoScenario, CountsFollowTheObject) {
  const ScenarioRun empty = run_tape("info_box.tape");
  const ScenarioRun three = run_tape("info_counts.tape");
  expect_clean_exit(three);
  const std::optional<Screenshot> before = screenshot(empty, "info.raw");
  const std::optional<Screenshot> after = screenshot(three, "counts.raw");
  ASSERT_TRUE(before && after);
  bool digit_differs = false;
  for (int y = 76; y < 84; ++y) {
    for (int x = 88; x < 112; ++x) ASSERT_EQ(after->at(x, y), 7) << x << "," << y;
    for (int x = 112; x < 120; ++x) {
      digit_differs |= after->at(x, y) != before->at(x, y);
      ASSERT_EQ(after->at(x, y + 16), before->at(x, y)) << "polygon count digit";
    }
  }
  EXPECT_TRUE(digit_differs);
  EXPECT_EQ(three.files.count("counts.png"), 1u);
}

TEST(OptionsScenario, CancelPutsBothOptionsBack) {
  const ScenarioRun run = run_tape("options_cancel.tape");
  expect_clean_exit(run);
  const std::optional<Screenshot> changed = screenshot(run, "changed.raw");
  const std::optional<Screenshot> reopened = screenshot(run, "reopened.raw");
  ASSERT_TRUE(changed && reopened);
  EXPECT_EQ(changed->at(168, 77), 7);   // cross erased
  EXPECT_EQ(reopened->at(168, 77), 9);  // and back after CANCEL
  EXPECT_EQ(reopened->at(173, 82), 9);
  // The digit cell differs between 6 and 4 and shows 4 again.
  bool digit_changed = false;
  for (int y = 92; y < 100; ++y)
    for (int x = 183; x < 191; ++x) digit_changed |= changed->at(x, y) != reopened->at(x, y);
  EXPECT_TRUE(digit_changed);
}

TEST(MenuScenario, FileMenuStaysOpenUntilAnEntry) {
  const ScenarioRun run = run_tape("menu_ignore.tape");
  expect_clean_exit(run);
  const std::optional<Screenshot> open = screenshot(run, "still_open.raw");
  ASSERT_TRUE(open);
  EXPECT_EQ(open->at(0, 12), 15);
  EXPECT_EQ(open->at(35, 55), 8);
  // The View menu never opened: where its box would end, the artwork shows.
  const std::string artwork = shipped_file("kob20b.gfx");
  EXPECT_EQ(open->at(87, 63), static_cast<uint8_t>(artwork[63 * 320 + 87]));
  EXPECT_EQ(open->at(60, 40), static_cast<uint8_t>(artwork[40 * 320 + 60]));
}

// The add-polygon button shows pressed while its tool runs.
TEST(MenuScenario, ModeEntriesRedrawAndGateThePolygonTools) {
  const ScenarioRun run = run_tape("modes.tape");
  expect_clean_exit(run);
  const std::optional<Screenshot> menu = screenshot(run, "menu.raw");
  const std::optional<Screenshot> wire = screenshot(run, "wire.raw");
  const std::optional<Screenshot> wire_button = screenshot(run, "wire_button.raw");
  const std::optional<Screenshot> polygon = screenshot(run, "polygon.raw");
  const std::optional<Screenshot> polygon_button = screenshot(run, "polygon_button.raw");
  ASSERT_TRUE(menu && wire && wire_button && polygon && polygon_button);
  EXPECT_EQ(menu->at(132, 12), 15);
  EXPECT_EQ(menu->at(150, 36), 7);
  EXPECT_EQ(wire->at(132, 12), 0);
  EXPECT_EQ(wire->at(150, 36), 0);
  const Point add_polygons = tool_button_corner(ToolButton::add_polygons);
  EXPECT_EQ(wire_button->at(add_polygons.x, add_polygons.y), 15);
  EXPECT_EQ(polygon->at(132, 12), 0);
  EXPECT_EQ(polygon->at(150, 36), 0);
  EXPECT_EQ(polygon_button->at(add_polygons.x, add_polygons.y), 8);
}

TEST(DosScenario, ReturnBringsThePointerHome) {
  const ScenarioRun run = run_tape("dos_return.tape");
  expect_clean_exit(run);
  const std::optional<Screenshot> back = screenshot(run, "back.raw");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->at(140, 100), 11);
  EXPECT_EQ(std::string(back->dac.begin(), back->dac.end()), shipped_file("kob20b.pal"));
  // The menu has gone: the refresh drew the empty view window.
  EXPECT_EQ(back->at(0, 12), 0);
  EXPECT_EQ(back->at(20, 40), 0);
}

TEST(DosScenario, PaletteRemovedDuringTheShellEndsWithTheMessage) {
  ScenarioOptions options;
  options.data = DataFolder::empty;
  options.copy_data_files = true;
  const ScenarioRun run = run_tape("dos_palette_removed.tape", options);
  EXPECT_EQ(run.status, 1) << run.errors;
  EXPECT_EQ(run.output, load_failure_lines(run, "kob20b.pal"));
  EXPECT_EQ(run.files.count("kob20b.pal"), 0u);
  EXPECT_EQ(run.files.count("kob20b.gfx"), 1u);
}

}  // namespace
