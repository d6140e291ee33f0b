// The object being edited and the view state, with their start-up values:
// an empty object seen from 1024 units away, filled triangles with dots.
#include "view3d/object_model.h"

#include "gfx/colours.h"

// The header keeps the colour names out of everything that includes it
// (they would shadow locals called red or green); the dot colours are
// those standard colours all the same.
static_assert(vertex_normal == light_grey && vertex_current == light_green &&
              vertex_corner == light_red && vertex_placed == white);

// Their start values are set by view3d_power_on.
Vertex vertices[max_vertices];
int32_t vertex_count;
Polygon polygons[max_polygons + 1];
int32_t polygon_count;
int32_t visible_polygons[max_polygons];
int32_t visible_count;

int32_t angle_x;
int32_t angle_y;
int32_t angle_z;
int32_t view_distance;
int32_t rotation_speed;
int32_t render_mode;
int32_t show_vertices;
int32_t object_radius;

void view3d_power_on() {
  for (Vertex& vertex : vertices) vertex = Vertex{};
  for (Polygon& polygon : polygons) polygon = Polygon{};
  for (int32_t& entry : visible_polygons) entry = 0;
  vertex_count = 0;
  polygon_count = 0;
  visible_count = 0;
  angle_x = 0;
  angle_y = 0;
  angle_z = 0;
  view_distance = initial_view_distance;
  rotation_speed = 4;
  render_mode = render_polygons;
  show_vertices = 1;
  object_radius = 0;
}

void reset_vertex_states() {
  for (int32_t i = 0; i < vertex_count; ++i) vertices[i].state = vertex_normal;
}
