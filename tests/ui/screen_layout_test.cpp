// The look of a tool button while its command runs.
#include "ui/screen_layout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gfx/canvas.h"
#include "support/app_support.h"

namespace {

uint8_t pixel(int x, int y) { return display_memory[y * 320 + x]; }

struct BevelCase {
  bool pressed;
  uint8_t top_left, top_right, bottom_left, bottom_right;
};

// The pressed look is not the sunken frame: its top-right corner is light.
constexpr BevelCase bevel_cases[] = {
    {true, 8, 15, 8, 15},
    {false, 15, 8, 15, 8},
};

TEST(ButtonBevel, CornersAndEdgesAndTheUntouchedInside) {
  for (const BevelCase& c : bevel_cases) {
    reset_editor();
    std::memset(display_memory, 4, sizeof display_memory);
    if (c.pressed)
      draw_button_pressed(300, 47);
    else
      draw_button_released(300, 47);
    EXPECT_EQ(pixel(300, 47), c.top_left);
    EXPECT_EQ(pixel(317, 47), c.top_right);
    EXPECT_EQ(pixel(300, 62), c.bottom_left);
    EXPECT_EQ(pixel(317, 62), c.bottom_right);
    EXPECT_EQ(pixel(308, 47), c.top_left);
    EXPECT_EQ(pixel(300, 55), c.top_left);
    EXPECT_EQ(pixel(308, 62), c.bottom_right);
    EXPECT_EQ(pixel(317, 55), c.bottom_right);
    // Nothing outside the 18 x 16 button and nothing of its inside changes.
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) {
        const bool edge = (x == 300 || x == 317) && y >= 47 && y <= 62;
        const bool top_or_bottom = (y == 47 || y == 62) && x >= 300 && x <= 317;
        if (!edge && !top_or_bottom) {
          ASSERT_EQ(pixel(x, y), 4) << x << "," << y;
        }
      }
    }
  }
}

TEST(ButtonBevel, ReleasedIsTheRaisedFrame) {
  reset_editor();
  draw_raised_frame(282, 98, 299, 113);
  const std::vector<uint8_t> frame(display_memory, display_memory + display_size);
  std::memset(display_memory, 0, sizeof display_memory);
  draw_button_released(282, 98);
  EXPECT_TRUE(std::equal(frame.begin(), frame.end(), display_memory));
}

}  // namespace
