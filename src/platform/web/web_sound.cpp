// The loudspeaker in the page: the page plays the square wave, this side
// works out the pitch the PC's timer would really make.
#include "platform/backend.h"
#include "platform/timer_pitch.h"
#include "platform/web/web_page.h"

void backend_tone_on(int hz) {
  const double pitch = timer_frequency(hz);
  if (pitch > 0.0) web_page_tone(pitch);
}

void backend_tone_off() { web_page_tone(0.0); }
