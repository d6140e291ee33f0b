// 16.16 fixed-point products and quotients, and the 32-bit wrapping sums
// the per-frame arithmetic is made of, with every wrap spelled out.
#pragma once

#include <cstdint>

// (a * b + 32768) >> 16 in 64 bits, truncated to 32 bits. Halves round
// toward plus infinity.
int32_t fixed_mul(int32_t a, int32_t b);

// (a << 16) / d truncating toward zero. Never faults: for d = 0 or a
// quotient outside the 32-bit range it saturates to INT32_MAX or INT32_MIN
// with the sign of the true quotient (0 for 0 / 0).
int32_t fixed_div(int32_t a, int32_t d);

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
