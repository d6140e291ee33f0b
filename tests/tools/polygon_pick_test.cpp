// Picking triangles by what the screen shows: the crossing test, the
// three conditions of polygon_at_pointer, and the picking loop with its
// lingering outline.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/headless/headless.h"
#include "support/app_support.h"
#include "support/tools_support.h"
#include "support/view3d_support.h"
#include "tools/polygon_tools.h"
#include "ui/editor_state.h"
#include "ui/pointer.h"
#include "view3d/object_model.h"

using namespace tools_test;

namespace {

struct CrossingCase {
  int32_t corners[6];
  int32_t px, py;
  int inside;
};

constexpr int32_t low = std::numeric_limits<int32_t>::min();
constexpr int32_t high = std::numeric_limits<int32_t>::max();

TEST(PointInTriangle, HalfOpenCrossingsWhateverTheCornerOrder) {
  const CrossingCase cases[] = {
      {{0, 0, 10, 0, 0, 10}, 5, 0, 1},   // the upper edge's row counts
      {{0, 0, 10, 0, 0, 10}, 0, 5, 1},   // on the left edge's column
      {{0, 0, 10, 0, 0, 10}, 5, 5, 0},   // on the slanted edge's column: no toggle
      {{0, 0, 10, 0, 0, 10}, 5, 10, 0},  // the lower corner's row does not count
      {{0, 0, 10, 0, 0, 10}, 1, 1, 1},
      {{0, 0, 10, 0, 0, 10}, -1, 5, 0},
      {{0, 0, 10, 0, 0, 10}, 3, -1, 0},
      {{5, 5, 5, 5, 5, 5}, 5, 5, 0},  // degenerate: every edge horizontal
      {{low, low, high, low, low, high}, -10, -10, 1},
      {{low, low, high, high, low, high}, high, 0, 0},
  };
  for (const CrossingCase& c : cases) {
    const int32_t* k = c.corners;
    // Every order of the three corners gives the same answer.
    const int orders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (const auto& o : orders) {
      EXPECT_EQ(point_in_triangle(k[2 * o[0]], k[2 * o[0] + 1], k[2 * o[1]], k[2 * o[1] + 1],
                                  k[2 * o[2]], k[2 * o[2] + 1], c.px, c.py),
                c.inside)
          << c.px << "," << c.py << " order " << o[0] << o[1] << o[2];
    }
  }
}

struct AtPointerCase {
  const char* name;
  int32_t visible[2];
  int32_t colors[2];
  int32_t pixel;
  int polygon;
};

TEST(PolygonAtPointer, FirstVisibleContainingPolygonOfThePixelsColour) {
  const AtPointerCase cases[] = {
      {"same colour: the lower index wins", {1, 1}, {40, 40}, 40, 0},
      {"the colour decides", {1, 1}, {40, 50}, 50, 1},
      {"facing away is never picked", {0, 1}, {40, 40}, 40, 1},
      {"a dot's colour matches none", {1, 1}, {40, 50}, 7, -1},
      {"the colour is compared whole", {1, 1}, {0x100 | 40, 0x200 | 40}, 40, -1},
  };
  // Two triangles over the same corners, the pointer inside both.
  for (const AtPointerCase& c : cases) {
    reset_tools();
    add_screen_vertex(100, 100);
    add_screen_vertex(100, 140);
    add_screen_vertex(160, 100);
    add_triangle(0, 1, 2, c.colors[0]);
    add_triangle(0, 1, 2, c.colors[1]);
    polygons[0].visible = c.visible[0];
    polygons[1].visible = c.visible[1];
    pointer_x = 110;
    pointer_y = 110;
    EXPECT_EQ(polygon_at_pointer(c.pixel), c.polygon) << c.name;
  }
}

int picked;

void run_pick() { picked = pick_polygon(); }

// One triangle of colour 40 over the front corners, facing the viewer or,
// with its corners the other way round, away.
void facing_triangle(bool facing) {
  add_front_corners();
  ASSERT_EQ(vertices[0].sx, 130);
  ASSERT_EQ(vertices[0].sy, 110);
  ASSERT_EQ(vertices[1].sx, 150);
  ASSERT_EQ(vertices[2].sy, 90);
  ASSERT_EQ(vertices[3].sx, 140);
  ASSERT_EQ(vertices[3].sy, 100);
  if (facing) {
    add_triangle(0, 1, 2, 40);
  } else {
    add_triangle(0, 2, 1, 40);
  }
}

struct PickCase {
  const char* name;
  bool facing;
  int32_t x, y;
  uint32_t button;
  int picked;
  int32_t cancelled;
};

TEST(PickPolygon, PicksWhatTheScreenShows) {
  const PickCase cases[] = {
      {"left click inside", true, 140, 105, left_button, 0, 0},
      {"facing away", false, 140, 105, left_button, -1, 0},
      {"outside", true, 100, 105, left_button, -1, 0},
      {"on a vertex dot over the fill", true, 140, 100, left_button, -1, 0},
      {"right button", true, 140, 105, right_button, -1, 1},
  };
  for (const PickCase& c : cases) {
    reset_tools();
    facing_triangle(c.facing);
    input_wait_frames(2);
    input_pointer_to(c.x, c.y);
    input_buttons(c.button);
    input_wait_frames(4);
    input_buttons(0);
    const HeadlessRun run = headless_run(run_pick);
    ASSERT_TRUE(run.returned) << c.name;
    EXPECT_EQ(picked, c.picked) << c.name;
    EXPECT_EQ(dialog_cancelled, c.cancelled) << c.name;
    // The refresh at the end leaves no outline and no pointer.
    EXPECT_EQ(display_memory[108 * 320 + 140], c.facing ? 40 : 0) << c.name;
    EXPECT_NE(display_memory[c.y * 320 + c.x], pointer_color) << c.name;
  }
}

TEST(PickPolygon, OutlineLingersAfterThePointerLeaves) {
  reset_tools();
  facing_triangle(true);
  input_wait_frames(2);
  input_pointer_to(140, 105);
  input_wait_frames(6);
  const std::string on_polygon = picture_at(input_cursor_ns);
  input_wait_frames(1);
  input_pointer_to(20, 150);
  input_wait_frames(6);
  const std::string off_polygon = picture_at(input_cursor_ns);
  input_wait_frames(1);
  input_click(20, 150);
  headless_run(run_pick);
  EXPECT_EQ(picked, -1);
  EXPECT_EQ(dialog_cancelled, 0);

  const std::vector<uint8_t> on = read_picture(on_polygon);
  const std::vector<uint8_t> off = read_picture(off_polygon);
  ASSERT_FALSE(on.empty());
  ASSERT_FALSE(off.empty());
  for (const std::vector<uint8_t>* picture : {&on, &off}) {
    // The edge from a to b, along row 110, and the fill inside.
    EXPECT_EQ((*picture)[110 * 320 + 140], outline_color);
    EXPECT_EQ((*picture)[105 * 320 + 140 + 1], 40);
  }
  EXPECT_EQ(on[105 * 320 + 140], pointer_color);
  EXPECT_EQ(text_at(on.data(), 2, 190, 20, 0, 7, 7), "index=0");
  EXPECT_EQ(off[150 * 320 + 20], pointer_color);
  EXPECT_EQ(text_at(off.data(), 2, 190, 20, 0, 7, 7), "index=-1");
}

}  // namespace
