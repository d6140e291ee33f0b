// Mouse counts from desktop motion, with fractions carried over.
#include "platform/sdl/mouse_scaling.h"

#include <algorithm>
#include <cmath>

MotionScale counts_per_point(int picture_w, int picture_h, int output_w, int window_w) {
  if (picture_w <= 0 || picture_h <= 0 || output_w <= 0 || window_w <= 0) return {2.0, 2.0};
  const double points_per_pixel = static_cast<double>(window_w) / output_w;
  return MotionScale{2.0 * screen_width / (picture_w * points_per_pixel),
                     2.0 * screen_height / (picture_h * points_per_pixel)};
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
  whole = static_cast<int64_t>(
      std::clamp(sum, -static_cast<double>(count_limit), static_cast<double>(count_limit)));
}

void motion_add(MotionCounter& counter, int dx, int dy, MotionScale scale) {
  add_axis(counter.x, counter.carry_x, dx, scale.x);
  add_axis(counter.y, counter.carry_y, dy, scale.y);
}

// The whole pairs of one axis, clamped; an odd count stays for the next
// read.
static int16_t take_pairs(int64_t& counts) {
  const int64_t odd = counts % 2;  // -1, 0 or 1, the sign of counts
  const int64_t pairs = std::clamp<int64_t>(counts - odd, INT16_MIN, INT16_MAX - 1);
  counts = odd;
  return static_cast<int16_t>(pairs);
}

MouseMotion motion_take(MotionCounter& counter) {
  const int16_t dx = take_pairs(counter.x);
  const int16_t dy = take_pairs(counter.y);
  return MouseMotion{dx, dy};
}

void motion_clear(MotionCounter& counter) { counter = MotionCounter{}; }
