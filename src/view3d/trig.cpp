// The sine and cosine tables: 1024 steps a turn in 16.16, truncated toward
// zero, so that every picture depends on the same integers on every machine.
#include "view3d/trig.h"

#include <cmath>

int32_t sine_table[angle_steps];
int32_t cosine_table[angle_steps];

void build_trig_tables() {
  for (int i = 0; i < angle_steps; ++i) {
    // Left to right in double, with the editor's own value of pi; the
    // truncated products come out the same as with pi at full precision.
    const double angle = i * 360.0 * (1.0 / 1024.0) * 3.14159265 / 180.0;
    sine_table[i] = static_cast<int32_t>(65536.0 * std::sin(angle));
    cosine_table[i] = static_cast<int32_t>(65536.0 * std::cos(angle));
  }
}
