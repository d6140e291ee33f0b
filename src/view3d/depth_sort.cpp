// Back faces removed and the rest put in painting order: farthest first,
// triangles with equal keys in table order.
#include <algorithm>

#include "view3d/fixed.h"
#include "view3d/render.h"

namespace {

// The depth key of a triangle: the middle of its corners' depth range,
// truncated toward zero. Vertex depths lie within -32768..32767, so the
// starting values of the range never survive.
int32_t depth_key(const Polygon& p) {
  const Vertex& a = vertices[p.a];
  const Vertex& b = vertices[p.b];
  const Vertex& c = vertices[p.c];
  const int32_t max = std::max({int32_t{-65536}, a.depth, b.depth, c.depth});
  const int32_t min = std::min({int32_t{65535}, a.depth, b.depth, c.depth});
  return (max + min) / 2;
}

}  // namespace

void cull_back_faces() {
  visible_count = 0;
  for (int32_t j = 0; j < polygon_count; ++j) {
    Polygon& p = polygons[j];
    const Vertex& a = vertices[p.a];
    const Vertex& b = vertices[p.b];
    const Vertex& c = vertices[p.c];
    // Rows grow downward, so a negative cross product means the corners
    // run counter-clockwise as seen. Far-off positions wrap the 32 bits and
    // may be judged wrongly, which the fill tolerates.
    const int32_t cross = wrap_sub(wrap_mul(wrap_sub(b.sx, a.sx), wrap_sub(c.sy, a.sy)),
                                   wrap_mul(wrap_sub(b.sy, a.sy), wrap_sub(c.sx, a.sx)));
    if (cross < 0) {
      visible_polygons[visible_count++] = j;
      p.visible = 1;
    } else {
      p.visible = 0;
    }
  }
}

void sort_visible_polygons() {
  cull_back_faces();
  for (int32_t k = 0; k < visible_count; ++k) {
    Polygon& p = polygons[visible_polygons[k]];
    p.depth = depth_key(p);
  }
  // The list is built in table order and the sort is stable, so equal
  // keys are painted in table order, the same on every machine.
  std::stable_sort(visible_polygons, visible_polygons + visible_count,
                   [](int32_t p, int32_t q) { return compare_polygon_depth(p, q) < 0; });
}

int compare_polygon_depth(int32_t p, int32_t q) {
  const int32_t key_p = polygons[p].depth;
  const int32_t key_q = polygons[q].depth;
  if (key_p < key_q) return -1;
  if (key_p > key_q) return 1;
  return 0;
}
