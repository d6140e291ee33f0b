// 16.16 fixed-point products and quotients, with every wrap spelled out.
#pragma once

#include <cstdint>

// (a * b + 32768) >> 16 in 64 bits, truncated to 32 bits.
int32_t fixed_mul(int32_t a, int32_t b);

// (a << 16) / d truncating; saturates for d = 0 or a quotient outside the
// 32-bit range (0 for 0 / 0).
int32_t fixed_div(int32_t a, int32_t d);
