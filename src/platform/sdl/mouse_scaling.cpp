// Mouse counts from desktop motion, with fractions carried over.
#include "platform/sdl/mouse_scaling.h"

#include <algorithm>
#include <cmath>

double counts_per_point(int picture_w, int output_w, int window_w) {
  if (picture_w <= 0 || output_w <= 0 || window_w <= 0) return 2.0;
  double picture_points = static_cast<double>(picture_w) * window_w / output_w;
  return 2.0 * screen_width / picture_points;
}

// Whole counts are kept far inside int64; a read clamps them further.
constexpr int64_t count_limit = int64_t{1} << 40;

// Motion that adds up to a whole count on paper (ten times 0.3 counts) may
// fall a hair short in floating point; that hair is not held back.
constexpr double rounding_allowance = 1e-9;

static void add_axis(int64_t& whole, double& carry, int delta, double factor) {
  double counts = delta * factor + carry;
  double truncated = std::trunc(counts + std::copysign(rounding_allowance, counts));
  carry = counts - truncated;
  double sum = static_cast<double>(whole) + truncated;
  whole = static_cast<int64_t>(std::clamp(sum, -static_cast<double>(count_limit),
                                          static_cast<double>(count_limit)));
}

void motion_add(MotionCounter& counter, int dx, int dy, double factor) {
  add_axis(counter.x, counter.carry_x, dx, factor);
  add_axis(counter.y, counter.carry_y, dy, factor);
}

static int16_t clamp_count(int64_t counts) {
  return static_cast<int16_t>(std::clamp<int64_t>(counts, INT16_MIN, INT16_MAX));
}

MouseMotion motion_take(MotionCounter& counter) {
  MouseMotion motion{clamp_count(counter.x), clamp_count(counter.y)};
  counter.x = 0;
  counter.y = 0;
  return motion;
}

void motion_clear(MotionCounter& counter) { counter = MotionCounter{}; }
