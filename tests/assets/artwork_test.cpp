// The editor screen in kob20b.gfx: its size, the tool buttons as the
// editor redraws them, and the areas the editor writes over.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "assets/data_files.h"
#include "gfx/canvas.h"
#include "support/gfx_support.h"
#include "ui/screen_layout.h"

namespace {

class Artwork : public ::testing::Test {
 protected:
  void SetUp() override {
    artwork = read_data_file("kob20b.gfx");
    ASSERT_EQ(artwork.size(), 64000u);
  }
  uint8_t at(int x, int y) const { return artwork[y * 320 + x]; }
  std::vector<uint8_t> artwork;
};

bool inside_view_window(int x, int y) { return x <= 279 && y >= 12 && y <= 187; }

bool inside_an_icon(int x, int y) {
  for (const Point& c : tool_button_corners) {
    if (x > c.x && x <= c.x + 16 && y > c.y && y <= c.y + 14) return true;
  }
  return false;
}

// A tool presses its button when it starts and releases it when it ends;
// afterwards the panel must look exactly as the artwork drew it.
TEST_F(Artwork, PressingAndReleasingEachButtonLeavesNoTrace) {
  reset_drawing();
  std::vector<uint8_t> image = artwork;
  uint8_t* saved_screen = screen;
  screen = image.data();
  for (const Point& c : tool_button_corners) {
    draw_button_pressed(c.x, c.y);
    EXPECT_NE(std::memcmp(image.data(), artwork.data(), image.size()), 0) << c.x << "," << c.y;
    draw_button_released(c.x, c.y);
    for (int i = 0; i < 64000; ++i) {
      ASSERT_EQ(image[i], artwork[i])
          << "button " << c.x << "," << c.y << " pixel " << i % 320 << "," << i / 320;
    }
  }
  screen = saved_screen;
}

TEST_F(Artwork, EveryButtonHasAnIconOfItsOwn) {
  std::set<std::vector<uint8_t>> icons;
  for (const Point& c : tool_button_corners) {
    std::vector<uint8_t> icon;
    for (int y = c.y + 1; y <= c.y + 14; ++y) {
      for (int x = c.x + 1; x <= c.x + 16; ++x) icon.push_back(at(x, y));
    }
    EXPECT_GT(std::set<uint8_t>(icon.begin(), icon.end()).size(), 1u) << c.x << "," << c.y;
    icons.insert(icon);
  }
  EXPECT_EQ(icons.size(), std::size(tool_button_corners));
}

// The editor writes black menu titles at row 2 and black-on-grey status
// texts from column 2, row 190; both must land on the panel grey.
TEST_F(Artwork, TitlesAndStatusTextLandOnGrey) {
  struct Stretch {
    int left, top, right, bottom;
  };
  constexpr Stretch stretches[] = {
      {2, 2, 33, 9},       // "File"
      {38, 2, 69, 9},      // "View"
      {74, 2, 129, 9},     // "Options"
      {134, 2, 165, 9},    // "Mode"
      {170, 2, 201, 9},    // "Info"
      {2, 190, 300, 197},  // status line
  };
  for (const Stretch& s : stretches) {
    for (int y = s.top; y <= s.bottom; ++y) {
      for (int x = s.left; x <= s.right; ++x) ASSERT_EQ(at(x, y), 7) << x << "," << y;
    }
  }
}

// Black is the cleared view window; the title picture shown there before
// the first refresh stays quiet, and nothing else on screen is left raw.
TEST_F(Artwork, BlackOnlyInTheViewWindowAndTheIcons) {
  int black_in_view = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      if (inside_view_window(x, y)) {
        black_in_view += at(x, y) == 0;
      } else if (!inside_an_icon(x, y)) {
        ASSERT_NE(at(x, y), 0) << x << "," << y;
      }
    }
  }
  EXPECT_GT(black_in_view, 280 * 176 * 3 / 4);
}

}  // namespace
