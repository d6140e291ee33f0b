// The triangle fill: which rows and columns each triangle covers, and that
// no position, however far off, writes outside the fill area.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "gfx/canvas.h"
#include "support/fill_model.h"
#include "support/view3d_support.h"
#include "view3d/render.h"

namespace {

constexpr uint8_t fill_color = 42;

struct ExpectedRow {
  int32_t y;
  int32_t first;  // -1 when the row stays empty
  int32_t last;
};

struct FillCase {
  const char* name;
  int32_t corners[3][2];  // column, row
  int32_t pixels;         // -1 when not checked
  std::vector<ExpectedRow> rows;
};

const FillCase fill_cases[] = {
    {"right-angled, counter-clockwise",
     {{10, 20}, {10, 30}, {20, 20}},
     55,
     {{19, -1, -1}, {20, 10, 19}, {21, 10, 18}, {25, 10, 14}, {29, 10, 10}, {30, -1, -1}}},
    {"stops short of column 279",
     {{270, 50}, {275, 60}, {300, 50}},
     -1,
     {{49, -1, -1}, {50, 270, 278}, {59, 274, 276}, {60, -1, -1}}},
    {"cut by the left edge and the fixed top row",
     {{-5, 10}, {-5, 20}, {8, 10}},
     12,
     {{11, -1, -1}, {12, 0, 4}, {13, 0, 3}, {14, 0, 1}, {15, 0, 0}, {16, -1, -1}, {19, -1, -1}}},
    {"the two sides are not mirror images",
     {{50, 50}, {52, 60}, {54, 50}},
     23,
     {{50, 50, 53}, {51, 50, 52}, {55, 50, 52}, {56, 51, 51}, {59, 51, 51}, {60, -1, -1}}},
    {"three corners on one row", {{10, 40}, {50, 40}, {90, 40}}, 0, {}},
    {"cut by the fixed bottom row",
     {{100, 180}, {100, 200}, {110, 180}},
     -1,
     {{180, 100, 109}, {187, 100, 105}, {188, -1, -1}}},
};

TEST(FillTriangle, RowsAndColumnsOfEachExample) {
  for (const FillCase& c : fill_cases) {
    SCOPED_TRACE(c.name);
    reset_view3d();
    // Either corner order fills the same pixels.
    for (const bool reversed : {false, true}) {
      for (uint8_t& pixel : canvas) pixel = 0;
      vertex_count = 0;
      polygon_count = 0;
      for (const auto& corner : c.corners) add_screen_vertex(corner[0], corner[1]);
      const int p =
          reversed ? add_triangle(2, 1, 0, fill_color) : add_triangle(0, 1, 2, fill_color);
      fill_triangle(polygons[p]);
      if (c.pixels >= 0) {
        EXPECT_EQ(count_in_window(canvas, fill_color), c.pixels);
      }
      for (const ExpectedRow& row : c.rows) {
        const RowRun run = row_run(canvas, row.y, fill_color);
        EXPECT_EQ(run.first, row.first) << "row " << row.y;
        EXPECT_EQ(run.last, row.last) << "row " << row.y;
        if (row.first >= 0) {
          EXPECT_EQ(run.count, row.last - row.first + 1) << "row " << row.y;
        }
      }
      EXPECT_TRUE(outside_window_is(canvas, 0));
      EXPECT_EQ(count_in_window(canvas, 0) + count_in_window(canvas, fill_color), 280 * 176);
    }
  }
}

TEST(FillTriangle, UsesTheLowByteOfTheColour) {
  reset_view3d();
  add_screen_vertex(10, 20);
  add_screen_vertex(10, 30);
  add_screen_vertex(20, 20);
  fill_triangle(polygons[add_triangle(0, 1, 2, 0x1234)]);
  EXPECT_EQ(count_in_window(canvas, 0x34), 55);
}

TEST(ScanEdge, WalksFromTheUpperEndpointWithATruncatedStep) {
  reset_view3d();
  for (int y = 0; y < 200; ++y) {
    span_left[y] = 320;
    span_right[y] = 0;
  }
  // Lower endpoint first: the edge is walked from (60, 20) down, one
  // fifth of a column left per row, and its last row is not reached.
  scan_edge(58, 30, 60, 20);
  EXPECT_EQ(span_left[20], 60);
  EXPECT_EQ(span_left[21], 59);  // 60 - 13107/65536 floors to 59
  EXPECT_EQ(span_left[25], 59);  // 60 - 5 * 13107/65536 = 59.00002
  EXPECT_EQ(span_left[29], 58);
  EXPECT_EQ(span_left[30], 320);
  EXPECT_EQ(span_right[29], 58);
  // Rows above the fill rows advance the walk but are not stored; columns
  // are clamped to 0..279 once stored.
  scan_edge(-1000, 0, 3000, 20);
  EXPECT_EQ(span_right[11], 0);
  EXPECT_EQ(span_right[12], 279);  // -1000 + 12 * 200
  EXPECT_EQ(span_left[12], 320);
  scan_edge(-50, 15, -50, 17);
  EXPECT_EQ(span_left[15], 0);
  EXPECT_EQ(span_right[15], 279);
  scan_edge(-100, 40, 100, 40);  // a horizontal edge widens nothing
  EXPECT_EQ(span_left[40], 320);
  EXPECT_EQ(span_right[40], 0);
}

TEST(FillTriangle, FarOffCornersNeverWriteOutsideTheFillArea) {
  // Positions anywhere in the projected range, including pairs whose
  // differences wrap the 32-bit products and shifted steps.
  reset_view3d();
  std::mt19937 random(20240601);
  std::uniform_int_distribution<int32_t> sx(140 - 32768, 140 + 32767);
  std::uniform_int_distribution<int32_t> sy(100 - 32768, 100 + 32767);
  std::uniform_int_distribution<int32_t> near(-400, 600);
  for (int i = 0; i < 3000; ++i) {
    vertex_count = 0;
    polygon_count = 0;
    for (int k = 0; k < 3; ++k) {
      const bool far = (random() % 3) == 0;
      add_screen_vertex(far ? sx(random) : near(random), far ? sy(random) : near(random));
    }
    fill_triangle(polygons[add_triangle(0, 1, 2, 99)]);
  }
  EXPECT_TRUE(outside_window_is(canvas, 0));
  for (int y = 12; y < 188; ++y) ASSERT_NE(canvas[y * 320 + 279], 99) << "row " << y;
  EXPECT_GT(count_in_window(canvas, 99), 0);
}

TEST(FillTriangle, FillsExactlyTheRowsTheSpanTablesDefine) {
  reset_view3d();
  std::mt19937 random(7);
  // Artwork all round, so that a row that disturbs a byte beside it, in
  // the window or past its right edge, shows.
  for (uint8_t& pixel : canvas) pixel = static_cast<uint8_t>(random());
  std::vector<uint8_t> expected(canvas, canvas + sizeof canvas);
  struct Range {
    int32_t low_x, high_x, low_y, high_y;
  };
  constexpr Range ranges[] = {
      {0, 279, 12, 187},                                     // on screen
      {-40, 320, 0, 200},                                    // across every edge
      {100, 110, 90, 100},                                   // small, many shared rows
      {140 - 32768, 140 + 32767, 100 - 32768, 100 + 32767},  // anywhere projected
  };
  for (int i = 0; i < 8000; ++i) {
    const Range& range = ranges[i % 4];
    std::uniform_int_distribution<int32_t> x(range.low_x, range.high_x);
    std::uniform_int_distribution<int32_t> y(range.low_y, range.high_y);
    vertex_count = 0;
    polygon_count = 0;
    for (int k = 0; k < 3; ++k) add_screen_vertex(x(random), y(random));
    // Shared rows and columns are where the walks are easiest to get wrong.
    if (i % 5 == 0) vertices[1].sy = vertices[0].sy;
    if (i % 7 == 0) vertices[2].sx = vertices[1].sx;
    const Polygon& polygon = polygons[add_triangle(0, 1, 2, 1 + i % 255)];
    reference_fill(polygon, expected.data());
    fill_triangle(polygon);
    ASSERT_EQ(std::vector<uint8_t>(canvas, canvas + sizeof canvas), expected) << "triangle " << i;
  }
}

}  // namespace
