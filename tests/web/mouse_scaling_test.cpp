// The browser machine's mouse scale: the desktop's counts per picture
// column, equal hand distance across and down. The counts themselves, in
// whole pairs, are the shared half's (tests/platform/mouse_counts_test.cpp).
#include "platform/web/mouse_scaling.h"

#include <gtest/gtest.h>

namespace {

TEST(WebMouseScaling, TwoCountsPerPictureColumnAndRowWhateverTheSize) {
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
    const MotionScale factor = counts_per_page_pixel(c.picture_width);
    EXPECT_DOUBLE_EQ(factor.x, c.across);
    EXPECT_DOUBLE_EQ(factor.y, c.down);
  }
  EXPECT_EQ(counts_per_page_pixel(0.0).x, 2.0) << "a picture not laid out yet";
}

}  // namespace
