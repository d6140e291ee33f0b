// meshoptimizer's simplifiers on the editor's triangles and points.
#include "exchange/mesh_simplify.h"

#include <meshoptimizer.h>

#include <algorithm>

#include "exchange/vertex_placement.h"

namespace {

std::vector<Triangle> as_triangles(const std::vector<uint32_t>& indices, size_t count) {
  std::vector<Triangle> triangles;
  for (size_t i = 0; i + 2 < count; i += 3) {
    const Triangle t{indices[i], indices[i + 1], indices[i + 2]};
    if (t[0] != t[1] && t[1] != t[2] && t[2] != t[0]) triangles.push_back(t);
  }
  return triangles;
}

// At most max_triangles of the triangles, by meshoptimizer's collapses or,
// where those stop short, its clustering.
std::vector<Triangle> simplify_once(const std::vector<Triangle>& triangles,
                                    const std::vector<float>& positions, size_t max_triangles) {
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

}  // namespace

std::vector<Triangle> simplify_triangles(const std::vector<Triangle>& triangles,
                                         const std::vector<float>& positions,
                                         size_t max_triangles) {
  // The collapses keep vertices where they are, so each step of a long run
  // judges the surface by vertices that no longer fit it. In rounds, to
  // three and to one and a half times the target before the target, each
  // round's vertices placed to fit the original surface before the next
  // judges them.
  constexpr std::array<size_t, 2> round_shares{6, 3};  // in halves of the target
  std::vector<Triangle> coarse;
  const std::vector<Triangle>* current = &triangles;
  std::vector<float> placed;
  const std::vector<float>* current_positions = &positions;
  for (size_t share : round_shares) {
    const size_t round_target = max_triangles * share / 2;
    if (current->size() <= round_target) continue;
    coarse = simplify_once(*current, *current_positions, round_target);
    if (placed.empty()) placed = positions;
    for (const PlacedVertex& moved : place_kept_vertices(triangles, positions, coarse)) {
      for (int k = 0; k < 3; ++k) placed[3 * moved.vertex + k] = moved.position[k];
    }
    current = &coarse;
    current_positions = &placed;
  }
  return simplify_once(*current, *current_positions, max_triangles);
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
