// Moving the vertices a simplification kept to where they fit the original
// surface best. The collapses keep each vertex where it was, on the
// original surface, while the triangles between them cut inside curves and
// round off edges; moved, the coarse surface passes through the fine one.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "exchange/mesh_simplify.h"

struct PlacedVertex {
  uint32_t vertex;
  std::array<float, 3> position;
};

// New positions for vertices of simplified, the triangles simplification
// made of original (both into positions, x, y, z per vertex). Each kept
// vertex stands for the original vertices nearest to it over the surface;
// it goes where the planes of their triangles meet best (least squares).
// A vertex on a border or a non-manifold edge of simplified stays, and so
// does one whose move would turn any of its triangles over. Vertices not
// listed stay where they are.
std::vector<PlacedVertex> place_kept_vertices(const std::vector<Triangle>& original,
                                              const std::vector<float>& positions,
                                              const std::vector<Triangle>& simplified);
