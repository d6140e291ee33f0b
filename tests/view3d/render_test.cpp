// The frame refresh and the render modes: back faces, depth keys and
// painting order, dots, wireframe, and the bounds every mode keeps.
#include "view3d/render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "gfx/canvas.h"
#include "support/view3d_support.h"
#include "view3d/transform.h"

namespace {

// Corners given in screen order: counter-clockwise as seen faces the eye.
void add_screen_triangle(int32_t a[2], int32_t b[2], int32_t c[2], int32_t color) {
  // Each triangle gets three vertices of its own, appended one after another. Tests can therefore
  // set the depth of one triangle by vertex position without touching its neighbours.
  const int first = add_screen_vertex(a[0], a[1]);
  add_screen_vertex(b[0], b[1]);
  add_screen_vertex(c[0], c[1]);
  add_triangle(first, first + 1, first + 2, color);
}

TEST(CullBackFaces, CounterClockwiseOnScreenFacesTheEye) {
  reset_view3d();
  int32_t a[2] = {10, 20}, b[2] = {10, 30}, c[2] = {20, 20};
  // The cross product is (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x), here 0 * 0 - 10 *
  // 10 = -100. Rows grow downward, so a negative value means counter-clockwise as seen.
  add_screen_triangle(a, b, c, 30);  // cross -100
  add_screen_triangle(a, c, b, 31);  // cross 100
  add_screen_triangle(a, a, c, 32);  // cross 0: degenerate
  // The true cross is 65535 * 0 - 65535 * 65535 = -4294836225, which would face the eye. Adding
  // 2^32 leaves 131071 in 32 bits, and that positive value hides the triangle.
  int32_t far_a[2] = {140 - 32768, 100 - 32768}, far_b[2] = {140 + 32767, 100 + 32767},
          far_c[2] = {140 + 32767, 100 - 32768};
  add_screen_triangle(far_a, far_b, far_c, 33);  // wraps; judged, not faulted
  cull_back_faces();
  EXPECT_EQ(polygons[0].visible, 1);
  EXPECT_EQ(polygons[1].visible, 0);
  EXPECT_EQ(polygons[2].visible, 0);
  EXPECT_EQ(polygons[3].visible, 0);  // -65535 * 65535 wraps to 131071
  ASSERT_EQ(visible_count, 1);
  EXPECT_EQ(visible_polygons[0], 0);

  // Wireframe mode draws the hidden one too.
  render_mode = 1;
  show_vertices = 0;
  // Only the first two triangles stay in the table. They have the same outline in opposite corner
  // order, and the degenerate and far-off ones would add lines of their own.
  polygon_count = 2;
  std::memset(canvas, 0, sizeof canvas);
  render_object();
  EXPECT_EQ(row_run(canvas, 20, wire_color).first, 10);
  EXPECT_EQ(row_run(canvas, 20, wire_color).last, 20);
  EXPECT_EQ(row_run(canvas, 30, wire_color).first, 10);
}

// The key is (max + min) / 2 over the three corners, and the middle depth has no say. For 5, -2, 0
// that is 3 / 2 = 1.
TEST(SortVisiblePolygons, KeyIsTheMidpointOfTheDepthRangeTruncated) {
  struct KeyCase {
    int32_t depths[3];
    int32_t key;
  };
  constexpr KeyCase cases[] = {
      {{-1000, -1010, -1003}, -1005},
      {{-1000, -1011, -1005}, -1005},  // -1005.5 truncates toward zero
      {{-1011, -1005, -1000}, -1005},
      {{-7, -7, -7}, -7},
      {{5, -2, 0}, 1},  // behind the eye still gets a key
  };
  reset_view3d();
  // All cases share one front-facing outline, so none is culled and polygon j belongs to case j.
  for (const KeyCase& c : cases) {
    const int first = add_screen_vertex(10, 20, c.depths[0]);
    add_screen_vertex(10, 30, c.depths[1]);
    add_screen_vertex(20, 20, c.depths[2]);
    add_triangle(first, first + 1, first + 2, 40);
  }
  // Nothing has culled the triangles yet: the sort itself has to set the visible flags and build
  // the list before it orders it.
  sort_visible_polygons();
  ASSERT_EQ(visible_count, 5);
  for (int j = 0; j < polygon_count; ++j) EXPECT_EQ(polygons[j].depth, cases[j].key) << j;
}

TEST(SortVisiblePolygons, FarthestFirstAndEqualKeysInTableOrder) {
  reset_view3d();
  constexpr int32_t depths[] = {-900, -1000, -900, -1200, -1000};
  int32_t a[2] = {10, 20}, b[2] = {10, 30}, c[2] = {20, 20};
  for (const int32_t depth : depths) {
    add_screen_triangle(a, b, c, 50);
    // The depths go in after the triangle is built, counting back over the three vertices just
    // appended. With equal corners the key is simply that depth.
    for (int k = 1; k <= 3; ++k) vertices[vertex_count - k].depth = depth;
  }
  add_screen_triangle(a, c, b, 51);  // hidden: not listed
  sort_visible_polygons();
  const std::vector<int32_t> order(visible_polygons, visible_polygons + visible_count);
  // Depths in front of the eye are negative, so ascending keys run from far to near: -1200, then
  // -1000 twice (1 before 4), then -900 twice (0 before 2).
  EXPECT_EQ(order, (std::vector<int32_t>{3, 1, 4, 0, 2}));
  // The arguments are polygon indices, not keys, and the comparison reads the keys the sort has
  // just stored: -1200 against -1000 gives -1.
  EXPECT_EQ(compare_polygon_depth(3, 1), -1);
  EXPECT_EQ(compare_polygon_depth(0, 2), 0);
  EXPECT_EQ(compare_polygon_depth(0, 1), 1);
}

// Lists of every length the sort handles differently (empty, one entry,
// around its short runs, many merge passes, the whole table), with keys
// from a narrow range so that most keys are shared: the list must come out
// as a plain stable sort of the front faces by key.
TEST(SortVisiblePolygons, SameOrderAsAStableSortOfTheFrontFaces) {
  std::mt19937 random(99);
  constexpr int32_t counts[] = {0, 1, 2, 15, 16, 17, 31, 33, 64, 255, 256, 257, 999, 1000};
  for (const int32_t count : counts) {
    // A spread of 3 leaves just four possible keys, so long lists are nearly all ties. A spread of
    // 60000 runs from -30000 to 30000 and takes in depths behind the eye.
    for (const int32_t depth_spread : {3, 40, 60000}) {
      SCOPED_TRACE(testing::Message() << count << " triangles, depths over " << depth_spread);
      reset_view3d();
      std::uniform_int_distribution<int32_t> position(0, 300);
      std::uniform_int_distribution<int32_t> depth(-30000, -30000 + depth_spread);
      for (int32_t i = 0; i < max_vertices; ++i)
        add_screen_vertex(position(random), position(random), depth(random));
      std::uniform_int_distribution<int32_t> corner(0, max_vertices - 1);
      // Corners are drawn at random, so some triangles are clockwise or repeat a corner. Those are
      // culled, and the list is usually shorter than count.
      for (int32_t j = 0; j < count; ++j)
        add_triangle(corner(random), corner(random), corner(random), 1);
      sort_visible_polygons();

      std::vector<int32_t> expected;
      for (int32_t j = 0; j < count; ++j) {
        const Polygon& p = polygons[j];
        const int32_t a = vertices[p.a].depth, b = vertices[p.b].depth, c = vertices[p.c].depth;
        if (p.visible == 1) {
          EXPECT_EQ(p.depth, (std::max({a, b, c}) + std::min({a, b, c})) / 2) << j;
          // Indices are pushed in table order, which the stable sort then keeps among equal keys.
          expected.push_back(j);
        }
      }
      std::stable_sort(expected.begin(), expected.end(),
                       [](int32_t p, int32_t q) { return polygons[p].depth < polygons[q].depth; });
      ASSERT_EQ(std::vector<int32_t>(visible_polygons, visible_polygons + visible_count), expected);
    }
  }
}

TEST(DrawPolygons, NearerTrianglePaintsOverFartherOne) {
  // Both table orders are tried, so the result can come only from the depth keys and not from the
  // order in which the triangles were added.
  for (const bool near_first_in_table : {false, true}) {
    reset_view3d();
    int32_t a[2] = {10, 20}, b[2] = {10, 60}, c[2] = {50, 20};
    int32_t d[2] = {20, 25}, e[2] = {20, 65}, f[2] = {60, 25};
    const int32_t near_color = 60, far_color = 61;
    if (near_first_in_table) {
      add_screen_triangle(d, e, f, near_color);
      add_screen_triangle(a, b, c, far_color);
    } else {
      add_screen_triangle(a, b, c, far_color);
      add_screen_triangle(d, e, f, near_color);
    }
    for (int i = 0; i < vertex_count; ++i) {
      // Vertices 0 to 2 belong to the triangle added first. When the near one was added first they
      // get -900, otherwise -1000.
      const bool near = (i < 3) == near_first_in_table;
      vertices[i].depth = near ? -900 : -1000;
    }
    draw_polygons();
    EXPECT_EQ(canvas[30 * 320 + 25], near_color) << near_first_in_table;  // where both cover
    // Column 12 lies left of the near triangle, which starts at column 20, so the far colour must
    // survive here.
    EXPECT_EQ(canvas[21 * 320 + 12], far_color);
  }
}

// A dot needs a column in 0..279, a row in 12..187 and a depth below 0. Unlike the triangle fill,
// dots do reach column 279.
TEST(DrawVertexDots, InsideTheWindowAndInFrontOfTheEyeOnly) {
  struct DotCase {
    int32_t sx, sy, depth;
    bool drawn;
  };
  constexpr DotCase cases[] = {
      {279, 187, -1, true}, {280, 187, -1, false}, {279, 187, 0, false}, {279, 188, -1, false},
      {0, 12, -5000, true}, {-1, 12, -1, false},   {0, 11, -1, false},   {140, 100, 7, false},
  };
  for (const DotCase& c : cases) {
    reset_view3d();
    add_screen_vertex(c.sx, c.sy, c.depth);
    // The vertex state is itself the colour of the dot.
    vertices[0].state = 12;
    std::memset(canvas, 3, sizeof canvas);
    draw_vertex_dots();
    const int expected_dots = c.drawn ? 1 : 0;
    EXPECT_EQ(count_in_window(canvas, 12), expected_dots) << c.sx << "," << c.sy << " " << c.depth;
    if (c.drawn) {
      EXPECT_EQ(canvas[c.sy * 320 + c.sx], 12);
    }
    EXPECT_TRUE(outside_window_is(canvas, 3));
  }
}

// Dots are painted in table order, so the second vertex overwrites the first.
TEST(DrawVertexDots, LaterVertexWinsTheSamePixel) {
  reset_view3d();
  add_screen_vertex(50, 50);
  add_screen_vertex(50, 50);
  vertices[0].state = 10;
  vertices[1].state = 15;
  draw_vertex_dots();
  EXPECT_EQ(canvas[50 * 320 + 50], 15);
}

// A small model: one front-facing triangle, one back-facing.
void build_two_triangles() {
  // The four vertices are the corners of a square in the plane y = 0. The two triangles are its
  // halves, wound in opposite directions, so one view shows just one of them.
  add_model_vertex(20, 0, 20);
  add_model_vertex(20, 0, -20);
  add_model_vertex(-20, 0, -20);
  add_model_vertex(-20, 0, 20);
  add_triangle(0, 1, 2, 70);
  add_triangle(0, 3, 2, 71);
}

TEST(RenderObject, WhatEachModeDrawsWithAndWithoutDots) {
  struct ModeCase {
    int32_t mode;
    int32_t show;
    bool fill, wire, dots;
  };
  constexpr ModeCase cases[] = {
      {0, 1, false, false, true}, {0, 0, false, false, true},  // dots regardless
      {1, 1, false, true, true},  {1, 0, false, true, false},  {2, 1, true, false, true},
      {2, 0, true, false, false}, {3, 1, false, false, false}, {-1, 1, false, false, false},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " dots " << c.show);
    reset_view3d();
    build_two_triangles();
    render_mode = c.mode;
    show_vertices = c.show;
    refresh_view();
    // Whatever the mode drew, the refresh must leave screen pointing at display_memory.
    EXPECT_EQ(screen, display_memory);
    EXPECT_EQ(count_in_window(canvas, 70) > 0, c.fill);
    EXPECT_EQ(count_in_window(canvas, 71), 0);  // back face, never filled
    EXPECT_EQ(count_in_window(canvas, wire_color) > 0, c.wire);
    // All four dots must survive in wireframe mode too, where lines end on the same pixels, so the
    // dots have to be drawn after the lines.
    EXPECT_EQ(count_in_window(canvas, vertex_normal), c.dots ? 4 : 0);
    // The copy is the last step: the screen shows exactly the canvas.
    EXPECT_EQ(view_window_bytes(display_memory), view_window_bytes(canvas));
  }
}

TEST(RefreshView, EmptyObjectLeavesTheWholeWindowZeroInEveryMode) {
  for (const int32_t mode : {0, 1, 2}) {
    reset_view3d();
    render_mode = mode;
    // The two buffers start with different values, so a copy that strayed outside the window would
    // carry a 5 into the display, where 6 is expected.
    std::memset(canvas, 5, sizeof canvas);
    std::memset(display_memory, 6, display_size);
    refresh_view();
    EXPECT_EQ(count_in_window(canvas, 0), 280 * 176) << mode;
    EXPECT_EQ(count_in_window(display_memory, 0), 280 * 176) << mode;
    EXPECT_TRUE(outside_window_is(canvas, 5));
    EXPECT_TRUE(outside_window_is(display_memory, 6));
  }
}

TEST(RefreshView, DotAndWireModesLeaveTheVisibilityDataAlone) {
  reset_view3d();
  build_two_triangles();
  // This first refresh fills the visibility data that the later passes are compared with.
  refresh_view();
  ASSERT_EQ(visible_count, 1);
  const int32_t depth0 = polygons[0].depth;
  // Turned half round about the vertical, the other triangle would face
  // the eye.
  angle_y = 512;
  // After a refresh in mode 0 or 1 the flags, keys and list still describe the last filled frame,
  // not the current angles.
  for (const int32_t mode : {0, 1}) {
    render_mode = mode;
    refresh_view();
    EXPECT_EQ(visible_count, 1);
    EXPECT_EQ(visible_polygons[0], 0);
    EXPECT_EQ(polygons[0].visible, 1);
    EXPECT_EQ(polygons[1].visible, 0);
    EXPECT_EQ(polygons[0].depth, depth0);
  }
  // Fill mode rebuilds the data, and the half turn now swaps which triangle is visible.
  render_mode = 2;
  refresh_view();
  EXPECT_EQ(polygons[0].visible, 0);
  EXPECT_EQ(polygons[1].visible, 1);
  EXPECT_EQ(visible_polygons[0], 1);
}

TEST(RefreshView, VerticesNearAndBehindTheEyeNeverDrawOutsideTheWindow) {
  reset_view3d();
  // Corners spread around the eye plane (model y = 1024 at these angles),
  // some projected far off in every direction, some mirrored behind it.
  const int32_t ys[] = {1023, 1024, 1025, 900, 1100, 1020};
  for (const int32_t y : ys) {
    for (const int32_t x : {-300, 0, 300}) {
      for (const int32_t z : {-200, 5, 200}) add_model_vertex(x, y, z);
    }
  }
  // Vertex 0 was at 1023 * 65536 = 67043328. It is now at 67108863, one fixed-point step short of
  // the eye plane at 67108864, the smallest distance that is still in front.
  vertices[0].y += 65535;  // d = -1
  for (int i = 0; i + 2 < vertex_count; ++i) {
    add_triangle(i, i + 1, i + 2, 80 + i % 50);
    // The same corners in reverse order flip the sign of the cross product, so culling cannot drop
    // both triangles of a pair unless they are degenerate.
    add_triangle(i + 2, i + 1, i, 80 + i % 50);
  }
  for (const int32_t mode : {0, 1, 2}) {
    render_mode = mode;
    std::memset(canvas, 9, sizeof canvas);
    std::memset(display_memory, 9, display_size);
    refresh_view();
    EXPECT_TRUE(outside_window_is(canvas, 9)) << mode;
    EXPECT_TRUE(outside_window_is(display_memory, 9)) << mode;
    // The fill stops at column 278, so column 279 may hold only the cleared background or a vertex
    // dot. Wireframe lines are not held to this.
    if (mode == 2) {
      for (int y = 12; y < 188; ++y) {
        const uint8_t pixel = canvas[y * 320 + 279];
        EXPECT_TRUE(pixel == 0 || pixel == vertex_normal) << "row " << y;
      }
    }
  }
}

}  // namespace
