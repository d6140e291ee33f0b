// Turning the desktop mouse's motion into the mouse driver's counts.
//
// The editor halves every count, so two counts make one screen column. A
// sweep of the hand across the picture should carry the pointer across the
// 320 columns: the picture's width in window points gives 640 counts, and
// the same factor applies vertically. That matches the PC, whose mouse
// counted the same per hand distance in both directions: since a row is 1.2
// times as tall as a column is wide, the pointer covers 1.2 times the
// distance on the picture when it moves up or down, and a sweep over the
// picture's height moves it 240 rows (the whole 200 rows take five sixths
// of the height).
//
// Counts are whole numbers; the fraction of each motion is carried over to
// the next, so slow motion always adds up to pointer movement.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// Counts per window point of motion, for a picture picture_w output pixels
// wide in an output output_w pixels wide that shows a window window_w points
// wide. Mouse motion arrives in points; on a high-density screen one point
// spans several output pixels.
double counts_per_point(int picture_w, int output_w, int window_w);

// Counts gathered since the last read, and the fractions carried over.
struct MotionCounter {
  int64_t x;        // whole counts, positive to the right
  int64_t y;        // whole counts, positive downward
  double carry_x;   // fraction of a count, -1 < carry < 1
  double carry_y;
};

// Adds one motion of dx, dy points at factor counts per point.
void motion_add(MotionCounter& counter, int dx, int dy, double factor);

// The whole counts since the last take, each clamped to the signed 16-bit
// range; clears them and keeps the fractions.
MouseMotion motion_take(MotionCounter& counter);

// Drops everything gathered, fractions included.
void motion_clear(MotionCounter& counter);
