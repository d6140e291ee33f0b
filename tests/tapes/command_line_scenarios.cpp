// The editor's command line, through the entry point kob itself runs:
// --help and --version answer without starting the editor, a named file
// opens right after start-up exactly as File, Open would open it, and
// anything else is a usage error.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "scenario.h"

namespace {

const std::string banner_first_line = "\nKOB 2.0 beta - Vector Editor\n";
const std::string exit_steps = "to 10 5\nclick\nto 10 50\nclick\n";

// One triangle, large enough to fill much of the view window.
std::string triangle_file() {
  std::string bytes = {'K', 'O', 'B', 2, 0};
  auto put32 = [&](int32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
      bytes.push_back(static_cast<char>(static_cast<uint32_t>(value) >> shift));
    }
  };
  put32(3);
  for (const int32_t c : {-300, -200, 0, 300, -200, 0, 0, 250, 100}) put32(c * 65536);
  put32(1);
  for (const int32_t c : {0, 2, 1}) put32(c);
  bytes.push_back(static_cast<char>(72));
  return bytes;
}

TEST(CommandLine, HelpVersionAndUsageErrorsAnswerWithoutStarting) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string out_starts;
    std::string err_part;
  };
  const Case cases[] = {
      {{"--help"},
       0,
       "usage: kob [--journal FILE | --record FILE | --no-journal] [FILE.KOB]\n",
       ""},
      {{"START.KOB", "-h"}, 0, "usage: kob", ""},
      {{"--version"}, 0, std::string("kob ") + KOB_VERSION_TEXT + "\n", ""},
      {{"--fullscreen"}, 2, "", "kob: unknown option '--fullscreen' (kob --help tells more)\n"},
      {{"A.KOB", "B.KOB"}, 2, "", "one object file only"},
      {{"A_VERY_LONG_NAME.KOB"}, 2, "", "1 to 12 characters"},
      {{""}, 2, "", "1 to 12 characters"},
      {{"--record"}, 2, "", "kob: --record needs a file (kob --help tells more)\n"},
      {{"--no-journal", "--journal", "J"}, 2, "", "exclude each other"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    ScenarioOptions options;
    options.editor_arguments = c.arguments;
    const ScenarioRun run = run_tape_text("wait 1s\n", options);
    EXPECT_EQ(run.status, c.status) << run.errors;
    EXPECT_EQ(run.output.rfind(c.out_starts, 0), 0u) << run.output;
    if (c.status == 0) {
      EXPECT_EQ(run.errors, "");
    } else {
      EXPECT_EQ(run.output, "");
      EXPECT_NE(run.errors.find(c.err_part), std::string::npos) << run.errors;
      EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << "one line: " << run.errors;
    }
  }
}

// The same screen, pointer, status line and all, whether the file was
// named on the command line or chosen in the Open dialog; "--" lets a
// name start with a dash.
TEST(CommandLine, NamedFileOpensAsTheOpenDialogWould) {
  const std::string look = "to 200 150\nwait 5\nscreenshot shown.raw\n";
  ScenarioOptions options;
  options.files["START.KOB"] = triangle_file();
  const ScenarioRun dialog = run_tape_text(
      "wait 3s\nto 10 5\nclick\nto 10 25\nclick\nto 80 63\nclick\nto 180 62\nclick\nwait 5\n" +
          look + exit_steps,
      options);
  options.editor_arguments = {"START.KOB"};
  const ScenarioRun named = run_tape_text("wait 3s\n" + look + exit_steps, options);
  options.files = {{"-DASH.KOB", triangle_file()}};
  options.editor_arguments = {"--", "-DASH.KOB"};
  const ScenarioRun dashed = run_tape_text("wait 3s\n" + look + exit_steps, options);

  for (const ScenarioRun* run : {&dialog, &named, &dashed}) {
    EXPECT_EQ(run->status, 0) << run->errors;
    EXPECT_EQ(run->output.rfind(banner_first_line, 0), 0u) << run->output;
  }
  const std::optional<Screenshot> by_dialog = screenshot(dialog, "shown.raw");
  const std::optional<Screenshot> by_name = screenshot(named, "shown.raw");
  const std::optional<Screenshot> by_dash = screenshot(dashed, "shown.raw");
  ASSERT_TRUE(by_dialog && by_name && by_dash);
  EXPECT_TRUE(by_name->pixels == by_dialog->pixels) << "the same screen";
  int drawn = 0;
  for (int y = 12; y <= 187; y++)
    for (int x = 0; x <= 279; x++) drawn += by_name->at(x, y) != 0;
  EXPECT_GT(drawn, 1000) << "the triangle is shown";
  // Only the name in the status line differs.
  int differing = 0;
  for (int i = 0; i < 320 * 188; i++) differing += by_dash->pixels[i] != by_name->pixels[i];
  EXPECT_EQ(differing, 0);
  // Nothing was changed, so Exit asked nothing and wrote nothing.
  EXPECT_EQ(named.files.size(), 2u);
}

// A missing file is reported as Open reports it: the error box, until a
// click; the name stays in the status line and the editor goes on.
TEST(CommandLine, MissingNamedFileShowsTheOpenError) {
  ScenarioOptions options;
  options.editor_arguments = {"GONE.KOB"};
  const ScenarioRun run = run_tape_text(
      "wait 3s\nscreenshot box.raw\nclick\nwait 5\nscreenshot after.raw\n" + exit_steps, options);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.output.rfind(banner_first_line, 0), 0u) << run.output;
  const std::optional<Screenshot> box = screenshot(run, "box.raw");
  const std::optional<Screenshot> after = screenshot(run, "after.raw");
  ASSERT_TRUE(box && after);
  // The box's red text, "Error: could not", on its grey face.
  auto red_text = [](const Screenshot& shot) {
    int red = 0;
    for (int y = 84; y < 92; y++)
      for (int x = 18; x < 150; x++) red += shot.at(x, y) == 12;
    return red;
  };
  EXPECT_GT(red_text(*box), 20) << "the error box";
  EXPECT_EQ(box->at(17, 110), 7) << "its face";
  EXPECT_EQ(red_text(*after), 0) << "gone after the click";
  EXPECT_EQ(run.files.count("GONE.KOB"), 0u);
}

}  // namespace
