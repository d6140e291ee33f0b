// Deleting vertices: the table operation with its rescans and renumbering,
// the confirmation box, and the command's beeps and endings.
#include "tools/vertex_delete.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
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

// Vertex 4 is a corner of the second and fourth triangles, so those two go and the others close up
// in their old order. Corner numbers above 4 then drop by one, because the vertices behind the gap
// have moved down a place: 3, 5, 7 becomes 3, 4, 6, while 0, 1, 2 stays as it is.
TEST(DeleteVertex, TakesItsPolygonsAndRenumbersTheRest) {
  reset_tools();
  for (int v = 0; v < 8; ++v) add_model_vertex(v, 10 * v, 100 * v);
  // The last argument stays with its triangle through the delete, so 21, 23 and 25 show which ones
  // survived.
  add_triangle(3, 5, 7, 21);
  add_triangle(4, 5, 6, 22);
  add_triangle(0, 1, 2, 23);
  add_triangle(6, 0, 4, 24);
  add_triangle(1, 2, 3, 25);
  delete_vertex(4);
  ASSERT_EQ(polygon_count, 3);
  EXPECT_EQ(corners_of(0), (Corners{3, 4, 6, 21}));
  EXPECT_EQ(corners_of(1), (Corners{0, 1, 2, 23}));
  EXPECT_EQ(corners_of(2), (Corners{1, 2, 3, 25}));
  ASSERT_EQ(vertex_count, 7);
  // Vertex v was added at x = v units, stored as v * 65536, so place 4 must now hold the old
  // vertex 5 and place 6 the old vertex 7.
  for (int v = 4; v < 7; ++v) EXPECT_EQ(vertices[v].x, (v + 1) * 65536) << v;
  // The record that was last keeps its contents.
  EXPECT_EQ(vertices[7].x, 7 * 65536);
  EXPECT_EQ(modified, 1);
}

// Nothing stands behind vertex 3, so no record moves and no corner number drops; only the triangle
// that uses it goes.
TEST(DeleteVertex, TheHighestIndexMovesNothing) {
  reset_tools();
  for (int v = 0; v < 3; ++v) add_model_vertex(v, v, v);
  add_triangle(0, 1, 2, 30);
  vertices[2].state = vertex_current;
  // A copy of the whole record, compared byte by byte afterwards, shows a change in any field,
  // including the state set just before.
  const Vertex last = vertices[2];
  add_model_vertex(9, 9, 9);
  add_triangle(0, 1, 3, 31);
  delete_vertex(3);
  EXPECT_EQ(vertex_count, 3);
  EXPECT_EQ(std::memcmp(&vertices[2], &last, sizeof last), 0);
  ASSERT_EQ(polygon_count, 1);
  EXPECT_EQ(corners_of(0), (Corners{0, 1, 2, 30}));
}

// headless_run is given a function without arguments or result, so the wrapper fixes the vertex at
// 1 and leaves the answer here.
int answer;

void run_confirm() { answer = confirm_shared_delete(1); }

TEST(ConfirmSharedDelete, AsksNothingWhenNoPolygonUsesTheVertex) {
  reset_tools();
  add_front_corners();
  // Vertex 1 is no corner of this triangle, so the answer is 0, distinct from the 1 and -1 that
  // the buttons give.
  add_triangle(0, 2, 3, 40);
  std::memset(display_memory, 3, sizeof display_memory);
  const HeadlessRun run = headless_run(run_confirm);
  ASSERT_TRUE(run.returned);
  EXPECT_EQ(answer, 0);
  EXPECT_TRUE(area_is(display_memory, 0, 0, 319, 199, 3));
}

struct ConfirmCase {
  const char* name;
  int32_t button_x, button_y;
  int answer;
  int32_t cancelled;
  int32_t modified;
};

TEST(ConfirmSharedDelete, WaitsForOkOrCancelAndIgnoresOtherClicks) {
  const ConfirmCase cases[] = {
      {"OK", 100, 110, 1, 0, 1},
      {"OK's far corner", 137, 118, 1, 0, 1},
      {"CANCEL", 150, 110, -1, 1, 0},
      {"CANCEL's near corner", 142, 107, -1, 1, 0},
  };
  for (const ConfirmCase& c : cases) {
    reset_tools();
    add_front_corners();
    add_triangle(0, 1, 2, 40);
    pointer_x = last_pointer_x = 10;  // keep the pointer off the box's texts
    pointer_y = last_pointer_y = 20;
    // The input is queued first and played during the run. The two frames let the box appear, and
    // the picture is due before the first click, while the box is still open.
    input_wait_frames(2);
    const std::string box = picture_at(input_cursor_ns);
    input_click(60, 100);   // inside the box, off the buttons
    input_click(10, 20);    // outside the box
    // Column 138 is one past OK's right edge at 137 and short of CANCEL's left edge at 142.
    input_click(138, 110);  // between the buttons
    input_click(c.button_x, c.button_y);
    const HeadlessRun run = headless_run(run_confirm);
    ASSERT_TRUE(run.returned) << c.name;
    EXPECT_EQ(answer, c.answer) << c.name;
    EXPECT_EQ(dialog_cancelled, c.cancelled) << c.name;
    EXPECT_EQ(modified, c.modified) << c.name;
    // The refresh took the box away.
    EXPECT_EQ(display_memory[100 * 320 + 60], 0) << c.name;

    const std::vector<uint8_t> picture = read_picture(box);
    ASSERT_FALSE(picture.empty());
    const uint8_t* p = picture.data();
    // This strip lies left of the OK button, which begins at column 86, and below the last line of
    // text, which starts at row 93 and is 8 rows high.
    EXPECT_TRUE(area_is(p, 43, 101, 85, 123, 7));  // the panel
    EXPECT_EQ(text_at(p, 44, 77, 23), "There are polygons that");
    EXPECT_EQ(text_at(p, 44, 85, 22), "share this vertex.  Do");
    EXPECT_EQ(text_at(p, 44, 93, 24), "you want to delete them?");
    EXPECT_EQ(text_at(p, 104, 109, 2), "OK");
    EXPECT_EQ(text_at(p, 144, 109, 6), "CANCEL");
    struct Pixel {
      int32_t x, y;
      uint8_t color;
    };
    // Frame corners, then each button's: light top and left, dark bottom
    // and right, the bottom-left drawn dark last.
    const Pixel bevels[] = {
        {42, 75, 15},   {237, 75, 8},   {42, 124, 15}, {237, 124, 8}, {140, 124, 8}, {42, 100, 15},
        {86, 107, 15},  {136, 107, 15}, {137, 107, 8}, {86, 118, 8},  {137, 118, 8}, {86, 112, 15},
        {142, 107, 15}, {192, 107, 15}, {193, 107, 8}, {142, 118, 8}, {193, 118, 8}, {193, 112, 8},
    };
    for (const Pixel& b : bevels) EXPECT_EQ(p[b.y * 320 + b.x], b.color) << b.x << "," << b.y;
  }
}

// Clicks on the screen place of one of the vertices from add_front_corners, so these tables must
// match where that helper puts them.
void click_corner(int v) {
  constexpr int32_t xs[] = {130, 150, 140, 140};
  constexpr int32_t ys[] = {110, 110, 90, 100};
  input_click(xs[v], ys[v]);
}

TEST(DeleteVertices, AnUnsharedVertexGoesAtTheLeftClickAndTheRightClickEnds) {
  reset_tools();
  add_front_corners();
  add_triangle(0, 1, 2, 40);
  input_wait_frames(2);
  click_corner(3);
  input_right_click(130, 110);  // near a shared vertex: no box, nothing deleted
  const HeadlessRun run = headless_run(delete_vertices);
  ASSERT_TRUE(run.returned);
  EXPECT_EQ(vertex_count, 3);
  EXPECT_EQ(polygon_count, 1);
  // A pick leaves its vertex in the current state, even when the right button ends it, so the
  // command has to set it back to normal.
  for (int v = 0; v < 3; ++v) EXPECT_EQ(vertices[v].state, vertex_normal);
  EXPECT_EQ(modified, 1);
  EXPECT_EQ(dialog_cancelled, 1);
  EXPECT_TRUE(tone_spans().empty());
  EXPECT_TRUE(button_released(display_memory, ToolButton::delete_vertices));
}

TEST(DeleteVertices, OkDeletesTheVertexWithItsPolygons) {
  reset_tools();
  add_front_corners();
  add_triangle(0, 1, 2, 40);
  add_triangle(0, 3, 2, 41);
  input_wait_frames(2);
  click_corner(1);
  input_click(100, 110);  // OK
  // OK does not end the command; it goes on to another pick, and this right click ends that one.
  input_right_click(20, 20);
  headless_run(delete_vertices);
  EXPECT_EQ(vertex_count, 3);
  ASSERT_EQ(polygon_count, 1);
  // Triangle 40 used vertex 1 and is gone. In triangle 41, corners 3 and 2 have become 2 and 1.
  EXPECT_EQ(corners_of(0), (Corners{0, 2, 1, 41}));
}

TEST(DeleteVertices, CancelEndsWithTheBeepAndNothingChanged) {
  reset_tools();
  add_front_corners();
  add_triangle(0, 1, 2, 40);
  input_wait_frames(2);
  click_corner(2);
  input_click(150, 110);  // CANCEL
  const HeadlessRun run = headless_run(delete_vertices);
  ASSERT_TRUE(run.returned);
  EXPECT_EQ(vertex_count, 4);
  EXPECT_EQ(polygon_count, 1);
  for (int v = 0; v < 4; ++v) EXPECT_EQ(vertices[v].state, vertex_normal) << v;
  // A vertex's state is also the colour of its dot, so the highlight must have been painted over
  // with the normal state's value.
  EXPECT_EQ(display_memory[90 * 320 + 140], vertex_normal);
  EXPECT_EQ(modified, 0);
  EXPECT_EQ(tone_spans(), (std::vector<ToneSpan>{{50, 1000}}));
  EXPECT_TRUE(button_released(display_memory, ToolButton::delete_vertices));
}

TEST(DeleteVertices, EveryPickThatFindsNothingBeeps) {
  // Deleting the only vertex leaves nothing for the next picks.
  reset_tools();
  add_projected_vertex(0, 0, 0);
  input_wait_frames(2);
  input_click(140, 100);
  input_click(100, 100);
  input_wait_ms(1100);
  input_right_click(100, 100);
  const HeadlessRun run = headless_run(delete_vertices);
  ASSERT_TRUE(run.returned);
  EXPECT_EQ(vertex_count, 0);
  // The first click deletes the vertex silently. The second click and the closing right click each
  // find an empty table, which makes two beeps for three picks.
  EXPECT_EQ(tone_spans(), (std::vector<ToneSpan>{{50, 1000}, {50, 1000}}));
  EXPECT_EQ(modified, 1);
}

}  // namespace
