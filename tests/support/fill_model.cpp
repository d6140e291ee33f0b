// The span-table fill the tests hold the editor's fill to.
#include "support/fill_model.h"

#include <algorithm>
#include <utility>

#include "view3d/fixed.h"

int32_t span_left[200];
int32_t span_right[200];

namespace {

constexpr int32_t first_fill_row = 12;
constexpr int32_t last_fill_row = 187;
constexpr int32_t last_fill_column = 279;

}  // namespace

void scan_edge(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  if (y0 > y1) {
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  // Widened first, so that endpoints far apart cannot overflow the difference.
  const int64_t dy = int64_t{y1} - y0;
  const int32_t run = wrap_shl16(wrap_sub(x1, x0));
  // A horizontal edge has no rows to walk; the test just avoids dividing by zero. From (10, 20) to
  // (14, 28) the step is 262144 / 8 = 32768, half a column, so row 21 gets column 10.
  const int32_t step = dy != 0 ? static_cast<int32_t>(run / dy) : 0;
  const int64_t first = std::max<int64_t>(y0, first_fill_row);
  const int64_t end = std::min<int64_t>(y1, last_fill_row + 1);
  // The rows above the fill rows each add the step too; n wrapping
  // additions are one wrapping multiplication by n.
  int32_t column16 = wrap_add(wrap_shl16(x0), wrap_mul(step, static_cast<int32_t>(first - y0)));
  for (int64_t y = first; y < end; ++y) {
    const int32_t col = column16 >> 16;
    if (col < span_left[y]) {
      span_left[y] = col;
      if (col < 0) span_left[y] = 0;
    }
    // Not an else of the test above: the first edge to reach a row usually has to set both of its
    // ends.
    if (col > span_right[y]) {
      span_right[y] = col;
      if (col > last_fill_column) span_right[y] = last_fill_column;
    }
    column16 = wrap_add(column16, step);
  }
}

void reference_fill(const Polygon& polygon, uint8_t* image) {
  for (int y = 0; y < 200; ++y) {
    // Left beyond right marks an empty row, so rows that no edge reaches paint nothing.
    span_left[y] = 320;
    span_right[y] = 0;
  }
  const Vertex& a = vertices[polygon.a];
  const Vertex& b = vertices[polygon.b];
  const Vertex& c = vertices[polygon.c];
  // The edges may come in any order and direction, since scan_edge sorts its endpoints and just
  // widens the spans.
  scan_edge(a.sx, a.sy, b.sx, b.sy);
  scan_edge(b.sx, b.sy, c.sx, c.sy);
  scan_edge(c.sx, c.sy, a.sx, a.sy);
  for (int y = first_fill_row; y <= last_fill_row; ++y) {
    for (int x = span_left[y]; x < span_right[y]; ++x) {
      image[y * 320 + x] = static_cast<uint8_t>(polygon.color);
    }
  }
}
