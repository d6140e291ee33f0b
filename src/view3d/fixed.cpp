// 16.16 fixed point: rounded products and saturating quotients.
#include "view3d/fixed.h"

#include <cstdint>
#include <limits>

int32_t fixed_mul(int32_t a, int32_t b) {
  // |a * b| <= 2^62, so adding the half never overflows the 64 bits.
  const int64_t product = static_cast<int64_t>(a) * b + 32768;
  return static_cast<int32_t>(static_cast<uint64_t>(product >> 16));
}

int32_t fixed_div(int32_t a, int32_t d) {
  constexpr int64_t high = std::numeric_limits<int32_t>::max();
  constexpr int64_t low = std::numeric_limits<int32_t>::min();
  const int64_t numerator = static_cast<int64_t>(a) * 65536;
  // A vertex on the eye plane: the quotient is infinite, so it goes as far
  // as the 32 bits reach in its direction.
  if (d == 0) {
    if (a > 0) return static_cast<int32_t>(high);
    if (a < 0) return static_cast<int32_t>(low);
    return 0;
  }
  const int64_t quotient = numerator / d;
  if (quotient > high) return static_cast<int32_t>(high);
  if (quotient < low) return static_cast<int32_t>(low);
  return static_cast<int32_t>(quotient);
}
