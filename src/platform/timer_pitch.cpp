// The pitch timer channel 2 makes for the loudspeaker.
#include "platform/timer_pitch.h"

// The PC timer's input clock (hertz).
constexpr int timer_clock_hz = 1193180;

double timer_frequency(int hz) {
  if (hz < 19) return 0.0;
  // The timer counts down from a 16-bit divisor, where 0 stands for 65536:
  // a request above the timer's own clock gets the lowest pitch, as on
  // the PC, rather than a division by zero.
  int divisor = timer_clock_hz / hz;
  if (divisor == 0) divisor = 65536;
  return static_cast<double>(timer_clock_hz) / divisor;
}
