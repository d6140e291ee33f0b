// The frame refresh and the three render modes: dots, wireframe and
// filled triangles, painted in the order depth_sort.cpp gives them. The
// refresh tells the platform each time it has drawn a frame, which paces the
// loops that redraw without waiting for the retrace.
#include "view3d/render.h"

#include "gfx/canvas.h"
#include "platform/platform.h"
#include "view3d/fixed.h"
#include "view3d/transform.h"

void refresh_view() {
  transform_vertices();
  clear_canvas_view();
  render_object();
  copy_view_window();
  frame_drawn();
}

void render_object() {
  switch (render_mode) {
    case render_dots: draw_vertex_dots(); break;
    case render_wireframe:
      draw_wireframe();
      if (show_vertices == 1) draw_vertex_dots();
      break;
    case render_polygons:
      draw_polygons();
      if (show_vertices == 1) draw_vertex_dots();
      break;
    default: break;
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
