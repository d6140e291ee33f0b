// The loudspeaker's pitch: what the PC's timer really makes of a request.
// The machines' sound calls it; the editor asks for tones through tone_on.
#pragma once

// The PC's timer divides 1193180 Hz by a 16-bit divisor, so a request of hz
// sounds at 1193180 / (1193180 / hz); 0 for requests it cannot make (below
// 19 Hz). Blocks on nothing.
double timer_frequency(int hz);
