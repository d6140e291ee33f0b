// How many mouse driver counts the page's mouse motion is worth.
//
// The editor halves every count, so two counts make one screen column. A
// sweep of the hand across the picture carries the pointer across the 320
// columns: the picture's width in page pixels gives 640 counts. Downward a
// sweep of the picture's height gives 400 counts, two a row: a row stands
// 1.2 times as tall as a column is wide, so the same hand distance moves the
// pointer as far down the screen as across, as on the desktop. The counts
// themselves are gathered and handed out in whole pairs by the shared half
// (platform/mouse_counts.h).
#pragma once

#include "platform/mouse_counts.h"

// For a picture picture_width page pixels wide and, at 4:3, three quarters
// of that tall, in counts per page pixel (2 across and 5/3 down for a
// picture 320 pixels wide); a picture not laid out yet counts as 320 wide.
MotionScale counts_per_page_pixel(double picture_width);
