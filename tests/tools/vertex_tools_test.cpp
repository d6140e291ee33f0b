// The add, move and read-out vertex tools: axis keys and quarter-unit
// steps, Enter, space and Escape, the stacked vertex, the coordinate
// read-outs, the refusal beeps and the capacity of the table.
#include "tools/vertex_tools.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/headless/headless.h"
#include "support/app_support.h"
#include "support/tools_support.h"
#include "support/view3d_support.h"
#include "ui/editor_state.h"
#include "ui/pointer.h"
#include "view3d/object_model.h"

using namespace tools_test;

namespace {

constexpr int32_t unit = 65536;
constexpr int32_t quarter = 16384;

struct Position {
  int32_t x, y, z;
  bool operator==(const Position&) const = default;
};

Position position_of(int v) { return {vertices[v].x, vertices[v].y, vertices[v].z}; }

std::ostream& operator<<(std::ostream& out, const Position& p) {
  return out << "(" << p.x << ", " << p.y << ", " << p.z << ")";
}

TEST(AddVertices, EnterAndSpaceFixAndOpenTheNextOnTopEscapeDropsTheOpenOne) {
  reset_tools();
  pointer_x = last_pointer_x = 30;
  pointer_y = last_pointer_y = 40;
  input_wait_frames(2);
  input_move(-8, 0);  // axis 1: x grows by four quarters
  input_wait_frames(3);
  const std::string placing = picture_at(input_cursor_ns);
  input_wait_frames(1);
  input_key(13);
  input_wait_frames(2);
  input_key('2');
  input_wait_frames(2);
  input_move(0, -4);  // axis 2: z grows by two quarters
  input_wait_frames(2);
  input_key(' ');
  input_wait_frames(2);
  input_key(13);  // fixes a vertex standing exactly on the last one
  input_wait_frames(2);
  input_key(27);
  const HeadlessRun run = headless_run(add_vertices);
  ASSERT_TRUE(run.returned);

  ASSERT_EQ(vertex_count, 3);
  EXPECT_EQ(position_of(0), (Position{unit, 0, 0}));
  EXPECT_EQ(position_of(1), (Position{unit, 0, 2 * quarter}));
  EXPECT_EQ(position_of(2), position_of(1));
  for (int v = 0; v < 3; ++v) EXPECT_EQ(vertices[v].state, vertex_placed) << v;
  EXPECT_EQ((Position{new_vertex_position[0], new_vertex_position[1], new_vertex_position[2]}),
            position_of(2));
  EXPECT_EQ(modified, 1);
  // The pointer goes to the centre; its last drawn place stays.
  EXPECT_EQ(pointer_x, 140);
  EXPECT_EQ(pointer_y, 100);
  EXPECT_EQ(last_pointer_x, 30);
  EXPECT_EQ(last_pointer_y, 40);
  EXPECT_TRUE(area_is(display_memory, 2, 190, 278, 196, 7));
  EXPECT_TRUE(button_released(display_memory, ToolButton::add_vertices));

  // While placing: the read-out, the open vertex in the current colour at
  // its projection, the button pressed and no pointer.
  const std::vector<uint8_t> picture = read_picture(placing);
  ASSERT_FALSE(picture.empty());
  EXPECT_EQ(text_at(picture.data(), 2, 190, 34), "X=     -1  Y=      0  Z=      0");
  EXPECT_EQ(picture[100 * 320 + 139], vertex_current);
  EXPECT_TRUE(button_pressed(picture.data(), ToolButton::add_vertices));
}

TEST(AddVertices, OpensWhereTheRecordStandsAndAKeyWaitingAtTheStartUsesTheLastPosition) {
  reset_tools();
  vertices[0].x = 1 * unit;  // left behind by an earlier vertex
  vertices[0].y = 2 * unit;
  vertices[0].z = 3 * unit;
  new_vertex_position[0] = 5 * unit;
  new_vertex_position[1] = 6 * unit;
  new_vertex_position[2] = 7 * unit;
  input_key(13);
  input_wait_frames(3);
  input_key(27);
  headless_run(add_vertices);
  ASSERT_EQ(vertex_count, 1);
  EXPECT_EQ(position_of(0), (Position{1 * unit, 2 * unit, 3 * unit}));
  // The dropped vertex leaves its record as it was.
  EXPECT_EQ(position_of(1), (Position{5 * unit, 6 * unit, 7 * unit}));
}

TEST(AddVertices, EscapeAtOnceAddsNothingButSetsModified) {
  reset_tools();
  add_model_vertex(1, 1, 1);
  add_model_vertex(2, 2, 2);
  input_key(27);
  headless_run(add_vertices);
  EXPECT_EQ(vertex_count, 2);
  EXPECT_EQ(modified, 1);
}

struct StepCase {
  int axis_key;
  int dx, dy;  // each of three reads
  Position change;
};

TEST(AddVertices, AxisStepsAreHalvedCountsOfQuarterUnits) {
  const StepCase cases[] = {
      {'1', 1, 0, {0, 0, 0}},             // +1 halves to 0
      {'1', -1, 0, {3 * quarter, 0, 0}},  // -1 halves to -1
      {'1', 5, 9, {-6 * quarter, 0, 0}},  // the vertical count plays no part on axis 1
      {'2', 0, 4, {0, 0, -6 * quarter}},  // mouse toward the user: down
      {'3', 7, 4, {0, 6 * quarter, 0}},   // mouse toward the user: toward the viewer
      {'3', 0, -3, {0, -6 * quarter, 0}},
  };
  for (const StepCase& c : cases) {
    reset_tools();
    input_key(c.axis_key);
    for (int read = 0; read < 3; ++read) {
      input_wait_frames(2);
      input_move(c.dx, c.dy);
    }
    input_wait_frames(2);
    input_key(13);
    input_wait_frames(2);
    input_key(27);
    headless_run(add_vertices);
    ASSERT_EQ(vertex_count, 1);
    EXPECT_EQ(position_of(0), c.change) << char(c.axis_key) << " by " << c.dx << "," << c.dy;
  }
}

TEST(AddVertices, NeverGrowsPastTheTable) {
  // Full at the start: nothing opens, the refusal beep, the usual ending.
  reset_tools();
  vertex_count = max_vertices;
  pointer_x = 20;
  const HeadlessRun full = headless_run(add_vertices);
  ASSERT_TRUE(full.returned);
  EXPECT_EQ(vertex_count, max_vertices);
  EXPECT_EQ(tone_spans(), (std::vector<ToneSpan>{{100, 1000}}));
  EXPECT_EQ(modified, 1);
  EXPECT_EQ(pointer_x, 140);
  EXPECT_TRUE(button_released(display_memory, ToolButton::add_vertices));

  // Fixing the vertex that fills the table ends the command, keeping it.
  reset_tools();
  vertex_count = max_vertices - 2;
  input_key(13);
  input_wait_frames(2);
  input_move(-2, 0);
  input_wait_frames(2);
  input_key(' ');
  const HeadlessRun filled = headless_run(add_vertices);
  ASSERT_TRUE(filled.returned);
  EXPECT_EQ(vertex_count, max_vertices);
  EXPECT_EQ(vertices[max_vertices - 1].state, vertex_placed);
  EXPECT_EQ(vertices[max_vertices - 1].x, quarter);
  EXPECT_EQ(tone_spans(), (std::vector<ToneSpan>{{100, 1000}}));
  EXPECT_TRUE(button_released(display_memory, ToolButton::add_vertices));
}

// The vertex at x, y, z in model units, projected; a click brings the pick
// onto it.
int vertex_to_pick(int32_t x, int32_t y, int32_t z) {
  const int v = add_projected_vertex(x, y, z);
  input_click(vertices[v].sx, vertices[v].sy);
  return v;
}

TEST(MoveVertex, EscapePutsBackExactlyWhatWasPicked) {
  reset_tools();
  add_projected_vertex(-30, 0, 0);
  const int v = vertex_to_pick(2, 3, 4);
  vertices[v].x += 123;  // a fraction the steps would never make
  input_move(-20, 0);
  input_wait_frames(2);
  input_key('3');
  input_wait_frames(2);
  input_move(0, 6);
  input_wait_frames(2);
  const std::string moving = picture_at(input_cursor_ns);
  input_wait_frames(1);
  input_key(27);
  headless_run(move_vertex);
  EXPECT_EQ(position_of(v), (Position{2 * unit + 123, 3 * unit, 4 * unit}));
  EXPECT_EQ(vertices[v].state, vertex_normal);
  EXPECT_EQ(modified, 1);
  EXPECT_TRUE(area_is(display_memory, 2, 190, 278, 196, 7));
  EXPECT_TRUE(button_released(display_memory, ToolButton::move_vertex));
  const std::vector<uint8_t> picture = read_picture(moving);
  ASSERT_FALSE(picture.empty());
  // x went from 2.0019 up 2.5 units, y from 3 up 0.75.
  EXPECT_EQ(text_at(picture.data(), 2, 190, 34), "X=     -5  Y=      4  Z=      3");
}

TEST(MoveVertex, EnterKeepsTheMoveWithTheMotionOfItsOwnPass) {
  // A pick ended with the right button starts the move just the same.
  for (const uint32_t button : {left_button, right_button}) {
    reset_tools();
    const int v = add_projected_vertex(2, 3, 4);
    input_pointer_to(vertices[v].sx, vertices[v].sy);
    input_buttons(button);
    input_wait_frames(3);
    input_buttons(0);
    input_wait_frames(3);
    input_move(-6, 0);
    input_wait_frames(2);
    input_move(-4, 0);
    input_key(13);
    headless_run(move_vertex);
    EXPECT_EQ(position_of(v), (Position{2 * unit + 5 * quarter, 3 * unit, 4 * unit})) << button;
    EXPECT_EQ(vertices[v].state, vertex_normal);
  }
}

TEST(MoveVertex, NothingToPickBeepsAndLeavesModified) {
  reset_tools();
  input_click(100, 100);
  const HeadlessRun run = headless_run(move_vertex);
  ASSERT_TRUE(run.returned);
  EXPECT_EQ(tone_spans(), (std::vector<ToneSpan>{{100, 1000}}));
  EXPECT_EQ(modified, 0);
  EXPECT_TRUE(button_released(display_memory, ToolButton::move_vertex));
}

struct ReadoutCase {
  Position model;  // 16.16
  const char* text;
};

TEST(VertexReadout, ShowsTheUsersCoordinatesFlooredAndChangesNoState) {
  const ReadoutCase cases[] = {
      {{98304, 0, 0}, "X=-2,Y=0,Z=0"},   // x 1.5
      {{-98304, 0, 0}, "X=1,Y=0,Z=0"},   // x -1.5
      {{0, 0, -16384}, "X=0,Y=-1,Z=0"},  // z -0.25
      {{0, -16384, 0}, "X=0,Y=0,Z=-1"},  // y -0.25
      {{-100 * unit, 2 * unit, 300 * unit}, "X=100,Y=300,Z=2"},
  };
  for (const ReadoutCase& c : cases) {
    reset_tools();
    const int v = add_model_vertex(0, 0, 0);
    vertices[v].x = c.model.x;
    vertices[v].y = c.model.y;
    vertices[v].z = c.model.z;
    input_wait_frames(3);
    const std::string during = picture_at(input_cursor_ns);
    input_wait_frames(1);
    input_buttons(left_button);  // does nothing here
    input_wait_frames(3);
    input_buttons(right_button);
    input_wait_frames(3);
    input_buttons(0);
    const HeadlessRun run = headless_run(vertex_readout);
    ASSERT_TRUE(run.returned);
    EXPECT_EQ(status_text(280, 196), c.text);
    EXPECT_EQ(vertices[v].state, vertex_normal);
    EXPECT_EQ(modified, 0);
    EXPECT_TRUE(button_released(display_memory, ToolButton::vertex_readout));
    const std::vector<uint8_t> picture = read_picture(during);
    ASSERT_FALSE(picture.empty());
    EXPECT_EQ(picture[vertices[v].sy * 320 + vertices[v].sx], highlight_color) << c.text;
    // The refresh at the end took the highlight away.
    EXPECT_EQ(display_memory[vertices[v].sy * 320 + vertices[v].sx], vertex_normal) << c.text;
  }
}

TEST(VertexReadout, NoVertexLeavesTheReadoutEmpty) {
  reset_tools();
  for (int x = 0; x < 320; ++x) display_memory[193 * 320 + x] = 3;
  input_click(100, 100);
  input_click(200, 100);
  input_buttons(right_button);
  input_wait_frames(3);
  input_buttons(0);
  headless_run(vertex_readout);
  EXPECT_TRUE(area_is(display_memory, 2, 190, 280, 196, 7));
  EXPECT_EQ(display_memory[193 * 320 + 281], 3);
}

}  // namespace
