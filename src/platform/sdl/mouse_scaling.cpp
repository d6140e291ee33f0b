// Mouse counts per window point for the picture's size.
#include "platform/sdl/mouse_scaling.h"

MotionScale counts_per_point(int picture_w, int picture_h, int output_w, int window_w) {
  if (picture_w <= 0 || picture_h <= 0 || output_w <= 0 || window_w <= 0) return {2.0, 2.0};
  const double points_per_pixel = static_cast<double>(window_w) / output_w;
  return MotionScale{2.0 * screen_width / (picture_w * points_per_pixel),
                     2.0 * screen_height / (picture_h * points_per_pixel)};
}
