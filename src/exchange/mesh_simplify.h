// Bringing a welded mesh within the editor's limits with meshoptimizer:
// fewer triangles keeping the shape, and point clouds thinned evenly.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

using Triangle = std::array<uint32_t, 3>;

// At most max_triangles triangles over the same vertices, as many as the
// shape allows up to that: collapses that keep the surface first, then, if
// its topology stops them short, a coarser clustering. The collapses run in
// rounds, the vertices of each placed to fit the original surface (on an
// original hundreds of times the target, a finer simplification of it) before
// the next (their positions are not kept). On an original that fine, the
// finer simplification runs in spatial pieces on up to 8 threads at once;
// the result does not depend on how many there are. positions holds x, y, z
// of each vertex.
std::vector<Triangle> simplify_triangles(const std::vector<Triangle>& triangles,
                                         const std::vector<float>& positions, size_t max_triangles);

// Up to keep of the points (indices into positions), spread evenly over the
// cloud, in their original order.
std::vector<uint32_t> thin_points(const std::vector<uint32_t>& points,
                                  const std::vector<float>& positions, size_t keep);
