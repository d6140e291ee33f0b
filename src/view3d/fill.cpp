// The triangle fill: every row between the topmost and bottommost corner
// gets one block of same-coloured bytes, bounded by the two edges that
// cross it.
#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "gfx/canvas.h"
#include "view3d/fixed.h"
#include "view3d/render.h"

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

// Most rows of a triangle are a few bytes to a dozen. Those are written as
// two 8-byte words, each blended with what the canvas holds under a mask
// of the row's bytes, so that no row length takes a branch of its own. The
// words may reach past the row's last byte into the bytes to its right
// (pixels of earlier triangles, or beyond column 279 the artwork beside
// the window), which are written back as they were; a row starts at
// column 279 at the latest, so they stay inside its canvas row. It pays:
// bench_refresh's polygon refresh of the 1000-triangle sphere takes about
// 50 us this way and about 75 us with one memset a row (ratio to the floor
// 8.9 against 14.0, medians of five runs).
constexpr int32_t short_row = 16;
constexpr auto short_row_masks = [] {
  std::array<std::array<uint8_t, short_row>, short_row + 1> masks{};
  for (int32_t count = 0; count <= short_row; ++count) {
    for (int32_t i = 0; i < count; ++i) masks[count][i] = 0xFF;
  }
  return masks;
}();
static_assert(short_row_masks[0][0] == 0 && short_row_masks[1][0] == 0xFF &&
              short_row_masks[1][1] == 0);
static_assert(short_row_masks[short_row][short_row - 1] == 0xFF);
static_assert(fill_right + short_row <= screen_width,
              "a short row's words end inside its canvas row");

uint64_t blend(uint64_t old_bytes, uint64_t new_bytes, uint64_t mask) {
  return (old_bytes & ~mask) | (new_bytes & mask);
}

// count (0..short_row) bytes of pattern from row on.
void fill_short_row(uint8_t* row, int32_t count, uint64_t pattern) {
  const uint8_t* mask_bytes = short_row_masks[count].data();
  uint64_t low_mask, high_mask, low, high;
  std::memcpy(&low_mask, mask_bytes, 8);
  std::memcpy(&high_mask, mask_bytes + 8, 8);
  std::memcpy(&low, row, 8);
  std::memcpy(&high, row + 8, 8);
  low = blend(low, pattern, low_mask);
  high = blend(high, pattern, high_mask);
  std::memcpy(row, &low, 8);
  std::memcpy(row + 8, &high, 8);
}

// count (more than short_row) bytes of pattern from row on: whole words,
// the last one overlapping the one before.
void fill_long_row(uint8_t* row, int32_t count, uint64_t pattern) {
  for (int32_t i = 0; i + 8 < count; i += 8) std::memcpy(row + i, &pattern, 8);
  std::memcpy(row + count - 8, &pattern, 8);
}

// Row y between columns a and b of its two edges, in either order: from
// the leftmost, included, to the rightmost, excluded, within columns
// 0..279 (so never reaching column 279 itself).
void fill_any_row(int64_t y, int32_t a, int32_t b, uint64_t pattern) {
  const int32_t left = std::max(std::min(a, b), fill_left);
  const int32_t right = std::min(std::max(a, b), fill_right);
  const int32_t count = right - left;
  if (count <= 0) return;
  uint8_t* row = canvas + row_offset[y] + left;
  if (count > short_row) {
    fill_long_row(row, count, pattern);
  } else {
    fill_short_row(row, count, pattern);
  }
}

// Rows first..end-1 between two edges, each row as fill_any_row fills it.
// The edges are taken in the order that puts the left one first on most
// rows; a row where that order gives 0..short_row bytes is filled
// straight away, any other (long, clipped, or crossed over near the
// bottom corner) goes the general way.
void fill_rows(int64_t first, int64_t end, EdgeWalk& one, EdgeWalk& other, uint64_t pattern) {
  const bool exchange =
      other.column16 < one.column16 || (other.column16 == one.column16 && other.step < one.step);
  EdgeWalk& left_edge = exchange ? other : one;
  EdgeWalk& right_edge = exchange ? one : other;
  int32_t column_left = left_edge.column16;
  int32_t column_right = right_edge.column16;
  const int32_t step_left = left_edge.step;
  const int32_t step_right = right_edge.step;
  for (int64_t y = first; y < end; ++y) {
    const int32_t a = column_left >> 16;
    const int32_t b = column_right >> 16;
    const int32_t left = std::max(a, fill_left);
    const int32_t count = std::min(b, fill_right) - left;
    // 0 <= count puts left at most at column 279; crossed edges give a
    // negative count.
    if (static_cast<uint32_t>(count) <= static_cast<uint32_t>(short_row)) {
      fill_short_row(canvas + row_offset[y] + left, count, pattern);
    } else {
      fill_any_row(y, a, b, pattern);
    }
    column_left = wrap_add(column_left, step_left);
    column_right = wrap_add(column_right, step_right);
  }
  left_edge.column16 = column_left;
  right_edge.column16 = column_right;
}

// A corner of the triangle on the screen.
struct Corner {
  int32_t x, y;
};

// Puts the corner with the lower row first.
void order_by_row(Corner& upper, Corner& lower) {
  if (lower.y < upper.y) std::swap(upper, lower);
}

}  // namespace

void fill_triangle(const Polygon& polygon) {
  // Every row from the topmost corner's, included, to the bottommost's,
  // excluded, is crossed by exactly two edges: the long one from top to
  // bottom, and above the middle corner's row the upper short edge, from
  // it on the lower one. Horizontal edges cross no row. This is the same
  // as widening span tables by the three edges, without the tables.
  // Corners on one row may come in either order: the edges are the same.
  Corner top{vertices[polygon.a].sx, vertices[polygon.a].sy};
  Corner middle{vertices[polygon.b].sx, vertices[polygon.b].sy};
  Corner bottom{vertices[polygon.c].sx, vertices[polygon.c].sy};
  order_by_row(top, middle);
  order_by_row(middle, bottom);
  order_by_row(top, middle);

  const int64_t first = std::max<int64_t>(top.y, fill_top);
  const int64_t end = std::min<int64_t>(bottom.y, fill_bottom + 1);
  if (first >= end) return;
  const int64_t split = std::clamp<int64_t>(middle.y, first, end);

  const uint64_t pattern = static_cast<uint8_t>(polygon.color) * uint64_t{0x0101010101010101};
  EdgeWalk long_edge = start_walk(top.x, top.y, bottom.x, bottom.y, first);
  if (first < split) {
    EdgeWalk upper = start_walk(top.x, top.y, middle.x, middle.y, first);
    fill_rows(first, split, long_edge, upper, pattern);
  }
  if (split < end) {
    EdgeWalk lower = start_walk(middle.x, middle.y, bottom.x, bottom.y, split);
    fill_rows(split, end, long_edge, lower, pattern);
  }
}
