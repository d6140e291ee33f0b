// 16.16 fixed-point products and quotients, and the 32-bit wrapping sums
// the per-frame arithmetic is made of, with every wrap spelled out. Inline,
// because the transform makes sixteen of these per vertex every frame.
// Also the one conversion between 16.16 and model units in floating point.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Model units as 16.16: units x 65536 rounded to the nearest whole number,
// halves away from zero (0.5 / 65536 gives 1, -0.5 / 65536 gives -1).
// Defined for |units| < 32768, the range 16.16 holds; callers check their
// input against their own limits first.
inline int32_t fixed_from_units(double units) {
  return static_cast<int32_t>(std::llround(units * 65536.0));
}

// 16.16 as model units, exactly: every int32 and its negation is a double.
constexpr double units_from_fixed(int64_t fixed) { return static_cast<double>(fixed) / 65536.0; }

// (a * b + 32768) >> 16 in 64 bits, truncated to 32 bits. Halves round
// toward plus infinity.
constexpr int32_t fixed_mul(int32_t a, int32_t b) {
  // |a * b| <= 2^62, so adding the half never overflows the 64 bits.
  const int64_t product = static_cast<int64_t>(a) * b + 32768;
  return static_cast<int32_t>(static_cast<uint64_t>(product >> 16));
}

// (a << 16) / d truncating toward zero. Never faults: for d = 0 or a
// quotient outside the 32-bit range it saturates to INT32_MAX or INT32_MIN
// with the sign of the true quotient (0 for 0 / 0).
constexpr int32_t fixed_div(int32_t a, int32_t d) {
  constexpr int64_t high = std::numeric_limits<int32_t>::max();
  constexpr int64_t low = std::numeric_limits<int32_t>::min();
  // A vertex on the eye plane: the quotient is infinite, so it goes as far
  // as the 32 bits reach in its direction.
  if (d == 0) return a > 0 ? static_cast<int32_t>(high) : a < 0 ? static_cast<int32_t>(low) : 0;
  const int64_t quotient = static_cast<int64_t>(a) * 65536 / d;
  if (quotient > high) return static_cast<int32_t>(high);
  if (quotient < low) return static_cast<int32_t>(low);
  return static_cast<int32_t>(quotient);
}

// Sum, difference and product modulo 2^32, as the 32-bit arithmetic of the
// transform, the back-face test and the edge walk wraps.
constexpr int32_t wrap_add(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
constexpr int32_t wrap_sub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
constexpr int32_t wrap_mul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// a shifted left by 16 bits, keeping the low 32 bits.
constexpr int32_t wrap_shl16(int32_t a) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) << 16);
}
