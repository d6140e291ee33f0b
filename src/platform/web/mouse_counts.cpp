// Mouse counts from page motion, in whole pairs with the rest carried over.
#include "platform/web/mouse_counts.h"

#include <algorithm>
#include <cmath>

CountsPerPixel counts_per_page_pixel(double picture_width) {
  const double width = picture_width > 0.0 ? picture_width : double{screen_width};
  const double height = width * 3.0 / 4.0;
  return {2.0 * screen_width / width, 2.0 * screen_height / height};
}

void gather_motion(GatheredCounts& gathered, double dx, double dy, CountsPerPixel factor) {
  if (std::isfinite(dx)) gathered.x += dx * factor.x;
  if (std::isfinite(dy)) gathered.y += dy * factor.y;
}

// Motion that adds up to a whole pair on paper (ten times 0.2 counts) may
// fall a hair short in floating point; that hair is not held back.
constexpr double rounding_allowance = 1e-9;

static int16_t take_axis(double& gathered) {
  const double pairs = std::trunc(gathered / 2.0 + std::copysign(rounding_allowance, gathered));
  gathered -= 2.0 * pairs;
  if (std::fabs(gathered) < rounding_allowance) gathered = 0.0;
  return static_cast<int16_t>(std::clamp(2.0 * pairs, -32768.0, 32766.0));
}

MouseMotion take_count_pairs(GatheredCounts& gathered) {
  const int16_t dx = take_axis(gathered.x);
  const int16_t dy = take_axis(gathered.y);
  return {dx, dy};
}
