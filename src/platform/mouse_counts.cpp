// The mouse driver's counts: whole pairs handed out, the rest carried.
#include "platform/mouse_counts.h"

#include <algorithm>
#include <cmath>

// Gathered counts are kept far inside what a double holds to the count; a
// read clamps them much further.
constexpr double count_limit = 1099511627776.0;  // 2^40

// Motion that adds up to a whole pair on paper (twenty times 0.1 counts)
// may fall a hair short in floating point; that hair is not held back.
constexpr double rounding_allowance = 1e-9;

static void add_axis(double& gathered, double delta, double factor) {
  const double counts = delta * factor;
  if (!std::isfinite(counts)) return;
  gathered = std::clamp(gathered + counts, -count_limit, count_limit);
}

void mouse_counts_add(MouseCounts& counts, double dx, double dy, MotionScale scale) {
  add_axis(counts.x, dx, scale.x);
  add_axis(counts.y, dy, scale.y);
}

// The whole pairs of one axis, clamped; the rest stays for the next read.
static int16_t take_axis(double& gathered) {
  const double pairs = std::trunc(gathered / 2.0 + std::copysign(rounding_allowance, gathered));
  gathered -= 2.0 * pairs;
  if (std::fabs(gathered) < rounding_allowance) gathered = 0.0;
  return static_cast<int16_t>(std::clamp(2.0 * pairs, -32768.0, 32766.0));
}

MouseMotion mouse_counts_take(MouseCounts& counts) {
  const int16_t dx = take_axis(counts.x);
  const int16_t dy = take_axis(counts.y);
  return MouseMotion{dx, dy};
}

void mouse_counts_clear(MouseCounts& counts) { counts = MouseCounts{}; }
