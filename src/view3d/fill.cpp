// The triangle fill: every row between the topmost and bottommost corner
// gets one block of same-coloured bytes, bounded by the two edges that
// cross it.
#include <algorithm>
#include <cstring>

#include "gfx/canvas.h"
#include "view3d/fixed.h"
#include "view3d/render.h"

int32_t span_left[200];
int32_t span_right[200];

namespace {

// One edge walked down from its upper endpoint: the column in 16.16 with
// no half-pixel offset, and a step truncated toward zero. An edge running
// right falls a fraction short of a whole column, one running left lands
// on it.
struct EdgeWalk {
  int32_t column16;  // at the first row wanted
  int32_t step;      // per row
};

// The walk of the edge from (x0, y0), the upper endpoint, to (x1, y1),
// started at row first (y0 <= first). Rows outside the fill rows still
// advance the walk, and the 32-bit sum of n steps is n times the step
// modulo 2^32, so the walk can begin at any row.
EdgeWalk start_walk(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int64_t first) {
  const int64_t dy = static_cast<int64_t>(y1) - y0;
  const int32_t run = wrap_shl16(wrap_sub(x1, x0));
  int32_t step = 0;
  if (dy > 0) {
    // Rows on screen lie far below 2^31 apart; the narrow division is
    // the same quotient, only cheaper.
    step = dy <= INT32_MAX ? run / static_cast<int32_t>(dy) : static_cast<int32_t>(run / dy);
  }
  return {wrap_add(wrap_shl16(x0), wrap_mul(step, static_cast<int32_t>(first - y0))), step};
}

// count (at least 1) bytes of color from row on. Most rows of a triangle
// are a few bytes to a few dozen, where a couple of overlapping word
// stores beat both the start-up of a block fill and a byte loop.
void fill_span(uint8_t* row, size_t count, uint8_t color) {
  const uint64_t pattern = color * uint64_t{0x0101010101010101};
  if (count > 64) {
    std::memset(row, color, count);
  } else if (count >= 8) {
    for (size_t i = 0; i + 8 < count; i += 8) std::memcpy(row + i, &pattern, 8);
    std::memcpy(row + count - 8, &pattern, 8);
  } else if (count >= 4) {
    std::memcpy(row, &pattern, 4);
    std::memcpy(row + count - 4, &pattern, 4);
  } else {
    // 1..3 bytes: the first, the middle and the last cover them all.
    row[0] = color;
    row[count / 2] = color;
    row[count - 1] = color;
  }
}

// Rows first..end-1 between two edges: each row runs from the leftmost
// crossing, included, to the rightmost, excluded, within columns 0..279
// (so never reaching column 279 itself).
void fill_rows(int64_t first, int64_t end, EdgeWalk& one, EdgeWalk& other, uint8_t color) {
  int32_t column_one = one.column16;
  int32_t column_other = other.column16;
  for (int64_t y = first; y < end; ++y) {
    const int32_t a = column_one >> 16;
    const int32_t b = column_other >> 16;
    const int32_t left = std::max(std::min(a, b), fill_left);
    const int32_t right = std::min(std::max(a, b), fill_right);
    if (left < right) fill_span(canvas + row_offset[y] + left, static_cast<size_t>(right - left), color);
    column_one = wrap_add(column_one, one.step);
    column_other = wrap_add(column_other, other.step);
  }
  one.column16 = column_one;
  other.column16 = column_other;
}

}  // namespace

void fill_triangle(const Polygon& polygon) {
  // Every row from the topmost corner's, included, to the bottommost's,
  // excluded, is crossed by exactly two edges: the long one from top to
  // bottom, and above the middle corner's row the upper short edge, from
  // it on the lower one. Horizontal edges cross no row. This is the same
  // as widening span tables by the three edges, without the tables.
  const Vertex* top = &vertices[polygon.a];
  const Vertex* middle = &vertices[polygon.b];
  const Vertex* bottom = &vertices[polygon.c];
  if (middle->sy < top->sy) std::swap(top, middle);
  if (bottom->sy < middle->sy) std::swap(middle, bottom);
  if (middle->sy < top->sy) std::swap(top, middle);

  const int64_t first = std::max<int64_t>(top->sy, fill_top);
  const int64_t end = std::min<int64_t>(bottom->sy, fill_bottom + 1);
  if (first >= end) return;
  const int64_t split = std::clamp<int64_t>(middle->sy, first, end);

  const uint8_t color = static_cast<uint8_t>(polygon.color);
  EdgeWalk long_edge = start_walk(top->sx, top->sy, bottom->sx, bottom->sy, first);
  if (first < split) {
    EdgeWalk upper = start_walk(top->sx, top->sy, middle->sx, middle->sy, first);
    fill_rows(first, split, long_edge, upper, color);
  }
  if (split < end) {
    EdgeWalk lower = start_walk(middle->sx, middle->sy, bottom->sx, bottom->sy, split);
    fill_rows(split, end, long_edge, lower, color);
  }
}

void scan_edge(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  if (y0 > y1) {
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  const int64_t first = std::max<int64_t>(y0, fill_top);
  const int64_t end = std::min<int64_t>(y1, fill_bottom + 1);
  if (first >= end) return;
  EdgeWalk walk = start_walk(x0, y0, x1, y1, first);
  for (int64_t y = first; y < end; ++y) {
    const int32_t col = walk.column16 >> 16;
    if (col < span_left[y]) {
      span_left[y] = col;
      if (col < fill_left) span_left[y] = fill_left;
    }
    if (col > span_right[y]) {
      span_right[y] = col;
      if (col > fill_right) span_right[y] = fill_right;
    }
    walk.column16 = wrap_add(walk.column16, walk.step);
  }
}
