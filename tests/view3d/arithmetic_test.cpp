// Fixed-point products and quotients, and the sine and cosine tables.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "view3d/fixed.h"
#include "view3d/trig.h"

namespace {

constexpr int32_t int_max = std::numeric_limits<int32_t>::max();
constexpr int32_t int_min = std::numeric_limits<int32_t>::min();

struct BinaryCase {
  int32_t a;
  int32_t b;
  int32_t expected;
};

TEST(FixedMul, RoundsHalvesUpAndWrapsTo32Bits) {
  constexpr BinaryCase cases[] = {
      {65536, 65536, 65536},        // 1.0 * 1.0
      {-65536, 196608, -196608},    // -1.0 * 3.0
      {1, 32768, 1},                // +0.5 ulp rounds up
      {-1, 32768, 0},               // -0.5 ulp rounds toward plus infinity
      {-1, 32769, -1},              // just past -0.5 ulp
      {1, 32767, 0},                // just under +0.5 ulp
      {1 << 30, 1 << 17, int_min},  // 2^31 keeps only its low 32 bits
      {1 << 30, 1 << 18, 0},        // 2^32 wraps to nothing
      {int_min, int_min, 0},        // 2^62 >> 16 = 2^46
  };
  for (const BinaryCase& c : cases) {
    EXPECT_EQ(fixed_mul(c.a, c.b), c.expected) << c.a << " * " << c.b;
  }
}

TEST(FixedDiv, TruncatesTowardZeroAndSaturatesInsteadOfFaulting) {
  constexpr BinaryCase cases[] = {
      {65536, 131072, 32768},                          // 1.0 / 2.0
      {1, 3, 21845},                                   // 65536 / 3 truncated
      {-1, 3, -21845},                                 // toward zero, not toward minus infinity
      {7, -2, -229376},       {32767, 1, 2147418112},  // largest whole quotient that fits
      {-32768, 1, int_min},                            // exactly the bottom of the range
      {32768, 1, int_max},                             // one past the top
      {-32769, 1, int_min},                            // one past the bottom
      {int_min, -1, int_max},                          // the true quotient is positive
      {int_max, -1, int_min}, {5, 0, int_max},         // eye plane: the sign of the numerator
      {-5, 0, int_min},       {0, 0, 0},
  };
  for (const BinaryCase& c : cases) {
    EXPECT_EQ(fixed_div(c.a, c.b), c.expected) << c.a << " / " << c.b;
  }
}

TEST(FixedUnits, RoundToNearestWithHalvesAwayFromZero) {
  constexpr double ulp = 1.0 / 65536.0;
  struct Case {
    double units;
    int32_t fixed;
  };
  constexpr Case cases[] = {
      {0.0, 0},
      {1.0, 65536},
      {-1024.0, -67108864},
      {100.0, 6553600},
      {0.5 * ulp, 1},     // a half goes away from zero
      {-0.5 * ulp, -1},   // on both sides
      {2.5 * ulp, 3},     // not to the even neighbour
      {0.49 * ulp, 0},    // under a half goes down
      {-1.51 * ulp, -2},  // past a half goes out
      {32767.0, 2147418112},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fixed_from_units(c.units), c.fixed) << c.units;
  }
}

TEST(FixedUnits, BackToUnitsExactly) {
  struct Case {
    int64_t fixed;
    double units;
  };
  constexpr Case cases[] = {
      {0, 0.0},
      {1, 1.0 / 65536.0},
      {-32768, -0.5},
      {-67108864, -1024.0},
      {int_max, 32767.9999847412109375},
      {int_min, -32768.0},
      {-int64_t{int_min}, 32768.0},  // a negated int32 extent, as info prints
  };
  for (const Case& c : cases) {
    EXPECT_EQ(units_from_fixed(c.fixed), c.units) << c.fixed;
  }
  for (const int32_t fixed : {1, -1, 98304, -1572864000, int_max, int_min}) {
    EXPECT_EQ(fixed_from_units(units_from_fixed(fixed)), fixed);
  }
}

TEST(TrigTables, TellingRows) {
  build_trig_tables();
  struct Row {
    int i;
    int32_t sine;
    int32_t cosine;
  };
  constexpr Row rows[] = {
      {0, 0, 65536},   {1, 402, 65534},  {2, 804, 65531},  {64, 25079, 60547},  {128, 46340, 46340},
      {256, 65536, 0}, {512, 0, -65536}, {768, -65536, 0}, {1023, -402, 65534},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(sine_table[row.i], row.sine) << "sine " << row.i;
    EXPECT_EQ(cosine_table[row.i], row.cosine) << "cosine " << row.i;
  }
}

TEST(TrigTables, SymmetricTruncatedAndOneBelowRoundingIn472Entries) {
  build_trig_tables();
  int sine_below = 0;
  int cosine_below = 0;
  for (int i = 0; i < angle_steps; ++i) {
    EXPECT_EQ(cosine_table[i], sine_table[(i + 256) % angle_steps]) << i;
    EXPECT_EQ(sine_table[(angle_steps - i) % angle_steps], -sine_table[i]) << i;
    EXPECT_EQ(cosine_table[(angle_steps - i) % angle_steps], cosine_table[i]) << i;

    // The editor's short pi changes no entry against the true one.
    const double angle = 2 * std::numbers::pi * i / angle_steps;
    const double sine = 65536 * std::sin(angle);
    const double cosine = 65536 * std::cos(angle);
    EXPECT_EQ(sine_table[i], static_cast<int32_t>(sine)) << i;
    EXPECT_EQ(cosine_table[i], static_cast<int32_t>(cosine)) << i;

    const int64_t sine_rounded = std::llround(sine);
    const int64_t cosine_rounded = std::llround(cosine);
    ASSERT_LE(std::abs(sine_rounded) - std::abs(int64_t{sine_table[i]}), 1) << i;
    ASSERT_LE(std::abs(cosine_rounded) - std::abs(int64_t{cosine_table[i]}), 1) << i;
    sine_below += std::abs(int64_t{sine_table[i]}) == std::abs(sine_rounded) - 1;
    cosine_below += std::abs(int64_t{cosine_table[i]}) == std::abs(cosine_rounded) - 1;
  }
  EXPECT_EQ(sine_below, 472);
  EXPECT_EQ(cosine_below, 472);
}

}  // namespace
