// The mouse driver's motion counts, gathered from a machine's own motion
// (the desktop's window points, the page's pointer or touch pixels) for
// the editor's reads. Each machine supplies only how many counts one unit
// of its motion is worth; the rules below hold on every machine.
//
// Counts are handed out only in whole pairs: the editor halves each read
// arithmetically (one count to the right is nothing, one to the left a
// whole column), so an odd count would move slow motion left and up but
// swallow it right and down. What does not make a whole pair, an odd count
// or a fraction, waits for the next read, so slow motion adds up the same
// in every direction.
//
// The net motion since the last read decides: a hand that comes back by a
// fraction of a count before the read takes that fraction back, and a pair
// is handed out only once the net motion has reached it.
//
// Used by the machines' mouse code alone (sdl_mouse.cpp, web_input.cpp);
// no procedure here blocks or calls anything else.
#pragma once

#include "platform/platform.h"

// Counts per unit of a machine's motion, across and down.
struct MotionScale {
  double x;
  double y;
};

// Motion gathered since the last read, in counts, fractions included; a
// value-initialised one ({}) holds none.
struct MouseCounts {
  double x;  // positive to the right
  double y;  // positive downward
};

// Adds one motion of dx, dy units at scale counts per unit. A motion that
// is no finite number of counts is ignored, and what is gathered stays
// within 2^40 counts either way, where a double still holds every count.
void mouse_counts_add(MouseCounts& counts, double dx, double dy, MotionScale scale);

// Takes the whole pairs gathered, each clamped to the signed 16-bit range
// (-32768..32766), and keeps the rest for the next read. Counts beyond the
// range are dropped, as a driver's counter saturates.
MouseMotion mouse_counts_take(MouseCounts& counts);

// Drops everything gathered, odd counts and fractions included (the mouse
// was captured, released or reset).
void mouse_counts_clear(MouseCounts& counts);
