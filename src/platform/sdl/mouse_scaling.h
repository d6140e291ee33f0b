// Turning the desktop mouse's motion into the mouse driver's counts.
//
// The editor halves every count, so two counts make one screen column or
// row. A sweep of the hand across the picture carries the pointer across
// its 320 columns (640 counts over the picture's width in window points),
// and the same hand distance moves the pointer the same distance on the
// screen downward: a sweep down the picture's height carries it over the
// 200 rows (400 counts), although a row is 1.2 times as tall as a column is
// wide.
//
// Counts are whole numbers, and they are handed out only in whole pairs:
// the editor halves each read arithmetically (one count to the right is
// nothing, one to the left a whole column), so an odd count would move
// slow motion left and up but swallow it right and down. The fraction of
// each motion and an odd count left over are carried to the next read, so
// slow motion adds up the same in every direction.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// Counts per window point of motion, across and down.
struct MotionScale {
  double x;
  double y;
};

// The scale for a picture of picture_w x picture_h output pixels in an
// output output_w pixels wide that shows a window window_w points wide.
// Mouse motion arrives in points; on a high-density screen one point spans
// several output pixels.
MotionScale counts_per_point(int picture_w, int picture_h, int output_w, int window_w);

// Counts gathered since the last read, and the fractions carried over.
struct MotionCounter {
  int64_t x;       // whole counts, positive to the right
  int64_t y;       // whole counts, positive downward
  double carry_x;  // fraction of a count, -1 < carry < 1
  double carry_y;
};

// Adds one motion of dx, dy points.
void motion_add(MotionCounter& counter, int dx, int dy, MotionScale scale);

// The whole pairs of counts since the last take, each clamped to the
// signed 16-bit range (-32768..32766); clears them and keeps the fractions
// and an odd count left over.
MouseMotion motion_take(MotionCounter& counter);

// Drops everything gathered, fractions included.
void motion_clear(MotionCounter& counter);
