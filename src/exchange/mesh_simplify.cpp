// meshoptimizer's simplifiers on the editor's triangles and points.
#include "exchange/mesh_simplify.h"

#include <meshoptimizer.h>

#include <algorithm>

namespace {

std::vector<Triangle> as_triangles(const std::vector<uint32_t>& indices, size_t count) {
  std::vector<Triangle> triangles;
  for (size_t i = 0; i + 2 < count; i += 3) {
    const Triangle t{indices[i], indices[i + 1], indices[i + 2]};
    if (t[0] != t[1] && t[1] != t[2] && t[2] != t[0]) triangles.push_back(t);
  }
  return triangles;
}

}  // namespace

std::vector<Triangle> simplify_triangles(const std::vector<Triangle>& triangles,
                                         const std::vector<float>& positions,
                                         size_t max_triangles) {
  if (triangles.size() <= max_triangles) return triangles;
  // The triangles' corners as they lie, one index after another.
  static_assert(sizeof(Triangle) == 3 * sizeof(uint32_t));
  const uint32_t* indices = triangles.front().data();
  const size_t index_count = triangles.size() * 3;
  const size_t vertex_count = positions.size() / 3;
  const size_t target = max_triangles * 3;
  std::vector<uint32_t> result(index_count);
  // An error bound of the whole extent lets the collapses go on until the
  // target, the order of collapses keeping the shape.
  size_t count = meshopt_simplify(result.data(), indices, index_count, positions.data(),
                                  vertex_count, sizeof(float) * 3, target, 1.0f, 0, nullptr);
  if (count > target) {
    // Borders and non-manifold edges can stop the collapses: cluster instead,
    // asking for less until the result fits.
    size_t ask = target;
    do {
      count = meshopt_simplifySloppy(result.data(), indices, index_count, positions.data(),
                                     vertex_count, sizeof(float) * 3, ask, 1.0f, nullptr);
      ask = ask * 9 / 10;
    } while (count > target && ask >= 3);
    if (count > target) count = 0;
  }
  std::vector<Triangle> simplified = as_triangles(result, count);
  if (simplified.size() > max_triangles) simplified.resize(max_triangles);
  return simplified;
}

std::vector<uint32_t> thin_points(const std::vector<uint32_t>& points,
                                  const std::vector<float>& positions, size_t keep) {
  if (points.size() <= keep) return points;
  if (keep == 0) return {};
  std::vector<float> cloud;
  cloud.reserve(points.size() * 3);
  for (uint32_t p : points) cloud.insert(cloud.end(), &positions[3 * p], &positions[3 * p + 3]);
  std::vector<uint32_t> chosen(points.size());
  size_t count =
      meshopt_simplifyPoints(chosen.data(), cloud.data(), points.size(), sizeof(float) * 3, keep);
  count = std::min(count, keep);
  chosen.resize(count);
  std::sort(chosen.begin(), chosen.end());
  std::vector<uint32_t> kept;
  for (uint32_t i : chosen) kept.push_back(points[i]);
  return kept;
}
