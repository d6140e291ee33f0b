// The editor from start-up to the exit banner, and start-up without its
// artwork or palette.
#include <gtest/gtest.h>

#include "scenario.h"

namespace {

const std::string banner_first_line = "\nKOB 2.0 beta - Vector Editor\n";

TEST(StartupScenario, ShowsTheEditorScreenAndExitsWithTheBanner) {
  const ScenarioRun run = run_tape("startup_exit.tape");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.output.rfind(banner_first_line, 0), 0u) << run.output;
  const std::optional<Screenshot> shot = screenshot(run, "startup.raw");
  ASSERT_TRUE(shot);
  // The fade-in has reached the palette, and the pointer stands at 140, 100.
  EXPECT_EQ(std::string(shot->dac.begin(), shot->dac.end()), shipped_file("kob20b.pal"));
  EXPECT_EQ(shot->at(140, 100), 11);
  // Below the menu bar the screen is the artwork, but for the pointer.
  const std::string artwork = shipped_file("kob20b.gfx");
  ASSERT_EQ(artwork.size(), 64000u);
  for (int y = 12; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      if (x != 140 || y != 100) {
        ASSERT_EQ(shot->at(x, y), static_cast<uint8_t>(artwork[y * 320 + x])) << x << "," << y;
      }
  const auto png = run.files.find("startup.png");
  ASSERT_NE(png, run.files.end());
  EXPECT_EQ(png->second.substr(1, 3), "PNG");
}

// Without artwork or palette (and nothing in the data folder) the editor
// prints the message and where it looked, and fails.
TEST(StartupScenario, MissingArtworkOrPaletteEndsWithTheMessage) {
  for (const char* present : {"kob20b.gfx", "kob20b.pal"}) {
    ScenarioOptions options;
    options.data = DataFolder::empty;
    options.files[present] = shipped_file(present);
    const ScenarioRun run = run_tape_text("wait 1s\n", options);
    const std::string missing = present == std::string("kob20b.gfx") ? "kob20b.pal" : "kob20b.gfx";
    EXPECT_EQ(run.status, 1) << present << ": " << run.errors;
    EXPECT_EQ(run.output, load_failure_lines(run, missing)) << present;
  }
}

// An empty artwork file is accepted: the screen is colour 0 throughout,
// and the regions still answer.
TEST(StartupScenario, EmptyArtworkStillAnswersClicks) {
  ScenarioOptions options;
  options.data = DataFolder::empty;
  options.files["kob20b.gfx"] = "";
  options.files["kob20b.pal"] = shipped_file("kob20b.pal");
  const ScenarioRun run = run_tape_text(
      "wait 3s\n"
      "screenshot empty.raw\n"
      "to 180 5\nclick\n"
      "screenshot info.raw\n"
      "to 130 115\nclick\n" +
          tape_click(ToolButton::front_view) +
          "to 10 5\nclick\n"
          "screenshot file.raw\n"
          "to 10 50\nclick\n",
      options);
  EXPECT_EQ(run.status, 0) << run.errors;
  const std::string warning = "Warning: kob20b.gfx is only 0 bytes long (64000 expected)\n";
  EXPECT_EQ(run.output.rfind(warning + banner_first_line, 0), 0u) << run.output;
  const std::optional<Screenshot> empty = screenshot(run, "empty.raw");
  const std::optional<Screenshot> info = screenshot(run, "info.raw");
  const std::optional<Screenshot> file = screenshot(run, "file.raw");
  ASSERT_TRUE(empty && info && file);
  for (int i = 0; i < 64000; ++i)
    if (i != 100 * 320 + 140) {
      ASSERT_EQ(empty->pixels[i], 0) << i;
    }
  EXPECT_EQ(info->at(80, 68), 15);
  EXPECT_EQ(file->at(0, 12), 15);
  EXPECT_EQ(file->at(35, 55), 8);
}

}  // namespace
