// The colour picker: its frame and grid, the colour under a click, 255 off
// the grid, and its read-out.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/headless/headless.h"
#include "support/app_support.h"
#include "support/tools_support.h"
#include "tools/polygon_tools.h"
#include "ui/editor_state.h"
#include "ui/pointer.h"

using namespace tools_test;

namespace {

// The headless run takes a function without a result, so run_picker leaves the picker's answer
// here for the test to read.
int chosen;

void run_picker() { chosen = color_picker(); }

struct SwatchCase {
  int32_t x, y;
  int color;
};

TEST(ColorPicker, GivesTheSwatchClickedAnd255OffTheGrid) {
  // Swatches are 6 pixels square from 95, 52, with 16 shades down each column. The click at 101,
  // 52 is column 1, row 0: 16 + 16 = 32. The one at 184, 147 is column 14, row 15: 16 + 224 + 15 =
  // 255, a real swatch with the same number as a miss.
  const SwatchCase cases[] = {
      {95, 52, 16},    {100, 57, 16},   {101, 52, 32},  {95, 58, 17},
      {184, 147, 255}, {179, 52, 240},  {95, 147, 31},  {94, 52, 255},
      {185, 100, 255}, {140, 148, 255}, {140, 51, 255}, {20, 20, 255},
  };
  for (const SwatchCase& c : cases) {
    reset_tools();
    // Input is queued first and played back once headless_run starts the picker.
    input_wait_frames(2);
    input_click(c.x, c.y);
    const HeadlessRun run = headless_run(run_picker);
    ASSERT_TRUE(run.returned);
    EXPECT_EQ(chosen, c.color) << c.x << "," << c.y;
    EXPECT_EQ(modified, 1);
    const bool on_grid = c.x >= 95 && c.x <= 184 && c.y >= 52 && c.y <= 147;
    if (on_grid) {
      char text[16];
      // The padding keeps the text at nine characters, 72 pixels from x = 2 to 73.
      std::snprintf(text, sizeof text, "color=%3i", c.color);
      EXPECT_EQ(status_text(73, 197), text);
    } else {
      // Nine blanks in the status colour on itself.
      EXPECT_TRUE(area_is(display_memory, 2, 190, 73, 197, 7)) << c.x << "," << c.y;
    }
  }
}

TEST(ColorPicker, FrameAndColumnsOfSixteenShadesStayOnTheScreen) {
  reset_tools();
  input_buttons(right_button);  // does nothing here
  input_wait_frames(3);
  input_buttons(0);
  input_wait_frames(3);
  // This click off the grid ends the picker and leaves the pointer at the pixel checked last.
  input_click(20, 20);
  headless_run(run_picker);
  EXPECT_TRUE(area_is(display_memory, 94, 51, 94, 148, 14));
  EXPECT_TRUE(area_is(display_memory, 94, 51, 185, 51, 14));
  EXPECT_TRUE(area_is(display_memory, 94, 148, 185, 148, 14));
  EXPECT_TRUE(area_is(display_memory, 185, 51, 185, 148, 14));
  int wrong = 0;
  for (int32_t y = 0; y < 96; ++y) {
    for (int32_t x = 0; x < 90; ++x) {
      // At x = 13, y = 20 this expects column 2, row 3: 16 + 32 + 3 = 51.
      wrong += display_memory[(52 + y) * 320 + 95 + x] != 16 + 16 * (x / 6) + y / 6;
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(display_memory[20 * 320 + 20], 0);  // the pointer is gone
}

}  // namespace
