// Mouse counts per page pixel for the picture's width.
#include "platform/web/mouse_scaling.h"

MotionScale counts_per_page_pixel(double picture_width) {
  const double width = picture_width > 0.0 ? picture_width : double{screen_width};
  const double height = width * 3.0 / 4.0;
  return {2.0 * screen_width / width, 2.0 * screen_height / height};
}
