// Lines in 16.16 fixed point: one step along the major axis per pixel, the
// minor coordinate carried in an accumulator, the only division the one
// that sets the step.
#include <algorithm>

#include "gfx/canvas.h"

namespace {

// a where mask is all ones, b where it is zero. Which endpoint of a line
// is the near one follows no pattern from one line to the next, so it is
// chosen through a mask (the sign of a difference) rather than a jump.
constexpr int64_t select(int64_t mask, int64_t a, int64_t b) { return (a & mask) | (b & ~mask); }

// The pixels of major coordinates first..last, the minor coordinate
// floored from the accumulator, written into image; with test set, only
// those inside the view window.
void walk_x_major(uint8_t* image, int64_t first, int64_t last, int64_t accumulator, int64_t step,
                  uint8_t color, bool test) {
  if (!test) {
    for (int64_t x = first; x <= last; ++x) {
      image[row_offset[accumulator >> 16] + x] = color;
      accumulator += step;
    }
    return;
  }
  for (int64_t x = first; x <= last; ++x) {
    const int64_t y = accumulator >> 16;
    if (x >= view_left && x <= view_right && y >= view_top && y <= view_bottom)
      image[row_offset[y] + x] = color;
    accumulator += step;
  }
}

void walk_y_major(uint8_t* image, int64_t first, int64_t last, int64_t accumulator, int64_t step,
                  uint8_t color, bool test) {
  if (!test) {
    for (int64_t y = first; y <= last; ++y) {
      image[row_offset[y] + (accumulator >> 16)] = color;
      accumulator += step;
    }
    return;
  }
  for (int64_t y = first; y <= last; ++y) {
    const int64_t x = accumulator >> 16;
    if (x >= view_left && x <= view_right && y >= view_top && y <= view_bottom)
      image[row_offset[y] + x] = color;
    accumulator += step;
  }
}

// Projected corners can lie tens of thousands of pixels apart, so the
// arithmetic runs in 64 bits: the step is the same as the 32-bit
// (difference << 16) / run wherever that fits, and a far-off endpoint can
// neither wrap the accumulator nor send a pixel anywhere but where the
// line really passes.
void trace_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int color, bool clipped) {
  const uint8_t index = static_cast<uint8_t>(color);
  const int64_t dx = int64_t{x2} - x1;
  const int64_t dy = int64_t{y2} - y1;
  const bool x_major = (dx < 0 ? -dx : dx) > (dy < 0 ? -dy : dy);

  // Drawing always runs toward the larger major coordinate, so a line and
  // its reverse cover the same pixels.
  const int64_t major_1 = x_major ? x1 : y1;
  const int64_t minor_1 = x_major ? y1 : x1;
  const int64_t major_run = x_major ? dx : dy;
  const int64_t minor_diff = x_major ? dy : dx;
  const int64_t swap = major_run >> 63;
  const int64_t near_major = select(swap, major_1 + major_run, major_1);
  const int64_t near_minor = select(swap, minor_1 + minor_diff, minor_1);
  const int64_t run = select(swap, -major_run, major_run);
  const int64_t minor_run = select(swap, -minor_diff, minor_diff);

  // The step truncates toward zero and the pixel is taken by flooring, so
  // a rising line may end one pixel short of its far endpoint while a
  // falling one reaches it early. No half-pixel offset is added. Lines on
  // the screen have minor differences within 16 bits, whose shifted value
  // fits the narrow division: the same quotient, only cheaper.
  int64_t step = 0;
  if (run != 0) {
    if (minor_run >= INT16_MIN && minor_run <= INT16_MAX && run <= INT32_MAX) {
      step = static_cast<int32_t>(minor_run * 65536) / static_cast<int32_t>(run);
    } else {
      step = minor_run * 65536 / run;
    }
  }
  int64_t accumulator = near_minor * 65536;

  // A clipped line writes nothing where its major coordinate lies outside
  // the window, so the walk starts and stops at the window's edges, with
  // the accumulator advanced to where the full walk would have it. The
  // pixels are the same; a line from a vertex near the eye, tens of
  // thousands of pixels long, no longer costs its whole length.
  int64_t first = near_major;
  int64_t last = near_major + run;
  bool test = false;
  if (clipped) {
    const int64_t major_low = x_major ? view_left : view_top;
    const int64_t major_high = x_major ? view_right : view_bottom;
    const int64_t minor_low = x_major ? view_top : view_left;
    const int64_t minor_high = x_major ? view_bottom : view_right;
    first = std::max(first, major_low);
    last = std::min(last, major_high);
    if (first > last) return;
    accumulator += step * (first - near_major);
    // The minor coordinate moves one way only, so when both ends of the
    // walk lie inside the window every pixel between does too. An end
    // outside makes one of the differences negative.
    const int64_t minor_first = accumulator >> 16;
    const int64_t minor_last = (accumulator + step * (last - first)) >> 16;
    test = ((minor_first - minor_low) | (minor_high - minor_first) | (minor_last - minor_low) |
            (minor_high - minor_last)) < 0;
  }
  if (x_major) {
    walk_x_major(screen, first, last, accumulator, step, index, test);
  } else {
    walk_y_major(screen, first, last, accumulator, step, index, test);
  }
}

}  // namespace

void draw_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int color) {
  trace_line(x1, y1, x2, y2, color, false);
}

// The same pixels as draw_line, written only inside the view window.
void draw_line_clipped(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int color) {
  trace_line(x1, y1, x2, y2, color, true);
}
