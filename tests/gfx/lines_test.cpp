// Lines pixel for pixel: which pixels a line covers, that a line and its
// reverse agree, and that the clipped form writes only inside the view
// window however far away its endpoints lie.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <utility>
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
  std::sort(pixels.begin(), pixels.end(),
            [](const PixelAt& a, const PixelAt& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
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

// The line as its steps define it, walked pixel by pixel from the near
// endpoint to the far one in 64 bits, each pixel tested against the view
// window when clipped.
void reference_line(uint8_t* image, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t color,
                    bool clipped) {
  int64_t ax = x1, ay = y1, bx = x2, by = y2;
  const bool x_major = std::abs(bx - ax) > std::abs(by - ay);
  if (x_major ? ax > bx : by < ay) {
    std::swap(ax, bx);
    std::swap(ay, by);
  }
  const int64_t run = x_major ? bx - ax : by - ay;
  const int64_t minor_run = x_major ? by - ay : bx - ax;
  const int64_t step = run == 0 ? 0 : minor_run * 65536 / run;
  int64_t accumulator = (x_major ? ay : ax) * 65536;
  for (int64_t m = x_major ? ax : ay; m <= (x_major ? bx : by); ++m) {
    const int64_t x = x_major ? m : accumulator >> 16;
    const int64_t y = x_major ? accumulator >> 16 : m;
    if (!clipped || (x >= 0 && x <= 279 && y >= 12 && y <= 187))
      image[y * screen_width + x] = color;
    accumulator += step;
  }
}

// Random lines of every kind over random pictures: within the image for
// the unclipped form; for the clipped one also across the window's edges,
// just outside it, and with endpoints far off, where the minor difference
// leaves 16 bits.
TEST_F(Lines, EveryLineCoversTheSamePixelsAsItsStepByStepWalk) {
  struct Range {
    bool clipped;
    int32_t low_x, high_x, low_y, high_y;
  };
  constexpr Range ranges[] = {
      {false, 0, 319, 0, 199},    {true, 0, 279, 12, 187}, {true, -30, 330, 0, 210},
      {true, 270, 300, 180, 200}, {true, -8, 8, 0, 20},    {true, -40000, 40000, -40000, 40000},
  };
  std::mt19937 random(31);
  for (uint8_t& pixel : display_memory) pixel = static_cast<uint8_t>(random());
  std::vector<uint8_t> expected(display_memory, display_memory + display_size);
  // Minor differences at the edge of 16 bits, where the shifted
  // difference stops fitting 32 bits, on lines through the middle of the
  // window along either axis.
  for (const int32_t minor : {32767, 32768, 32769, -32768, -32769}) {
    for (const bool x_major : {true, false}) {
      const int32_t major_1 = (x_major ? 140 : 100) - 20000, major_2 = major_1 + 40000;
      const int32_t minor_1 = (x_major ? 100 : 140) - minor / 2, minor_2 = minor_1 + minor;
      const int32_t x1 = x_major ? major_1 : minor_1, y1 = x_major ? minor_1 : major_1;
      const int32_t x2 = x_major ? major_2 : minor_2, y2 = x_major ? minor_2 : major_2;
      reference_line(expected.data(), x1, y1, x2, y2, 77, true);
      draw_line_clipped(x1, y1, x2, y2, 77);
      ASSERT_EQ(std::memcmp(display_memory, expected.data(), display_size), 0)
          << x1 << "," << y1 << " to " << x2 << "," << y2;
    }
  }
  for (int i = 0; i < 6000; ++i) {
    const Range& range = ranges[i % 6];
    std::uniform_int_distribution<int32_t> x(range.low_x, range.high_x);
    std::uniform_int_distribution<int32_t> y(range.low_y, range.high_y);
    const int32_t x1 = x(random), y1 = y(random);
    // Every few lines one endpoint stays close to the other, so that
    // short lines and both kinds of major axis come often.
    std::uniform_int_distribution<int32_t> near(-12, 12);
    const bool short_line = i % 3 == 0 && range.high_x - range.low_x < 1000;
    const int32_t x2 =
        short_line ? std::clamp(x1 + near(random), range.low_x, range.high_x) : x(random);
    const int32_t y2 =
        short_line ? std::clamp(y1 + near(random), range.low_y, range.high_y) : y(random);
    const uint8_t color = static_cast<uint8_t>(random());
    reference_line(expected.data(), x1, y1, x2, y2, color, range.clipped);
    if (range.clipped) {
      draw_line_clipped(x1, y1, x2, y2, color);
    } else {
      draw_line(x1, y1, x2, y2, color);
    }
    ASSERT_EQ(std::memcmp(display_memory, expected.data(), display_size), 0)
        << "line " << i << ": " << x1 << "," << y1 << " to " << x2 << "," << y2;
  }
}

}  // namespace
