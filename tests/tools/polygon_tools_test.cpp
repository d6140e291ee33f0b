// The polygon tools: building triangles from picks and a swatch, the
// repeated and missing corners, the full table, deleting, recolouring and
// reading out the colour under the pointer.
#include "tools/polygon_tools.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/headless/headless.h"
#include "support/app_support.h"
#include "support/tools_support.h"
#include "support/view3d_support.h"
#include "tools/vertex_tools.h"
#include "ui/editor_state.h"
#include "ui/pointer.h"
#include "view3d/object_model.h"

using namespace tools_test;

namespace {

// Screen positions of the front corners.
constexpr int32_t corner_x[] = {130, 150, 140, 140};
constexpr int32_t corner_y[] = {110, 110, 90, 100};

void click_corner(int v) { input_click(corner_x[v], corner_y[v]); }

void expect_every_state_normal() {
  for (int32_t v = 0; v < vertex_count; ++v)
    EXPECT_EQ(vertices[v].state, vertex_normal) << "vertex " << v;
}

TEST(AddPolygons, ThreePicksAndASwatchMakeATriangleInPickOrder) {
  reset_tools();
  add_front_corners();
  input_wait_frames(2);
  click_corner(0);
  click_corner(1);
  const std::string two_corners = picture_at(input_cursor_ns);
  click_corner(2);
  input_click(107, 70);  // column 2, row 3 of the grid: colour 51
  input_right_click(20, 20);
  const HeadlessRun run = headless_run(add_polygons);
  ASSERT_TRUE(run.returned);
  ASSERT_EQ(polygon_count, 1);
  EXPECT_EQ(corners_of(0), (Corners{0, 1, 2, 51}));
  EXPECT_EQ(polygons[0].visible, 1);
  EXPECT_EQ(display_memory[105 * 320 + 140], 51);
  expect_every_state_normal();
  EXPECT_EQ(modified, 1);
  EXPECT_EQ(dialog_cancelled, 1);
  EXPECT_TRUE(button_released(display_memory, ToolButton::add_polygons));
  // The corners picked so far show in the corner colour, except where the
  // next pick highlights the vertex under the pointer.
  const std::vector<uint8_t> picture = read_picture(two_corners);
  ASSERT_FALSE(picture.empty());
  EXPECT_EQ(picture[110 * 320 + 130], vertex_corner);
  EXPECT_EQ(picture[110 * 320 + 150], highlight_color);
  EXPECT_EQ(picture[90 * 320 + 140], vertex_normal);
  EXPECT_TRUE(button_pressed(picture.data(), ToolButton::add_polygons));
}

TEST(AddPolygons, ARepeatedCornerIsPickedAgain) {
  reset_tools();
  add_front_corners();
  input_wait_frames(2);
  click_corner(0);
  click_corner(0);
  click_corner(1);
  click_corner(0);
  click_corner(1);
  click_corner(2);
  input_click(95, 52);
  input_right_click(20, 20);
  headless_run(add_polygons);
  ASSERT_EQ(polygon_count, 1);
  EXPECT_EQ(corners_of(0), (Corners{0, 1, 2, 16}));
}

// Four vertices can be picked, so the right click on the taken corner does
// not end the tool: it is still running, its button pressed, until the
// click on the next new corner, which it takes before it ends.
TEST(AddPolygons, ARightClickOnARepeatedCornerEndsAfterTheNextNewCorner) {
  reset_tools();
  add_front_corners();
  input_wait_frames(2);
  click_corner(0);
  input_right_click(corner_x[0], corner_y[0]);
  const std::string after_right_click = picture_at(input_cursor_ns);
  click_corner(1);
  const HeadlessRun run = headless_run(add_polygons);
  ASSERT_TRUE(run.returned);
  EXPECT_EQ(polygon_count, 0);
  expect_every_state_normal();
  EXPECT_EQ(pointer_x, corner_x[1]);
  EXPECT_EQ(pointer_y, corner_y[1]);
  const std::vector<uint8_t> picture = read_picture(after_right_click);
  ASSERT_FALSE(picture.empty());
  EXPECT_TRUE(button_pressed(picture.data(), ToolButton::add_polygons));
  EXPECT_EQ(picture[corner_y[0] * 320 + corner_x[0]], highlight_color);
}

// However few vertices there are, the user can leave.
TEST(AddPolygons, CanAlwaysBeLeft) {
  // No vertices: left picks find nothing and are repeated; a right one ends.
  reset_tools();
  input_click(100, 100);
  input_click(120, 100);
  input_right_click(100, 100);
  EXPECT_TRUE(headless_run(add_polygons).returned);
  EXPECT_EQ(polygon_count, 0);
  EXPECT_EQ(modified, 1);

  // Two vertices: no third corner can come, so a right click on a corner
  // already taken ends.
  reset_tools();
  add_projected_vertex(40, 0, -50);
  add_projected_vertex(-40, 0, -50);
  click_corner(0);
  click_corner(1);
  input_right_click(corner_x[0], corner_y[0]);
  EXPECT_TRUE(headless_run(add_polygons).returned);
  EXPECT_EQ(polygon_count, 0);
  expect_every_state_normal();

  // Three vertices, one projected so far off that no pick can reach it.
  reset_tools();
  add_projected_vertex(40, 0, -50);
  add_projected_vertex(-40, 0, -50);
  const int far = add_projected_vertex(100, 1023, 0);
  ASSERT_LT(vertices[far].sx, -1000);
  click_corner(0);
  click_corner(1);
  input_right_click(corner_x[1], corner_y[1]);
  EXPECT_TRUE(headless_run(add_polygons).returned);
  EXPECT_EQ(polygon_count, 0);

  // Three vertices on the screen or near it, but one of them is never the
  // nearest to any pointer position: it stands on a lower-numbered vertex
  // (as Enter leaves them), or just off the screen behind one on its edge.
  struct Unreachable {
    const char* name;
    int32_t x, y, z;  // the third vertex, beside one at (130, 110) and the second
    int32_t second_x;
  };
  const Unreachable unreachable[] = {
      {"stacked on the first", 40, 0, -50, -40},           // second at (150, 110)
      {"off the screen behind the edge", 580, 0, 0, 560},  // second at (0, 100), third at (-5, 100)
  };
  for (const Unreachable& u : unreachable) {
    reset_tools();
    add_projected_vertex(40, 0, -50);
    const int second = add_projected_vertex(u.second_x, 0, u.second_x == -40 ? -50 : 0);
    add_projected_vertex(u.x, u.y, u.z);
    click_corner(0);
    input_click(vertices[second].sx, vertices[second].sy);
    input_click(corner_x[0], corner_y[0]);  // the first again: repeated
    input_right_click(corner_x[0], corner_y[0]);
    EXPECT_TRUE(headless_run(add_polygons).returned) << u.name;
    EXPECT_EQ(polygon_count, 0) << u.name;
    expect_every_state_normal();
  }
}

TEST(AddPolygons, AFullTableRefusesTheTriangleAndGoesOnPicking) {
  reset_tools();
  add_front_corners();
  for (int p = 0; p < max_polygons; ++p) add_triangle(0, 2, 1, 40);  // facing away
  input_wait_frames(2);
  click_corner(0);
  click_corner(1);
  click_corner(2);
  input_wait_ms(1100);
  const std::string refused = picture_at(input_cursor_ns);
  input_right_click(20, 20);
  const HeadlessRun run = headless_run(add_polygons);
  ASSERT_TRUE(run.returned);
  EXPECT_EQ(polygon_count, max_polygons);
  EXPECT_EQ(corners_of(max_polygons), (Corners{0, 0, 0, 0}));
  EXPECT_EQ(tone_spans(), (std::vector<ToneSpan>{{100, 1000}}));
  const std::vector<uint8_t> picture = read_picture(refused);
  ASSERT_FALSE(picture.empty());
  EXPECT_NE(picture[51 * 320 + 94], 14);  // no colour picker
  EXPECT_EQ(picture[110 * 320 + 130], vertex_normal);
  EXPECT_EQ(picture[110 * 320 + 150], vertex_normal);
  expect_every_state_normal();
}

TEST(DeletePolygons, EachLeftClickOnAPolygonDeletesIt) {
  reset_tools();
  add_front_corners();
  add_triangle(0, 1, 2, 40);
  dialog_cancelled = 1;  // left over from a vertex tool's right click
  input_wait_frames(2);
  input_click(20, 20);  // on no polygon: nothing
  input_wait_frames(2);
  const std::string before = picture_at(input_cursor_ns);
  input_click(140, 105);
  input_right_click(140, 105);
  const HeadlessRun run = headless_run(delete_polygons);
  ASSERT_TRUE(run.returned);
  EXPECT_EQ(polygon_count, 0);
  EXPECT_EQ(dialog_cancelled, 0);
  EXPECT_EQ(modified, 1);
  EXPECT_EQ(display_memory[105 * 320 + 140], 0);
  EXPECT_TRUE(button_released(display_memory, ToolButton::delete_polygons));
  const std::vector<uint8_t> picture = read_picture(before);
  ASSERT_FALSE(picture.empty());
  EXPECT_EQ(picture[105 * 320 + 141], 40);
}

TEST(DeletePolygon, LaterRecordsMoveDownAndTheLastKeepsItsContents) {
  reset_tools();
  for (int p = 0; p < 4; ++p) add_triangle(p, p + 1, p + 2, 20 + p);
  delete_polygon(1);
  ASSERT_EQ(polygon_count, 3);
  EXPECT_EQ(corners_of(0), (Corners{0, 1, 2, 20}));
  EXPECT_EQ(corners_of(1), (Corners{2, 3, 4, 22}));
  EXPECT_EQ(corners_of(2), (Corners{3, 4, 5, 23}));
  EXPECT_EQ(corners_of(3), (Corners{3, 4, 5, 23}));
  EXPECT_EQ(modified, 1);
}

TEST(RecolorPolygons, TheColourPickedOr255OffTheGrid) {
  reset_tools();
  add_front_corners();
  add_triangle(0, 1, 2, 40);
  input_wait_frames(2);
  input_click(140, 105);
  input_click(101, 52);   // 32
  input_click(140, 105);  // picked by its new colour
  input_click(20, 20);    // off the grid
  input_right_click(20, 20);
  const HeadlessRun run = headless_run(recolor_polygons);
  ASSERT_TRUE(run.returned);
  EXPECT_EQ(polygons[0].color, 255);
  EXPECT_EQ(display_memory[105 * 320 + 141], 255);
  EXPECT_EQ(dialog_cancelled, 0);
  EXPECT_EQ(modified, 1);
  EXPECT_TRUE(button_released(display_memory, ToolButton::recolor_polygons));
}

TEST(ColorReadout, ShowsTheLastColourUnderThePointer) {
  reset_tools();
  add_front_corners();
  add_triangle(0, 1, 2, 40);
  input_wait_frames(3);
  const std::string at_start = picture_at(input_cursor_ns);
  input_wait_frames(1);
  input_pointer_to(140, 105);
  input_wait_frames(6);
  const std::string on_polygon = picture_at(input_cursor_ns);
  input_wait_frames(1);
  input_pointer_to(20, 150);
  input_wait_frames(6);
  input_click(20, 150);  // the left button does nothing
  input_right_click(20, 150);
  const HeadlessRun run = headless_run(color_readout);
  ASSERT_TRUE(run.returned);
  EXPECT_EQ(status_text(73, 196), "color= 40");
  EXPECT_EQ(modified, 0);
  EXPECT_EQ(display_memory[110 * 320 + 140], 0);  // the outline is gone
  EXPECT_TRUE(button_released(display_memory, ToolButton::color_readout));
  const std::vector<uint8_t> start = read_picture(at_start);
  const std::vector<uint8_t> on = read_picture(on_polygon);
  ASSERT_FALSE(start.empty());
  ASSERT_FALSE(on.empty());
  EXPECT_EQ(text_at(start.data(), 2, 190, 9, 0, 7, 7), "color=  0");
  EXPECT_EQ(text_at(on.data(), 2, 190, 9, 0, 7, 7), "color= 40");
  EXPECT_EQ(on[110 * 320 + 140], outline_color);
  EXPECT_EQ(on[105 * 320 + 140], pointer_color);
  EXPECT_TRUE(button_pressed(on.data(), ToolButton::color_readout));
}

}  // namespace
