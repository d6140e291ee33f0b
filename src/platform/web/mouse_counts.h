// Turning the page's mouse motion into the mouse driver's counts.
//
// The editor halves every count, so two counts make one screen column. A
// sweep of the hand across the picture carries the pointer across the 320
// columns: the picture's width in page pixels gives 640 counts. Downward a
// sweep of the picture's height gives 400 counts, two a row: a row stands
// 1.2 times as tall as a column is wide, so the same hand distance moves the
// pointer as far down the screen as across, as on the desktop.
//
// Counts reach the editor only in whole pairs, so every read moves the
// pointer by whole columns and a halving never drops a lone count; the rest
// (odd counts and fractions) waits for the next motion.
#pragma once

#include "platform/platform.h"

// Counts per page pixel of motion, across and down.
struct CountsPerPixel {
  double x, y;
};

// For a picture picture_width page pixels wide and, at 4:3, three quarters
// of that tall (2 across and 5/3 down for a picture 320 pixels wide).
CountsPerPixel counts_per_page_pixel(double picture_width);

// Motion gathered since the last read, in counts (fractions included).
struct GatheredCounts {
  double x;  // positive to the right
  double y;  // positive downward
};

// Adds a motion of dx, dy page pixels at factor counts per page pixel.
void gather_motion(GatheredCounts& gathered, double dx, double dy, CountsPerPixel factor);

// The whole pairs of counts gathered, each clamped to the signed 16-bit
// range; takes them and keeps what is left over. Counts beyond the range
// are dropped, as a driver's counter saturates.
MouseMotion take_count_pairs(GatheredCounts& gathered);
