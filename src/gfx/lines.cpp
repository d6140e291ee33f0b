// Lines in 16.16 fixed point: one step along the major axis per pixel, the
// minor coordinate carried in an accumulator, the only division the one
// that sets the step.
#include "gfx/canvas.h"

#include <algorithm>

static inline void plot(int64_t x, int64_t y, uint8_t color, bool clipped) {
  if (clipped && (x < view_left || x > view_right || y < view_top || y > view_bottom)) return;
  screen[row_offset[y] + x] = color;
}

// Projected corners can lie tens of thousands of pixels apart, so the
// arithmetic runs in 64 bits: the step is the same as the 32-bit
// (difference << 16) / run wherever that fits, and a far-off endpoint can
// neither wrap the accumulator nor send a pixel anywhere but where the
// line really passes.
static inline void trace_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int color,
                              bool clipped) {
  const uint8_t index = static_cast<uint8_t>(color);
  const int64_t dx = int64_t{x2} - x1;
  const int64_t dy = int64_t{y2} - y1;
  const bool x_major = (dx < 0 ? -dx : dx) > (dy < 0 ? -dy : dy);

  // Drawing always runs toward the larger major coordinate, so a line and
  // its reverse cover the same pixels.
  int64_t near_major, far_major, near_minor, far_minor;
  if (x_major) {
    const bool swap = x1 > x2;
    near_major = swap ? x2 : x1;
    far_major = swap ? x1 : x2;
    near_minor = swap ? y2 : y1;
    far_minor = swap ? y1 : y2;
  } else {
    const bool swap = y2 < y1;
    near_major = swap ? y2 : y1;
    far_major = swap ? y1 : y2;
    near_minor = swap ? x2 : x1;
    far_minor = swap ? x1 : x2;
  }

  // The step truncates toward zero and the pixel is taken by flooring, so
  // a rising line may end one pixel short of its far endpoint while a
  // falling one reaches it early. No half-pixel offset is added.
  const int64_t run = far_major - near_major;
  const int64_t step = run == 0 ? 0 : (far_minor - near_minor) * 65536 / run;
  int64_t accumulator = near_minor * 65536;

  // A clipped line writes nothing where its major coordinate lies outside
  // the window, so the walk starts and stops at the window's edges, with
  // the accumulator advanced to where the full walk would have it. The
  // pixels are the same; a line from a vertex near the eye, tens of
  // thousands of pixels long, no longer costs its whole length.
  int64_t first = near_major;
  int64_t last = far_major;
  if (clipped) {
    first = std::max<int64_t>(first, x_major ? view_left : view_top);
    last = std::min<int64_t>(last, x_major ? view_right : view_bottom);
    accumulator += step * (first - near_major);
  }

  if (x_major) {
    for (int64_t m = first; m <= last; ++m) {
      plot(m, accumulator >> 16, index, clipped);
      accumulator += step;
    }
  } else {
    for (int64_t m = first; m <= last; ++m) {
      plot(accumulator >> 16, m, index, clipped);
      accumulator += step;
    }
  }
}

void draw_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int color) {
  trace_line(x1, y1, x2, y2, color, false);
}

// The same pixels as draw_line, written only inside the view window.
void draw_line_clipped(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int color) {
  trace_line(x1, y1, x2, y2, color, true);
}
