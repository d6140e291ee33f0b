// Start-up, shutdown and the screen set-up shared with the return from the
// command shell: the files read, what a missing file does, and that unsaved
// work is never lost on the way out.
#include "app/startup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/menus.h"
#include "gfx/canvas.h"
#include "gfx/palette.h"
#include "gfx/text.h"
#include "platform/headless/headless.h"
#include "support/app_support.h"
#include "support/scratch_files.h"
#include "ui/editor_state.h"
#include "ui/pointer.h"
#include "view3d/object_model.h"

namespace {

const std::string load_failure = "\n\nError: could not load editor's graphics\n";

// The failure's two lines when name is missing and no data folder is set.
std::string load_failure_lines(const std::string& name) {
  return load_failure + "Looked for " + name + " in: " + std::filesystem::current_path().string() +
         " (current directory)\n";
}

std::string artwork_bytes() {
  std::string bytes(64000, '\0');
  for (int i = 0; i < 64000; ++i) bytes[i] = static_cast<char>((i * 13 + i / 320) & 0xFF);
  return bytes;
}

std::string palette_bytes() {
  std::string bytes(768, '\0');
  for (int i = 0; i < 768; ++i) bytes[i] = static_cast<char>((i * 5) % 64);
  return bytes;
}

bool file_exists_here(const char* name) { return std::filesystem::exists(name); }

// Each test runs in a folder of its own holding what it puts there, with
// no data folder behind it.
class Startup : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = make_temp_folder();
    ASSERT_FALSE(folder_.empty());
    old_cwd_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
    reset_editor();
  }
  void TearDown() override {
    std::filesystem::current_path(old_cwd_);
    remove_folder(folder_);
  }
  void write_data_files() {
    write_test_file("kob20b.gfx", artwork_bytes());
    write_test_file("kob20b.pal", palette_bytes());
  }
  std::string folder_;
  std::filesystem::path old_cwd_;
};

TEST_F(Startup, LoadsTheScreenUnseenThenFadesIn) {
  write_data_files();
  pointer_x = last_pointer_x = 7;
  pointer_y = last_pointer_y = 9;
  // Halfway through the one-second pause the picture is complete but every
  // colour still black.
  headless_schedule_screenshot(500'000'000, folder_ + "/pause.raw");
  const HeadlessRun run = headless_run(load_editor_screen);
  ASSERT_TRUE(run.returned);

  const std::string artwork = artwork_bytes();
  const std::string pal = palette_bytes();
  EXPECT_EQ(std::memcmp(canvas, artwork.data(), 64000), 0);
  EXPECT_EQ(std::memcmp(palette, pal.data(), 768), 0);
  for (int i = 0; i < 256; ++i) {
    const DacEntry entry = headless_dac()[i];
    ASSERT_EQ(entry.r, palette[i * 3]) << i;
    ASSERT_EQ(entry.g, palette[i * 3 + 1]) << i;
    ASSERT_EQ(entry.b, palette[i * 3 + 2]) << i;
  }
  EXPECT_EQ(video_mode(), 0x13);
  EXPECT_EQ(pointer_x, 140);
  EXPECT_EQ(pointer_y, 100);
  EXPECT_EQ(last_pointer_x, 140);
  EXPECT_EQ(last_pointer_y, 100);
  int glyph_dots = 0;
  for (int i = 0; i < glyph_size; ++i) glyph_dots += font_glyphs['A' * glyph_size + i];
  EXPECT_GT(glyph_dots, 0);
  // The screen is the artwork with the titles written over the menu bar;
  // no pointer is drawn yet.
  for (int i = 0; i < 64000; ++i) {
    const bool title_rows = i / 320 >= 2 && i / 320 <= 9 && i % 320 < 204;
    if (!title_rows) {
      ASSERT_EQ(display_memory[i], canvas[i]) << i;
    }
  }

  const std::string pause = [&] {
    std::ifstream in(folder_ + "/pause.raw", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  ASSERT_EQ(pause.size(), 64000u + 768u);
  EXPECT_EQ(std::memcmp(pause.data(), display_memory, 64000), 0);
  EXPECT_EQ(pause.find_first_not_of('\0', 64000), std::string::npos);
}

// A short artwork leaves the rest of the picture at colour 0; a short
// palette keeps the entries it does not reach.
TEST_F(Startup, AcceptsShortFiles) {
  write_test_file("kob20b.gfx", "");
  write_test_file("kob20b.pal", std::string(300, '\x15'));
  std::memset(canvas, 9, sizeof canvas);
  std::memset(palette, 42, sizeof palette);
  ASSERT_TRUE(headless_run(load_editor_screen).returned);
  for (int i = 0; i < 64000; ++i) ASSERT_EQ(canvas[i], 0) << i;
  for (int i = 0; i < 768; ++i) ASSERT_EQ(palette[i], i < 300 ? 21 : 42) << i;
  EXPECT_EQ(headless_console_output(),
            "Warning: kob20b.gfx is only 0 bytes long (64000 expected)\n"
            "Warning: kob20b.pal is only 300 bytes long (768 expected)\n");
}

TEST_F(Startup, PrefersTheCurrentDirectoryToTheDataFolder) {
  const std::string data = make_temp_folder();
  write_test_file(data + "/kob20b.gfx", std::string(64000, '\x05'));
  write_test_file(data + "/kob20b.pal", std::string(768, '\x06'));
  write_test_file("kob20b.gfx", std::string(64000, '\x03'));
  headless_set_data_folders({data});
  ASSERT_TRUE(headless_run(load_editor_screen).returned);
  remove_folder(data);
  EXPECT_EQ(canvas[12345], 3);
  EXPECT_EQ(palette[100], 6);
}

// With either file missing the editor ends at once, in text mode with the
// standard colours back, printing the message and where it looked, and
// fails.
TEST_F(Startup, MissingFileEndsTheEditorWithTheMessage) {
  for (const char* present : {"kob20b.gfx", "kob20b.pal", ""}) {
    reset_editor();
    std::filesystem::remove("kob20b.gfx");
    std::filesystem::remove("kob20b.pal");
    if (*present == 'k') write_test_file(present, std::string(100, '\x01'));
    const HeadlessRun run = headless_run(editor_main);
    ASSERT_TRUE(run.exited) << present;
    EXPECT_EQ(run.status, 1);
    // The short artwork read before the palette was missed says so first.
    const bool artwork = present == std::string("kob20b.gfx");
    const std::string warning = "Warning: kob20b.gfx is only 100 bytes long (64000 expected)\n";
    EXPECT_EQ(headless_console_output(),
              (artwork ? warning : "") + load_failure_lines(artwork ? "kob20b.pal" : "kob20b.gfx"))
        << present;
    EXPECT_EQ(video_mode(), 0x03);
    EXPECT_EQ(headless_dac()[15].r, 63);
    EXPECT_EQ(headless_dac()[1].b, 42);
    EXPECT_FALSE(file_exists_here("RESCUE00.KOB"));
  }
}

TEST_F(Startup, ExitPrintsTheBannerInTextMode) {
  write_data_files();
  input_wait_ms(3000);
  input_click(10, 5);
  input_click(10, 50);
  const HeadlessRun run = headless_run(editor_main);
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(video_mode(), 0x03);
  const std::string& output = headless_console_output();
  EXPECT_EQ(output.rfind("\nKOB 2.0 beta - Vector Editor\n", 0), 0u) << output;
  // Three credit lines, the first followed by an empty line.
  const std::string credits = output.substr(std::strlen("\nKOB 2.0 beta - Vector Editor\n"));
  ASSERT_FALSE(credits.empty());
  EXPECT_EQ(credits.back(), '\n');
  const size_t first_end = credits.find('\n');
  EXPECT_GT(first_end, 0u);
  EXPECT_EQ(credits.substr(first_end, 2), "\n\n");
  int lines = 0;
  for (char c : credits.substr(first_end + 2)) lines += c == '\n';
  EXPECT_EQ(lines, 2);
}

struct ShellFailureCase {
  int32_t modified;
  bool rescued;
};

// The palette vanishing while the shell runs ends the editor with the
// message, and an object with unsaved changes goes to a rescue file first.
TEST_F(Startup, LosingAFileDuringTheShellKeepsUnsavedWork) {
  for (const ShellFailureCase c : {ShellFailureCase{0, false}, ShellFailureCase{1, true}}) {
    reset_editor();
    std::filesystem::remove("RESCUE00.KOB");
    write_data_files();
    modified = c.modified;
    vertex_count = 1;
    vertices[0].x = 5 << 16;
    headless_schedule_shell(0, "rm kob20b.pal");
    const HeadlessRun run = headless_run(command_shell);
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(headless_shell_runs(), 1);
    EXPECT_EQ(file_exists_here("RESCUE00.KOB"), c.rescued);
    const std::string& output = headless_console_output();
    const std::string lines = load_failure_lines("kob20b.pal");
    EXPECT_EQ(output.rfind(lines, 0), 0u) << output;
    if (c.rescued) {
      EXPECT_NE(output.find("RESCUE00.KOB", lines.size()), std::string::npos) << output;
    } else {
      EXPECT_EQ(output, lines);
    }
  }
}

// Coming back from the shell rebuilds the screen from the files as they
// are then, puts the pointer home and shows the object with the same view.
TEST_F(Startup, ReturnFromTheShellReloadsAndKeepsTheObject) {
  write_data_files();
  pointer_x = last_pointer_x = 300;
  pointer_y = last_pointer_y = 5;
  angle_y = 77;
  view_distance = -600 << 16;
  render_mode = 1;
  modified = 1;
  vertex_count = 1;
  headless_schedule_shell(0, "head -c 64000 /dev/zero | tr '\\0' '\\004' > kob20b.gfx");
  const HeadlessRun run = headless_run(command_shell);
  ASSERT_TRUE(run.returned);
  EXPECT_EQ(headless_shell_runs(), 1);
  EXPECT_EQ(video_mode(), 0x13);
  EXPECT_EQ(pointer_x, 140);
  EXPECT_EQ(pointer_y, 100);
  EXPECT_EQ(last_pointer_x, 140);
  EXPECT_EQ(last_pointer_y, 100);
  EXPECT_EQ(angle_y, 77);
  EXPECT_EQ(view_distance, -600 << 16);
  EXPECT_EQ(render_mode, 1);
  EXPECT_EQ(modified, 1);
  EXPECT_EQ(vertex_count, 1);
  EXPECT_EQ(canvas[190 * 320 + 5], 4);  // outside the view window: the new artwork
  EXPECT_EQ(display_memory[190 * 320 + 5], 4);
  EXPECT_EQ(display_memory[100 * 320 + 5], 0);  // view window: refreshed
}

TEST_F(Startup, ClosingTheWindowRescuesUnsavedWork) {
  modified = 1;
  vertex_count = 2;
  const HeadlessRun run = headless_run(editor_close_requested);
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(video_mode(), 0x03);
  EXPECT_TRUE(file_exists_here("RESCUE00.KOB"));
  const std::string& output = headless_console_output();
  EXPECT_EQ(output.rfind("\nKOB 2.0 beta - Vector Editor\n", 0), 0u);
  EXPECT_NE(output.find("RESCUE00.KOB"), std::string::npos);
}

}  // namespace
