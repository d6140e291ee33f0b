// Lines pixel for pixel: which pixels a line covers, that a line and its
// reverse agree, and that the clipped form writes only inside the view
// window however far away its endpoints lie.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "gfx/canvas.h"
#include "support/gfx_support.h"

namespace {

class Lines : public ::testing::Test {
 protected:
  void SetUp() override { reset_drawing(); }
};

// Small lines, drawn with their first endpoint at an origin inside the
// image so that the negative offsets stay on it. Pixels are offsets from
// the origin, in any order.
struct LineCase {
  const char* name;
  int32_t x1, y1, x2, y2;
  std::vector<PixelAt> pixels;
};

const LineCase line_cases[] = {
    {"coinciding endpoints", 0, 0, 0, 0, {{0, 0}}},
    {"equal dx and dy steps along y", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
    {"rising minor falls one short", 0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
    {"step of exactly one half", 0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
    {"falling minor arrives early", 0, 0, 3, -1, {{0, 0}, {1, -1}, {2, -1}, {3, -1}}},
    {"y-major rising minor falls short", 0, 0, 1, 3, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
    {"y-major falling minor arrives early", 0, 0, -1, 3, {{0, 0}, {-1, 1}, {-1, 2}, {-1, 3}}},
    {"horizontal", 0, 0, 4, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
    {"vertical", 0, 0, 0, -3, {{0, -3}, {0, -2}, {0, -1}, {0, 0}}},
};

std::vector<PixelAt> sorted(std::vector<PixelAt> pixels) {
  std::sort(pixels.begin(), pixels.end(), [](const PixelAt& a, const PixelAt& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  return pixels;
}

TEST_F(Lines, CoverExactlyTheStepsPixelsInEitherDirection) {
  constexpr int32_t ox = 100;
  constexpr int32_t oy = 100;
  for (const LineCase& c : line_cases) {
    std::vector<PixelAt> expected;
    for (const PixelAt& p : c.pixels) expected.push_back({ox + p.x, oy + p.y});
    expected = sorted(expected);

    std::memset(display_memory, 0, display_size);
    draw_line(ox + c.x1, oy + c.y1, ox + c.x2, oy + c.y2, 9);
    EXPECT_EQ(pixels_not(display_memory, 0), expected) << c.name;

    std::memset(display_memory, 0, display_size);
    draw_line(ox + c.x2, oy + c.y2, ox + c.x1, oy + c.y1, 9);
    EXPECT_EQ(pixels_not(display_memory, 0), expected) << c.name << ", reversed";
  }
}

TEST_F(Lines, WriteOnlyTheLowByteOfTheColour) {
  draw_line(10, 10, 20, 15, 0x70D);
  for (const PixelAt& p : pixels_not(display_memory, 0)) {
    EXPECT_EQ(display_memory[p.y * screen_width + p.x], 0x0D);
  }
  EXPECT_EQ(count_pixels_not(display_memory, 0), 11);
}

TEST_F(Lines, DrawWhereverScreenPoints) {
  screen = canvas;
  draw_line_clipped(10, 20, 200, 100, 13);
  screen = display_memory;
  EXPECT_EQ(count_pixels_not(display_memory, 0), 0);
  EXPECT_EQ(count_pixels_not(canvas, 0), 191);
}

bool inside_view_window(const PixelAt& p) {
  return p.x >= 0 && p.x <= 279 && p.y >= 12 && p.y <= 187;
}

// Lines within the image that cross the window's edges, or miss it: the
// clipped form must write the unclipped form's pixels that lie inside the
// window and nothing else.
TEST_F(Lines, ClippedKeepsTheUnclippedPixelsInsideTheWindow) {
  struct Crossing {
    int32_t x1, y1, x2, y2;
  };
  const Crossing crossings[] = {
      {270, 100, 290, 100},  // through column 279 into 280
      {250, 30, 319, 60},    // out through the right edge, gently
      {5, 0, 100, 30},       // in through the top edge
      {200, 180, 230, 199},  // out through the bottom edge
      {0, 0, 319, 199},      // corner to corner across everything
      {281, 0, 319, 199},    // right of the window: nothing
      {0, 0, 319, 11},       // above the window: nothing
      {10, 188, 300, 199},   // below the window: nothing
  };
  for (const Crossing& c : crossings) {
    std::memset(display_memory, 0, display_size);
    draw_line(c.x1, c.y1, c.x2, c.y2, 5);
    std::vector<PixelAt> expected;
    for (const PixelAt& p : pixels_not(display_memory, 0)) {
      if (inside_view_window(p)) expected.push_back(p);
    }
    std::memset(display_memory, 0, display_size);
    draw_line_clipped(c.x1, c.y1, c.x2, c.y2, 5);
    EXPECT_EQ(pixels_not(display_memory, 0), expected)
        << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
  }
}

TEST_F(Lines, ClippedStopsAtColumn279) {
  draw_line_clipped(270, 100, 290, 100, 5);
  std::vector<PixelAt> expected;
  for (int32_t x = 270; x <= 279; ++x) expected.push_back({x, 100});
  EXPECT_EQ(pixels_not(display_memory, 0), expected);
}

// Endpoints tens of thousands of pixels apart, as projection produces for
// corners near the eye: minor differences beyond 16 bits, accumulators far
// beyond the image. Only the window's part of the true line is written.
TEST_F(Lines, LongClippedLinesFollowTheTrueLineInsideTheWindow) {
  // Inside the image each line is row = floor(slope_num * x / slope_den) + row_at_0.
  struct LongLine {
    const char* name;
    int32_t x1, y1, x2, y2;
    int32_t slope_num, slope_den, row_at_0;
  };
  const LongLine lines[] = {
      {"diagonal, minor difference 60000", -30000, -30000, 30000, 30000, 1, 1, 0},
      {"half slope, 40000 wide", -20000, -10000, 20000, 10000, 1, 2, 0},
      {"nearly flat, 80000 wide", -40000, 100, 40000, 101, 0, 1, 100},
      {"falling, reversed endpoints", 40000, -19900, -40000, 20100, -1, 2, 100},
  };
  for (const LongLine& line : lines) {
    std::vector<PixelAt> expected;
    for (int32_t x = 0; x <= 279; ++x) {
      const int32_t n = line.slope_num * x;
      const int32_t floor_quotient = n / line.slope_den - (n % line.slope_den < 0 ? 1 : 0);
      const PixelAt p{x, floor_quotient + line.row_at_0};
      if (inside_view_window(p)) expected.push_back(p);
    }
    expected = sorted(expected);
    std::memset(display_memory, 0, display_size);
    draw_line_clipped(line.x1, line.y1, line.x2, line.y2, 13);
    EXPECT_EQ(pixels_not(display_memory, 0), expected) << line.name;
  }
}

}  // namespace
