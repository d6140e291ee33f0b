// The triangle fill: three edge walks widen a table of spans, one block of
// same-coloured bytes per row.
#include <algorithm>
#include <cstring>

#include "gfx/canvas.h"
#include "view3d/fixed.h"
#include "view3d/render.h"

int32_t span_left[200];
int32_t span_right[200];

void fill_triangle(const Polygon& polygon) {
  const Vertex& a = vertices[polygon.a];
  const Vertex& b = vertices[polygon.b];
  const Vertex& c = vertices[polygon.c];

  // Only the rows from the topmost corner to the bottommost, within the
  // fill rows, can be widened by the walks below; every other row stays
  // empty, so only these are reset and visited.
  const int32_t top = std::max(std::min({a.sy, b.sy, c.sy}), fill_top);
  const int32_t bottom = std::min(std::max({a.sy, b.sy, c.sy}), fill_bottom + 1);
  for (int32_t y = top; y < bottom; ++y) {
    span_left[y] = 320;
    span_right[y] = 0;
  }

  scan_edge(a.sx, a.sy, b.sx, b.sy);
  scan_edge(b.sx, b.sy, c.sx, c.sy);
  scan_edge(c.sx, c.sy, a.sx, a.sy);

  const uint8_t color = static_cast<uint8_t>(polygon.color);
  for (int32_t y = top; y < bottom; ++y) {
    // The right end is excluded: a row crossed at one column stays empty.
    if (span_left[y] <= span_right[y]) {
      std::memset(canvas + row_offset[y] + span_left[y], color,
                  static_cast<size_t>(span_right[y] - span_left[y]));
    }
  }
}

void scan_edge(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  if (y0 > y1) {
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  // The column walks down from the upper endpoint in 16.16 with no
  // half-pixel offset and a step truncated toward zero: an edge running
  // right falls a fraction short of a whole column, one running left lands
  // on it.
  const int64_t dy = static_cast<int64_t>(y1) - y0;
  const int32_t run = wrap_shl16(wrap_sub(x1, x0));
  const int32_t step = dy != 0 ? static_cast<int32_t>(run / dy) : 0;

  // Rows outside the fill rows still advance the walk; start it at the
  // first fill row at once (the 32-bit sum of n steps is n times the step,
  // modulo 2^32).
  const int64_t first = std::max<int64_t>(y0, fill_top);
  const int64_t end = std::min<int64_t>(y1, fill_bottom + 1);
  if (first >= end) return;
  int32_t column16 = wrap_add(wrap_shl16(x0), wrap_mul(step, static_cast<int32_t>(first - y0)));
  for (int64_t y = first; y < end; ++y) {
    const int32_t col = column16 >> 16;
    if (col < span_left[y]) {
      span_left[y] = col;
      if (col < fill_left) span_left[y] = fill_left;
    }
    if (col > span_right[y]) {
      span_right[y] = col;
      if (col > fill_right) span_right[y] = fill_right;
    }
    column16 = wrap_add(column16, step);
  }
}
