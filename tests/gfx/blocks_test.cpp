// The block primitives: view window clears and copies, whole-screen fills,
// rectangles, the two bevel frames and the colour swatch.
#include <gtest/gtest.h>

#include <cstring>

#include "gfx/canvas.h"
#include "support/gfx_support.h"

namespace {

// None of the fixed colours drawn here has this value, so a screen pixel that no longer holds it
// has been drawn on.
constexpr uint8_t untouched = 0xEE;

class Blocks : public ::testing::Test {
 protected:
  // The fill comes after reset_drawing, so whatever that leaves on the screen is covered. The
  // canvas is not filled here; tests that depend on it fill it themselves.
  void SetUp() override {
    reset_drawing();
    std::memset(display_memory, untouched, display_size);
  }
  // Works for the screen and the canvas alike, as both are rows of one byte per pixel: (10, 20) is
  // byte 20 * 320 + 10 = 6410.
  static uint8_t at(const uint8_t* image, int32_t x, int32_t y) {
    return image[y * screen_width + x];
  }
};

// Columns 0 to 279 and rows 12 to 187, which is 280 x 176 pixels. The left edge needs no test
// because the loops start at x = 0.
bool in_view_window(int32_t x, int32_t y) { return x <= 279 && y >= 12 && y <= 187; }

TEST_F(Blocks, ClearViewWindowTouchesOnlyTheWindowOfScreen) {
  // A nonzero canvas makes it visible if the clear reaches the wrong image; the count at the end
  // checks that.
  std::memset(canvas, 3, display_size);
  clear_view_window();
  for (int32_t y = 0; y < screen_height; ++y) {
    for (int32_t x = 0; x < screen_width; ++x) {
      ASSERT_EQ(at(display_memory, x, y), in_view_window(x, y) ? 0 : untouched) << x << "," << y;
    }
  }
  EXPECT_EQ(count_pixels_not(canvas, 3), 0);
}

TEST_F(Blocks, ClearCanvasViewTouchesOnlyTheWindowOfTheCanvas) {
  std::memset(canvas, 3, display_size);
  clear_canvas_view();
  for (int32_t y = 0; y < screen_height; ++y) {
    for (int32_t x = 0; x < screen_width; ++x) {
      ASSERT_EQ(at(canvas, x, y), in_view_window(x, y) ? 0 : 3) << x << "," << y;
    }
  }
  EXPECT_EQ(count_pixels_not(display_memory, untouched), 0);
}

TEST_F(Blocks, CopyViewWindowBringsOnlyTheWindowToScreen) {
  // Neighbours differ by 7 and pixels one row apart by 320 * 7 modulo 256 = 192, so a copy that is
  // off by one column or one row cannot match.
  for (int i = 0; i < display_size; ++i) canvas[i] = static_cast<uint8_t>(i * 7);
  copy_view_window();
  for (int32_t y = 0; y < screen_height; ++y) {
    for (int32_t x = 0; x < screen_width; ++x) {
      ASSERT_EQ(at(display_memory, x, y), in_view_window(x, y) ? at(canvas, x, y) : untouched)
          << x << "," << y;
    }
  }
}

TEST_F(Blocks, FillScreenWritesTheLowByteEverywhere) {
  // Only the low byte, 5, may reach the screen; the 3 above it is dropped.
  fill_screen(0x305);
  EXPECT_EQ(count_pixels_not(display_memory, 5), 0);
}

TEST_F(Blocks, FillRectCoversItsInclusiveBounds) {
  struct Rect {
    int32_t left, top, right, bottom;
    // Both bounds count: 10 to 30 is 21 columns, and 5 to 300 is 296.
    int pixels;
  };
  const Rect rects[] = {
      {10, 20, 30, 40, 21 * 21},
      {5, 7, 300, 7, 296},  // top = bottom: one row
      {9, 0, 9, 199, 200},  // left = right: one column
      {0, 0, 319, 199, display_size},
      {10, 21, 30, 20, 0},  // top below bottom: nothing
      {31, 20, 30, 40, 0},  // right left of left: nothing
  };
  for (const Rect& r : rects) {
    std::memset(display_memory, untouched, display_size);
    fill_rect(r.left, r.top, r.right, r.bottom, 0x104);
    // Together with the count below, this proves the fill exact: no changed pixel lies outside,
    // and as many changed as the rectangle holds. For an empty rectangle the loop has nothing to
    // check and the count of 0 decides.
    for (const PixelAt& p : pixels_not(display_memory, untouched)) {
      ASSERT_TRUE(p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom);
      ASSERT_EQ(at(display_memory, p.x, p.y), 4);
    }
    EXPECT_EQ(count_pixels_not(display_memory, untouched), r.pixels)
        << r.left << "," << r.top << " to " << r.right << "," << r.bottom;
  }
}

// The frame is the rectangle's border; each edge pixel's colour follows
// from the order of the four lines, which decides the corners.
TEST_F(Blocks, BevelFramesPaintTheirEdgesAndCorners) {
  constexpr int32_t left = 10, top = 20, right = 30, bottom = 40;
  constexpr uint8_t inside = 3;
  struct Frame {
    const char* name;
    bool raised;
    uint8_t top_left, top_right, bottom_left, bottom_right, top_edge, left_edge, bottom_edge,
        right_edge;
  };
  // Where two edges of different colours meet, the later line wins. The raised frame's top right
  // corner takes the right edge's 8, the sunken one's the top edge's 8; the bottom left corner
  // takes the left edge's colour in both.
  const Frame frames[] = {
      {"raised", true, 15, 8, 15, 8, 15, 15, 8, 8},
      {"sunken", false, 8, 8, 8, 15, 8, 8, 15, 15},
  };
  for (const Frame& f : frames) {
    std::memset(display_memory, untouched, display_size);
    // Painted before the frame, so that a frame line straying inwards would change it.
    fill_rect(left + 1, top + 1, right - 1, bottom - 1, inside);
    if (f.raised) {
      draw_raised_frame(left, top, right, bottom);
    } else {
      draw_sunken_frame(left, top, right, bottom);
    }
    EXPECT_EQ(at(display_memory, left, top), f.top_left) << f.name;
    EXPECT_EQ(at(display_memory, right, top), f.top_right) << f.name;
    EXPECT_EQ(at(display_memory, left, bottom), f.bottom_left) << f.name;
    EXPECT_EQ(at(display_memory, right, bottom), f.bottom_right) << f.name;
    // The corners are left out, since their colour can differ from that of the edge.
    for (int32_t x = left + 1; x < right; ++x) {
      EXPECT_EQ(at(display_memory, x, top), f.top_edge) << f.name << " top " << x;
      EXPECT_EQ(at(display_memory, x, bottom), f.bottom_edge) << f.name << " bottom " << x;
    }
    for (int32_t y = top + 1; y < bottom; ++y) {
      EXPECT_EQ(at(display_memory, left, y), f.left_edge) << f.name << " left " << y;
      EXPECT_EQ(at(display_memory, right, y), f.right_edge) << f.name << " right " << y;
    }
    // 80 border pixels and the 19 x 19 inside; nothing else changes, the
    // inside keeps its colour.
    EXPECT_EQ(count_pixels_not(display_memory, untouched), 80 + 19 * 19) << f.name;
    // The count cannot tell a repainted inside pixel from an intact one, as neither is 0xEE, so
    // the colours are checked one by one.
    for (int32_t y = top + 1; y < bottom; ++y) {
      for (int32_t x = left + 1; x < right; ++x) ASSERT_EQ(at(display_memory, x, y), inside);
    }
  }
}

TEST_F(Blocks, SwatchIsASixPixelSquare) {
  // The position is the top left corner, and of 0x2A5 only the low byte 0xA5 is drawn.
  draw_swatch(50, 60, 0x2A5);
  const auto pixels = pixels_not(display_memory, untouched);
  ASSERT_EQ(pixels.size(), 36u);
  for (const PixelAt& p : pixels) {
    EXPECT_TRUE(p.x >= 50 && p.x <= 55 && p.y >= 60 && p.y <= 65) << p.x << "," << p.y;
    EXPECT_EQ(at(display_memory, p.x, p.y), 0xA5);
  }
}

}  // namespace
