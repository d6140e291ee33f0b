// The browser machine's mouse counts: the desktop's counts per picture
// column, equal hand distance across and down, and only whole pairs
// reaching the editor with the rest carried over.
#include "platform/web/mouse_counts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace {

// Counts across and down, as the editor takes them.
using Counts = std::pair<int, int>;

// One count per page pixel both ways, for the tests of gathering alone.
constexpr CountsPerPixel unit{1.0, 1.0};

// Takes the whole pairs gathered so far, as the editor's poll does.
Counts taken_counts(GatheredCounts& gathered) {
  const MouseMotion motion = take_count_pairs(gathered);
  return {motion.dx, motion.dy};
}

TEST(WebMouseCounts, TwoCountsPerPictureColumnAndRowWhateverTheSize) {
  struct Case {
    double picture_width;
    double across, down;  // counts per page pixel
  };
  // The picture is 4:3, so 200 rows span three quarters of its width.
  const Case cases[] = {{320, 2.0, 5.0 / 3.0},
                        {640, 1.0, 5.0 / 6.0},
                        {1280, 0.5, 5.0 / 12.0},
                        {960, 2.0 / 3.0, 5.0 / 9.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture_width);
    const CountsPerPixel factor = counts_per_page_pixel(c.picture_width);
    EXPECT_DOUBLE_EQ(factor.x, c.across);
    EXPECT_DOUBLE_EQ(factor.y, c.down);
  }
  EXPECT_EQ(counts_per_page_pixel(0.0).x, 2.0) << "a picture not laid out yet";
}

TEST(WebMouseCounts, OnlyWholePairsAreTakenAndTheRestWaits) {
  GatheredCounts gathered{};
  gather_motion(gathered, 3, -3, unit);
  EXPECT_EQ(taken_counts(gathered), Counts(2, -2));
  gather_motion(gathered, 1, -1, unit);
  EXPECT_EQ(taken_counts(gathered), Counts(2, -2)) << "the odd count left over joins the next";
  EXPECT_EQ(taken_counts(gathered), Counts(0, 0));
}

TEST(WebMouseCounts, SlowMotionAddsUpAndEqualDistanceMovesEquallyFar) {
  GatheredCounts gathered{};
  int across = 0;
  int down = 0;
  // A picture 1280 pixels wide: half a count per pixel across, 5/12 down,
  // so 40 pixels are 20 counts (10 columns) across and 16 whole counts
  // (8 rows, each 1.2 times as tall as a column is wide) down.
  for (int i = 0; i < 40; ++i) {
    gather_motion(gathered, 1, 1, counts_per_page_pixel(1280));
    const MouseMotion motion = take_count_pairs(gathered);
    EXPECT_EQ(motion.dx % 2, 0);
    across += motion.dx;
    down += motion.dy;
  }
  EXPECT_EQ(across, 20);
  EXPECT_EQ(down, 16);
  // A tenth of a count ten times is one count on paper; twenty make a pair.
  gathered = GatheredCounts{};
  for (int i = 0; i < 20; ++i) gather_motion(gathered, 0.1, 0, unit);
  EXPECT_EQ(take_count_pairs(gathered).dx, 2);
}

TEST(WebMouseCounts, HugeMotionSaturatesEvenAndIsNotReplayed) {
  GatheredCounts gathered{};
  gather_motion(gathered, 1e9, -1e9, unit);
  EXPECT_EQ(taken_counts(gathered), Counts(32766, -32768));
  EXPECT_EQ(taken_counts(gathered), Counts(0, 0));
  gather_motion(gathered, NAN, INFINITY, unit);
  EXPECT_EQ(taken_counts(gathered), Counts(0, 0)) << "a motion that is no number is ignored";
}

}  // namespace
