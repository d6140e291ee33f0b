// The frame refresh: the object drawn into the view window of the canvas in
// the current render mode, then copied to the screen.
#pragma once

#include <cstdint>

#include "view3d/object_model.h"

extern int32_t span_left[200];
extern int32_t span_right[200];

void refresh_view();
void render_object();
void draw_vertex_dots();
void draw_wireframe();
void draw_polygons();
void cull_back_faces();
void sort_visible_polygons();
int compare_polygon_depth(int32_t p, int32_t q);
void fill_triangle(const Polygon& polygon);
void scan_edge(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
