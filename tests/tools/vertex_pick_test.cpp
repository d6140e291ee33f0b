// The vertex picker: nearest by screen distance, its highlight, its
// read-out and its two endings.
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

struct ScreenPoint {
  int32_t x, y;
};

struct NearestCase {
  const char* name;
  ScreenPoint pointer;
  std::vector<ScreenPoint> vertices;
  int nearest;
};

// The equal case has offsets (3, 4) and (-4, -3), both 5 pixels long, so index 0 wins. Offset
// (600, 800) is exactly 1000 and is refused, while 999 is accepted. In the far case the first
// vertex is 32947 and 32867 away, and the squares add up to 2165744498, above the int32 top of
// 2147483647; a sum wrapped to a negative would beat the real nearest.
TEST(NearestVertex, ClosestOnTheScreenLowestIndexAmongEqualsNothingAt1000) {
  const NearestCase cases[] = {
      {"none", {100, 100}, {}, -1},
      {"equal distances: lowest index", {100, 100}, {{103, 104}, {96, 97}}, 0},
      {"closer later vertex", {100, 100}, {{110, 100}, {101, 100}}, 1},
      {"exactly 1000 pixels", {100, 100}, {{700, 900}}, -1},
      {"just inside 1000 pixels", {100, 100}, {{1099, 100}}, 0},
      {"off the screen still counts", {0, 0}, {{-999, 0}}, 0},
      // Far ends of the projection's range: squared distances past 32 bits.
      {"far out",
       {319, 199},
       {{140 - 32768, 100 - 32768}, {140 + 32767, 100 + 32767}, {300, 150}},
       2},
  };
  for (const NearestCase& c : cases) {
    // Emptying the table for each case makes the first point vertex 0, which the expected indexes
    // rely on.
    reset_tools();
    for (const ScreenPoint& p : c.vertices) add_screen_vertex(p.x, p.y);
    pointer_x = static_cast<int16_t>(c.pointer.x);
    pointer_y = static_cast<int16_t>(c.pointer.y);
    EXPECT_EQ(nearest_vertex(), c.nearest) << c.name;
  }
}

int picked;

// Passes the result out through a global, since headless_run is given a function that returns
// nothing.
void run_pick() { picked = pick_vertex(); }

struct EndingCase {
  uint32_t buttons;
  int32_t cancelled;
};

TEST(PickVertex, EndsOnEitherButtonAndTellsThemApart) {
  // Both buttons together count as the left one.
  const EndingCase cases[] = {{left_button, 0}, {right_button, 1}, {left_button | right_button, 0}};
  for (const EndingCase& c : cases) {
    reset_tools();
    add_screen_vertex(50, 50);
    add_screen_vertex(200, 150);
    input_wait_frames(2);
    // This is 5 pixels from vertex 0 and far from vertex 1, and off the dot itself, so the pointer
    // and the highlight can be checked as separate pixels.
    input_pointer_to(53, 54);
    input_buttons(c.buttons);
    input_wait_frames(4);
    input_buttons(0);
    const HeadlessRun run = headless_run(run_pick);
    ASSERT_TRUE(run.returned) << c.buttons;
    EXPECT_EQ(picked, 0) << c.buttons;
    EXPECT_EQ(dialog_cancelled, c.cancelled) << c.buttons;
    // The picked vertex is left in the current state, so putting it back to normal is up to the
    // caller.
    EXPECT_EQ(vertices[0].state, vertex_current);
    EXPECT_EQ(vertices[1].state, vertex_normal);
    // The highlight stays; the pointer pixel is gone.
    EXPECT_EQ(display_memory[50 * 320 + 50], highlight_color);
    EXPECT_EQ(display_memory[54 * 320 + 53], 0);
    // Nearest to the pointer's start, the other vertex was highlighted
    // first and then given its dot colour back.
    EXPECT_EQ(display_memory[150 * 320 + 200], vertex_normal);
    EXPECT_EQ(status_text(161, 196), "index=0");
  }
}

TEST(PickVertex, HighlightFollowsThePointerAndPutsTheDotBack) {
  reset_tools();
  add_screen_vertex(50, 50);
  add_screen_vertex(200, 150);
  // A state other than normal shows that the dot gets its own colour back and not a fixed one.
  vertices[1].state = vertex_placed;
  input_wait_frames(2);
  input_pointer_to(198, 149);
  input_wait_frames(3);
  const std::string on_second = picture_at(input_cursor_ns);
  input_wait_frames(1);
  // About 14 pixels from vertex 0 and much farther from vertex 1, so the highlight changes over
  // before the pick ends.
  input_click(60, 40);
  headless_run(run_pick);
  EXPECT_EQ(picked, 0);
  const std::vector<uint8_t> picture = read_picture(on_second);
  ASSERT_FALSE(picture.empty());
  EXPECT_EQ(picture[150 * 320 + 200], highlight_color);
  EXPECT_EQ(picture[149 * 320 + 198], pointer_color);
  EXPECT_EQ(text_at(picture.data(), 2, 190, 20, 0, 7, 7), "index=1");
  // Moving away wrote the second vertex's own colour (its state) back.
  EXPECT_EQ(display_memory[150 * 320 + 200], vertex_placed);
  EXPECT_EQ(display_memory[50 * 320 + 50], highlight_color);
  EXPECT_EQ(vertices[1].state, vertex_placed);
}

// The points lie left of, right of and just below the screen. Written without a bounds check, (-5,
// 100) would land at offset 31995, which is column 315 of row 99, so the whole picture above the
// read-out is searched for stray pixels.
TEST(PickVertex, VertexOffTheScreenIsPickedButLeavesNoPixel) {
  for (const ScreenPoint off :
       {ScreenPoint{-5, 100}, ScreenPoint{330, 100}, ScreenPoint{100, 200}}) {
    reset_tools();
    add_screen_vertex(off.x, off.y);
    input_click(off.x < 0 ? 0 : 319, 100);
    headless_run(run_pick);
    EXPECT_EQ(picked, 0);
    EXPECT_TRUE(area_is(display_memory, 0, 0, 319, 189, 0)) << off.x << "," << off.y;
  }
}

TEST(PickVertex, NoVertexShowsMinusOne) {
  reset_tools();
  input_click(100, 100);
  headless_run(run_pick);
  EXPECT_EQ(picked, -1);
  EXPECT_EQ(status_text(161, 196), "index=-1");
  // The stretch it clears: rows 190..196, columns 2..161.
  EXPECT_TRUE(area_is(display_memory, 2 + 8 * 8, 190, 161, 196, 7));
  EXPECT_TRUE(area_is(display_memory, 162, 190, 319, 199, 0));
}

}  // namespace
