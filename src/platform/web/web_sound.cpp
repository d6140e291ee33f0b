// The loudspeaker in the page: the page plays the square wave, this side
// works out the pitch the PC's timer would really make.
#include "platform/backend.h"
#include "platform/web/web_page.h"

// The PC timer's input clock (hertz), divided by a 16-bit divisor where 0
// stands for 65536: a request above the clock gets the lowest pitch.
constexpr int timer_clock_hz = 1193180;

void backend_tone_on(int hz) {
  if (hz < 19) return;
  int divisor = timer_clock_hz / hz;
  if (divisor == 0) divisor = 65536;
  web_page_tone(static_cast<double>(timer_clock_hz) / divisor);
}

void backend_tone_off() { web_page_tone(0.0); }
