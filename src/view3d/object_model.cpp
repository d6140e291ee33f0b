// The object being edited and the view state, with their start-up values:
// an empty object seen from 1024 units away, filled triangles with dots.
#include "view3d/object_model.h"

Vertex vertices[max_vertices];
int32_t vertex_count = 0;
Polygon polygons[max_polygons + 1];
int32_t polygon_count = 0;
int32_t visible_polygons[max_polygons];
int32_t visible_count = 0;

int32_t angle_x = 0;
int32_t angle_y = 0;
int32_t angle_z = 0;
int32_t view_distance = initial_view_distance;
int32_t rotation_speed = 4;
int32_t render_mode = render_polygons;
int32_t show_vertices = 1;
int32_t object_radius = 0;

void reset_vertex_states() {
  for (int32_t i = 0; i < vertex_count; ++i) vertices[i].state = vertex_normal;
}
