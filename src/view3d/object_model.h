// The object being edited (vertices and flat-coloured triangles, in fixed
// tables) and the state of the view that shows it.
#pragma once

#include <cstdint>

constexpr int max_vertices = 1000;
constexpr int max_polygons = 1000;

// Palette indices that a vertex's state (its dot colour) takes.
constexpr uint8_t vertex_normal = 7;
constexpr uint8_t vertex_current = 10;
constexpr uint8_t vertex_corner = 12;
constexpr uint8_t vertex_placed = 15;

struct Vertex {
  int32_t x, y, z;     // model coordinates, 16.16
  int32_t tx, ty, tz;  // after the three view rotations, 16.16
  int32_t sx, sy;      // projected screen column and row
  int32_t depth;       // floor((tz + view_distance) / 65536); < 0 in front of the eye
  uint8_t state;       // dot colour, doubling as the selection state
};

struct Polygon {
  int32_t a, b, c;  // corner vertex indices, counter-clockwise when facing
  int32_t depth;    // depth sort key of the last polygon-mode refresh
  int32_t color;    // palette index 0..255, upper bits zero
  int32_t visible;  // 1 when it faced the viewer at that refresh
};

extern Vertex vertices[max_vertices];
extern int32_t vertex_count;
extern Polygon polygons[max_polygons + 1];
extern int32_t polygon_count;
extern int32_t visible_polygons[max_polygons];  // drawing order, farthest first
extern int32_t visible_count;

// Every vertex back to vertex_normal, as a tool leaves them when it ends.
void reset_vertex_states();

// View state.
extern int32_t angle_x, angle_y, angle_z;  // 0..1023, 1024 steps a turn
extern int32_t view_distance;              // 16.16, -1024.0 at start
extern int32_t rotation_speed;             // angle steps per frame, 1..9
extern int32_t render_mode;                // one of the three below
extern int32_t show_vertices;              // the "Visible Dots" option
extern int32_t object_radius;              // 16.16, as of the last zoom drag

// What a frame refresh draws: the vertex dots alone, the triangles' edges,
// or the triangles filled (the last two with the dots when they are shown).
constexpr int32_t render_dots = 0;
constexpr int32_t render_wireframe = 1;
constexpr int32_t render_polygons = 2;

constexpr int32_t initial_view_distance = -67108864;  // -1024.0

// The object empty and every table zero, the view at its start: angles 0,
// initial_view_distance, speed 4, filled triangles with dots, radius 0.
void view3d_power_on();
