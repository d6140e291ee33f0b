// The frame refresh and the three render modes: dots, wireframe and
// filled triangles with back faces removed, painted farthest first.
#include "view3d/render.h"

#include <algorithm>

#include "gfx/canvas.h"
#include "view3d/fixed.h"
#include "view3d/transform.h"

void refresh_view() {
  transform_vertices();
  clear_canvas_view();
  render_object();
  copy_view_window();
}

void render_object() {
  switch (render_mode) {
    case 0:
      draw_vertex_dots();
      break;
    case 1:
      draw_wireframe();
      if (show_vertices == 1) draw_vertex_dots();
      break;
    case 2:
      draw_polygons();
      if (show_vertices == 1) draw_vertex_dots();
      break;
    default:
      break;
  }
}

void draw_vertex_dots() {
  for (int32_t i = 0; i < vertex_count; ++i) {
    const Vertex& v = vertices[i];
    // A vertex behind the eye projects mirrored through the centre; it has
    // no dot.
    if (v.depth > -1) continue;
    if (v.sx < view_left || v.sx > view_right) continue;
    if (v.sy < view_top || v.sy > view_bottom) continue;
    canvas[row_offset[v.sy] + v.sx] = v.state;
  }
}

void draw_wireframe() {
  // The line primitive draws through screen; point it at the canvas for
  // the pass.
  uint8_t* const saved_screen = screen;
  screen = canvas;
  for (int32_t j = 0; j < polygon_count; ++j) {
    const Polygon& p = polygons[j];
    const Vertex& a = vertices[p.a];
    const Vertex& b = vertices[p.b];
    const Vertex& c = vertices[p.c];
    draw_line_clipped(a.sx, a.sy, b.sx, b.sy, wire_color);
    draw_line_clipped(b.sx, b.sy, c.sx, c.sy, wire_color);
    draw_line_clipped(c.sx, c.sy, a.sx, a.sy, wire_color);
  }
  screen = saved_screen;
}

void draw_polygons() {
  sort_visible_polygons();
  for (int32_t k = 0; k < visible_count; ++k) fill_triangle(polygons[visible_polygons[k]]);
}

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
    const int32_t cross =
        wrap_sub(wrap_mul(wrap_sub(b.sx, a.sx), wrap_sub(c.sy, a.sy)),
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
    // Vertex depths lie within -32768..32767, so the starting values of
    // the range never survive.
    const int32_t a = vertices[p.a].depth;
    const int32_t b = vertices[p.b].depth;
    const int32_t c = vertices[p.c].depth;
    const int32_t max = std::max({int32_t{-65536}, a, b, c});
    const int32_t min = std::min({int32_t{65535}, a, b, c});
    p.depth = (max + min) / 2;
  }
  // The list is built in table order, so breaking ties by index gives the
  // order a stable sort would, the same on every machine, without the
  // buffer a stable sort allocates.
  std::sort(visible_polygons, visible_polygons + visible_count, [](int32_t p, int32_t q) {
    const int order = compare_polygon_depth(p, q);
    return order < 0 || (order == 0 && p < q);
  });
}

int compare_polygon_depth(int32_t p, int32_t q) {
  const int32_t key_p = polygons[p].depth;
  const int32_t key_q = polygons[q].depth;
  if (key_p < key_q) return -1;
  if (key_p > key_q) return 1;
  return 0;
}
