// Writes a ring of 500 vertices and 1000 triangles, coloured in bands from
// the colour picker's ramps, as an object file: the heaviest object the
// editor's tables hold, for measuring the editor's CPU use while it turns.
//
// usage: make_torus_object FILE.KOB
#include <cmath>
#include <cstdio>
#include <numbers>

#include "files/object_file.h"
#include "view3d/object_model.h"

constexpr int around = 25;  // segments around the ring
constexpr int across = 20;  // segments around the tube
static_assert(around * across <= max_vertices);
static_assert(2 * around * across <= max_polygons);

constexpr double ring_radius = 300.0;  // model units
constexpr double tube_radius = 120.0;

static int32_t to_fixed(double units) { return static_cast<int32_t>(std::lround(units * 65536.0)); }

static int vertex_index(int i, int j) { return (i % around) * across + (j % across); }

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_torus_object FILE.KOB\n");
    return 2;
  }
  const double turn = 2.0 * std::numbers::pi;
  for (int i = 0; i < around; ++i) {
    for (int j = 0; j < across; ++j) {
      double u = turn * i / around;
      double v = turn * j / across;
      double distance = ring_radius + tube_radius * std::cos(v);
      Vertex& vertex = vertices[vertex_index(i, j)];
      vertex.x = to_fixed(distance * std::cos(u));
      vertex.y = to_fixed(distance * std::sin(u));
      vertex.z = to_fixed(tube_radius * std::sin(v));
      vertex.state = vertex_normal;
    }
  }
  vertex_count = around * across;
  polygon_count = 0;
  for (int i = 0; i < around; ++i) {
    for (int j = 0; j < across; ++j) {
      int32_t color = 16 + 16 * (i % 15) + (j * 16 / across);
      Polygon& first = polygons[polygon_count++];
      first = Polygon{
          vertex_index(i, j), vertex_index(i + 1, j), vertex_index(i + 1, j + 1), 0, color, 0};
      Polygon& second = polygons[polygon_count++];
      second = Polygon{
          vertex_index(i, j), vertex_index(i + 1, j + 1), vertex_index(i, j + 1), 0, color, 0};
    }
  }
  if (!write_object_file(argv[1])) {
    std::fprintf(stderr, "make_torus_object: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
