// How many mouse driver counts the desktop mouse's motion is worth.
//
// The editor halves every count, so two counts make one screen column or
// row. A sweep of the hand across the picture carries the pointer across
// its 320 columns (640 counts over the picture's width in window points),
// and the same hand distance moves the pointer the same distance on the
// screen downward: a sweep down the picture's height carries it over the
// 200 rows (400 counts), although a row is 1.2 times as tall as a column is
// wide. The counts themselves are gathered and handed out in whole pairs by
// the shared half (platform/mouse_counts.h).
#pragma once

#include "platform/mouse_counts.h"

// The scale for a picture of picture_w x picture_h output pixels in an
// output output_w pixels wide that shows a window window_w points wide, in
// counts per window point. Mouse motion arrives in points; on a
// high-density screen one point spans several output pixels.
MotionScale counts_per_point(int picture_w, int picture_h, int output_w, int window_w);
