// The Options dialog and the Info box: what they draw, what their hit
// areas do, and how CANCEL restores the options.
#include "app/dialogs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gfx/canvas.h"
#include "gfx/text.h"
#include "platform/headless/headless.h"
#include "support/app_support.h"
#include "view3d/object_model.h"

namespace {

uint8_t pixel(int x, int y) { return display_memory[y * 320 + x]; }

// Glyphs that differ from code to code, so that text in the wrong place or
// the wrong character shows.
void make_test_glyphs() {
  for (int c = 32; c < 127; ++c)
    for (int i = 0; i < glyph_size; ++i) font_glyphs[c * glyph_size + i] = (c * 5 + i * 3) % 7 < 3;
}

// Resets the editor with test glyphs and a patterned screen, and lets a
// dialog run over the scheduled clicks. When the clicks do not close it,
// the watchdog stops it soon after, with the dialog still on the screen
// and the pointer parked in the bottom-right corner, away from it.
HeadlessRun run_dialog(void (*dialog)(), const std::vector<std::pair<int, int>>& clicks) {
  input_wait_frames(2);
  for (const auto& [x, y] : clicks) input_click(x, y);
  input_pointer_to(319, 199);
  headless_set_watchdog_ns(1'000'000'000);
  return headless_run(dialog);
}

void prepare(int32_t dots, int32_t speed) {
  reset_editor();
  make_test_glyphs();
  std::memset(display_memory, 4, sizeof display_memory);
  show_vertices = dots;
  rotation_speed = speed;
}

// The 8 x 8 cell at x, y shows character ch in fg over bg.
bool cell_shows(int x, int y, int ch, int fg, int bg) {
  for (int row = 0; row < 8; ++row)
    for (int column = 0; column < 8; ++column) {
      const bool dot = font_glyphs[ch * glyph_size + row * 8 + column] != 0;
      if (pixel(x + column, y + row) != (dot ? fg : bg)) return false;
    }
  return true;
}

constexpr int cross[][2] = {{168, 77}, {169, 78}, {170, 79}, {171, 80}, {172, 81}, {173, 82},
                            {173, 77}, {172, 78}, {171, 79}, {170, 80}, {169, 81}, {168, 82}};

bool cross_shown() {
  for (const auto& p : cross)
    if (pixel(p[0], p[1]) != 9) return false;
  return true;
}

bool check_box_empty() {
  for (int y = 77; y <= 82; ++y)
    for (int x = 168; x <= 173; ++x)
      if (pixel(x, y) != 7) return false;
  return true;
}

TEST(OptionsDialog, DrawsPanelButtonsArrowsMarkAndDigit) {
  prepare(1, 4);
  const HeadlessRun run = run_dialog(options_dialog, {{100, 100}, {20, 20}});
  ASSERT_TRUE(run.watchdog);
  EXPECT_EQ(pixel(55, 68), 15);
  EXPECT_EQ(pixel(224, 132), 8);
  EXPECT_EQ(pixel(60, 110), 7);
  EXPECT_EQ(pixel(54, 68), 4);
  EXPECT_EQ(pixel(225, 132), 4);
  EXPECT_EQ(pixel(63, 114), 15);  // OK
  EXPECT_EQ(pixel(114, 125), 8);
  EXPECT_EQ(pixel(132, 114), 15);  // CANCEL
  EXPECT_EQ(pixel(183, 125), 8);
  EXPECT_EQ(pixel(167, 76), 8);  // check box, sunken
  EXPECT_EQ(pixel(174, 83), 15);
  EXPECT_EQ(pixel(199, 92), 15);  // speed buttons, raised
  EXPECT_EQ(pixel(207, 99), 8);
  EXPECT_EQ(pixel(208, 92), 15);
  EXPECT_EQ(pixel(216, 99), 8);
  constexpr int arrows[][2] = {{203, 94}, {203, 97}, {201, 96}, {205, 96},
                               {212, 94}, {212, 97}, {210, 95}, {214, 95}};
  for (const auto& p : arrows) EXPECT_EQ(pixel(p[0], p[1]), 0) << p[0] << "," << p[1];
  EXPECT_TRUE(cross_shown());
  EXPECT_TRUE(cell_shows(183, 92, '4', 9, 7));
  EXPECT_TRUE(cell_shows(63, 76, 'V', 0, 7));
  EXPECT_TRUE(cell_shows(134, 116, 'C', 0, 7));
}

TEST(OptionsDialog, WithoutDotsTheBoxStartsEmpty) {
  prepare(0, 1);
  ASSERT_TRUE(run_dialog(options_dialog, {}).watchdog);
  EXPECT_TRUE(check_box_empty());
  EXPECT_TRUE(cell_shows(183, 92, '1', 9, 7));
}

TEST(OptionsDialog, CheckBoxTogglesTheMarkAndTheFlag) {
  prepare(1, 4);
  ASSERT_TRUE(run_dialog(options_dialog, {{170, 80}}).watchdog);
  EXPECT_EQ(show_vertices, 0);
  EXPECT_TRUE(check_box_empty());

  prepare(1, 4);
  ASSERT_TRUE(run_dialog(options_dialog, {{167, 76}, {174, 83}}).watchdog);
  EXPECT_EQ(show_vertices, 1);
  EXPECT_TRUE(cross_shown());
}

struct SpeedCase {
  int32_t start;
  int presses;
  int x;  // 203 increase, 212 decrease
  int32_t end;
};

// The speed stays within 1..9; each press redraws the digit opaque.
constexpr SpeedCase speed_cases[] = {
    {4, 1, 203, 5}, {9, 1, 203, 9}, {8, 3, 203, 9}, {4, 1, 212, 3}, {1, 1, 212, 1}, {3, 5, 212, 1},
};

TEST(OptionsDialog, SpeedButtonsClampAndRedrawTheDigit) {
  for (const SpeedCase& c : speed_cases) {
    prepare(1, c.start);
    std::vector<std::pair<int, int>> clicks(c.presses, {c.x, 95});
    ASSERT_TRUE(run_dialog(options_dialog, clicks).watchdog);
    EXPECT_EQ(rotation_speed, c.end) << c.start << " pressed " << c.presses;
    EXPECT_TRUE(cell_shows(183, 92, '0' + c.end, 9, 7)) << c.start;
  }
}

struct CloseCase {
  std::vector<std::pair<int, int>> clicks;
  int32_t dots, speed;
};

// OK keeps the changes; CANCEL puts back the values the dialog opened with,
// however many changes came before. Both end with a refresh, which paints
// the panel away.
TEST(OptionsDialog, OkKeepsAndCancelRestores) {
  const CloseCase cases[] = {
      {{{170, 80}, {203, 95}, {203, 95}, {63, 114}}, 0, 6},
      {{{170, 80}, {203, 95}, {203, 95}, {183, 125}}, 1, 4},
      {{{170, 80}, {170, 80}, {170, 80}, {212, 95}, {132, 114}}, 1, 4},
      {{{114, 125}}, 1, 4},
  };
  for (const CloseCase& c : cases) {
    prepare(1, 4);
    const HeadlessRun run = run_dialog(options_dialog, c.clicks);
    ASSERT_TRUE(run.returned);
    EXPECT_EQ(show_vertices, c.dots);
    EXPECT_EQ(rotation_speed, c.speed);
    EXPECT_EQ(pixel(55, 68), 0);
    EXPECT_EQ(pixel(150, 100), 0);
  }
}

// The text rows of the Info box hold exactly what draw_text writes for
// the counts right-aligned in four characters.
void expect_info_text(const char* vertices_line, const char* polygons_line) {
  std::vector<uint8_t> shown(display_memory, display_memory + display_size);
  fill_rect(80, 68, 199, 130, 7);
  draw_text(88, 76, 0, vertices_line);
  draw_text(88, 92, 0, polygons_line);
  draw_text(128, 112, 0, "OK");
  for (int y = 70; y <= 104; ++y)
    for (int x = 82; x <= 197; ++x)
      ASSERT_EQ(shown[y * 320 + x], pixel(x, y)) << x << "," << y << " for " << vertices_line;
}

struct InfoCase {
  int32_t vertex_count, polygon_count;
  const char* vertices_line;
  const char* polygons_line;
};

constexpr InfoCase info_cases[] = {
    {0, 0, "   0 Vertices", "   0 Polygons"},
    {5, 0, "   5 Vertices", "   0 Polygons"},
    {1000, 999, "1000 Vertices", " 999 Polygons"},
};

TEST(InfoBox, ShowsTheCountsRightAligned) {
  for (const InfoCase& c : info_cases) {
    prepare(1, 4);
    vertex_count = c.vertex_count;
    polygon_count = c.polygon_count;
    ASSERT_TRUE(run_dialog(info_box, {}).watchdog);
    expect_info_text(c.vertices_line, c.polygons_line);
  }
}

TEST(InfoBox, BevelsAndTheDarkCornerOfOk) {
  prepare(1, 4);
  ASSERT_TRUE(run_dialog(info_box, {}).watchdog);
  EXPECT_EQ(pixel(80, 68), 15);
  EXPECT_EQ(pixel(80, 131), 15);
  EXPECT_EQ(pixel(199, 68), 8);
  EXPECT_EQ(pixel(199, 131), 8);
  EXPECT_EQ(pixel(81, 131), 8);
  EXPECT_EQ(pixel(150, 130), 7);
  EXPECT_EQ(pixel(200, 100), 4);
  EXPECT_EQ(pixel(100, 132), 4);
  EXPECT_EQ(pixel(120, 108), 15);
  EXPECT_EQ(pixel(151, 108), 8);
  EXPECT_EQ(pixel(120, 123), 8);
  EXPECT_EQ(pixel(151, 123), 8);
  EXPECT_EQ(pixel(120, 115), 15);
}

// Only OK closes the box; the refresh then paints it away.
TEST(InfoBox, OnlyOkCloses) {
  prepare(1, 4);
  ASSERT_TRUE(
      run_dialog(info_box, {{119, 115}, {152, 115}, {130, 107}, {130, 124}, {90, 80}, {10, 10}})
          .watchdog);
  EXPECT_EQ(pixel(80, 68), 15);

  prepare(1, 4);
  ASSERT_TRUE(run_dialog(info_box, {{90, 80}, {151, 123}}).returned);
  EXPECT_EQ(pixel(80, 68), 0);
  EXPECT_EQ(pixel(120, 108), 0);
}

}  // namespace
