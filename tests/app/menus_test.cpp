// The File, View and Mode menus: what answers a click, the presets, the
// render modes and New.
#include "app/menus.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gfx/canvas.h"
#include "platform/headless/headless.h"
#include "support/app_support.h"
#include "ui/editor_state.h"
#include "view3d/object_model.h"

namespace {

uint8_t pixel(int x, int y) { return display_memory[y * 320 + x]; }

struct Point {
  int x, y;
};

// Clicks that must not close the menu: its frame and margins, the title
// bar, other titles, the view window and the tool panel.
const std::vector<Point> file_misses = {{1, 16},  {35, 16}, {10, 12}, {10, 13},   {10, 54},
                                        {10, 55}, {40, 5},  {10, 5},  {140, 100}, {290, 20}};
const std::vector<Point> view_misses = {{37, 16}, {86, 16}, {40, 12}, {40, 13},
                                        {40, 62}, {40, 63}, {5, 5},   {100, 30}};
const std::vector<Point> mode_misses = {{132, 16}, {190, 16}, {140, 12}, {140, 13},
                                        {140, 38}, {140, 39}, {40, 5},   {290, 100}};

void schedule_clicks(const std::vector<Point>& clicks) {
  input_wait_frames(2);
  for (const Point& click : clicks) input_click(click.x, click.y);
}

TEST(Menus, FileMenuIsLeftOnlyByAnEntry) {
  reset_editor();
  schedule_clicks(file_misses);
  input_click(10, 50);  // Exit
  const HeadlessRun run = headless_run(file_menu);
  EXPECT_TRUE(run.returned);
  EXPECT_EQ(quit_requested, 1);
  // Exit redraws nothing: the box is still there, light at the top left,
  // dark at the bottom right.
  EXPECT_EQ(pixel(0, 12), 15);
  EXPECT_EQ(pixel(35, 55), 8);
  EXPECT_EQ(pixel(20, 40), 7);
}

TEST(Menus, ViewMenuIsLeftOnlyByAnEntry) {
  reset_editor();
  schedule_clicks(view_misses);
  input_click(40, 61);  // last row of "Bottom"
  const HeadlessRun run = headless_run(view_menu);
  EXPECT_TRUE(run.returned);
  EXPECT_EQ(angle_x, 255);
}

TEST(Menus, ModeMenuIsLeftOnlyByAnEntry) {
  reset_editor();
  schedule_clicks(mode_misses);
  input_click(189, 22);  // Wire, at the right end of its row
  const HeadlessRun run = headless_run(mode_menu);
  EXPECT_TRUE(run.returned);
  EXPECT_EQ(render_mode, 1);
}

struct PresetCase {
  int row;
  int32_t x, y, z;
};

// A quarter or half turn is one step short: 255, 511, 767.
constexpr PresetCase preset_cases[] = {
    {14, 0, 0, 0},   {29, 0, 511, 0}, {30, 0, 255, 0},
    {45, 0, 767, 0}, {50, 767, 0, 0}, {54, 255, 0, 0},
};

// The refresh after an entry paints the box away.
void expect_box_wiped(int left, int top) {
  EXPECT_EQ(pixel(left, top), 0);
  EXPECT_EQ(pixel(left + 10, top + 4), 0);
}

TEST(Menus, ViewPresetsSetAllThreeAnglesAndRefresh) {
  for (const PresetCase& c : preset_cases) {
    reset_editor();
    angle_x = 100;
    angle_y = 200;
    angle_z = 300;
    input_wait_frames(2);
    input_click(60, c.row);
    headless_run(view_menu);
    EXPECT_EQ(angle_x, c.x) << "row " << c.row;
    EXPECT_EQ(angle_y, c.y) << "row " << c.row;
    EXPECT_EQ(angle_z, c.z) << "row " << c.row;
    expect_box_wiped(36, 12);
  }
}

struct ModeCase {
  int row;
  int32_t before, after;
};

// Choosing the mode in force still redraws.
constexpr ModeCase mode_cases[] = {
    {14, 2, 0}, {22, 2, 1}, {30, 0, 2}, {14, 0, 0}, {29, 1, 1}, {37, 2, 2},
};

TEST(Menus, ModeEntriesSetTheModeAndAlwaysRefresh) {
  for (const ModeCase& c : mode_cases) {
    reset_editor();
    render_mode = c.before;
    input_wait_frames(2);
    input_click(150, c.row);
    headless_run(mode_menu);
    EXPECT_EQ(render_mode, c.after) << "row " << c.row;
    expect_box_wiped(132, 12);
  }
}

// New empties the object and resets the view; everything else stays,
// the unsaved-change flag included, so Exit still offers to save.
TEST(Menus, NewEmptiesTheObjectAndKeepsTheRest) {
  reset_editor();
  for (int i = 0; i < 3; ++i) {
    vertices[i].x = (i + 1) << 16;
    vertices[i].y = (i + 2) << 16;
    vertices[i].z = (i + 3) << 16;
    vertices[i].state = vertex_current;
  }
  vertices[999].z = 5;
  vertex_count = 3;
  polygons[0] = Polygon{0, 1, 2, 0, 40, 1};
  polygon_count = 1;
  visible_count = 1;
  angle_x = 10;
  angle_y = 20;
  angle_z = 30;
  view_distance = -500 << 16;
  render_mode = 1;
  show_vertices = 0;
  rotation_speed = 7;
  modified = 1;
  std::strcpy(file_name, "CUBE.KOB");
  std::memset(display_memory, 4, sizeof display_memory);

  input_wait_frames(2);
  input_click(10, 16);
  const HeadlessRun run = headless_run(file_menu);
  EXPECT_TRUE(run.returned);

  EXPECT_EQ(vertex_count, 0);
  EXPECT_EQ(polygon_count, 0);
  EXPECT_EQ(visible_count, 0);
  for (int i = 0; i < max_vertices; ++i) {
    ASSERT_EQ(vertices[i].x | vertices[i].y | vertices[i].z, 0) << "vertex " << i;
  }
  EXPECT_EQ(vertices[0].state, vertex_current);
  EXPECT_EQ(polygons[0].c, 2);
  EXPECT_EQ(polygons[0].color, 40);
  EXPECT_EQ(angle_x | angle_y | angle_z, 0);
  EXPECT_EQ(view_distance, initial_view_distance);
  EXPECT_EQ(render_mode, 1);
  EXPECT_EQ(show_vertices, 0);
  EXPECT_EQ(rotation_speed, 7);
  EXPECT_EQ(modified, 1);
  EXPECT_STREQ(file_name, "CUBE.KOB");
  // The view window is cleared and the reset-zoom button ends released.
  for (int y = 12; y <= 187; ++y)
    for (int x = 0; x <= 279; ++x) ASSERT_EQ(pixel(x, y), 0) << x << "," << y;
  EXPECT_EQ(pixel(282, 98), 15);
  EXPECT_EQ(pixel(299, 98), 8);
  EXPECT_EQ(pixel(282, 113), 15);
  EXPECT_EQ(pixel(299, 113), 8);
}

}  // namespace
