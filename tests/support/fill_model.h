// The triangle fill as span tables define it, kept by the tests as the
// model that the editor's fill (which walks its two edges per row directly
// and keeps no tables) is checked against.
#pragma once

#include <cstdint>

#include "view3d/object_model.h"

// Leftmost and rightmost column of the triangle being filled, one entry
// per screen row, as scan_edge widens them.
extern int32_t span_left[200];
extern int32_t span_right[200];

// Widens span_left and span_right by the edge from (x0, y0) to (x1, y1),
// for the rows from the upper endpoint's included to the lower's excluded,
// within rows 12..187; stored columns are clamped to 0..279. The column is
// the floor of a 16.16 walk from the upper endpoint, with no half-pixel
// offset, whose step is truncated toward zero.
void scan_edge(int32_t x0, int32_t y0, int32_t x1, int32_t y1);

// The fill of polygon into image (320 x 200): fresh tables (320 and 0), its
// three edges scanned, then each of rows 12..187 from span_left up to but
// not including span_right in the low byte of its colour.
void reference_fill(const Polygon& polygon, uint8_t* image);
