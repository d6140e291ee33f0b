// The PC loudspeaker, driven by timer channel 2.
#include "platform/backend.h"

// The timer's 1193180 Hz input divided by a 16-bit divisor cannot make a
// tone below about 18.2 Hz, so the PC code never tries one.
constexpr int lowest_tone_hz = 19;

void tone_on(int hz) {
  if (hz < lowest_tone_hz) return;
  backend_tone_on(hz);
}

void tone_off() { backend_tone_off(); }
