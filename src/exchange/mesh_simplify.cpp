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

// The triangles' vertices numbered afresh in the order they are first
// used, with their positions.
struct Compact {
  std::vector<Triangle> triangles;
  std::vector<float> positions;
  std::vector<uint32_t> original;  // per new vertex, its index before
};

Compact compact(const std::vector<Triangle>& triangles, const std::vector<float>& positions) {
  constexpr uint32_t unnumbered = UINT32_MAX;
  std::vector<uint32_t> number(positions.size() / 3, unnumbered);
  Compact result;
  result.triangles.reserve(triangles.size());
  for (const Triangle& t : triangles) {
    Triangle renumbered{};
    for (int k = 0; k < 3; ++k) {
      uint32_t& n = number[t[k]];
      if (n == unnumbered) {
        n = static_cast<uint32_t>(result.original.size());
        result.original.push_back(t[k]);
        result.positions.insert(result.positions.end(), &positions[3 * t[k]],
                                &positions[3 * t[k] + 3]);
      }
      renumbered[k] = n;
    }
    result.triangles.push_back(renumbered);
  }
  return result;
}

// Collapses to the target in rounds, to three and to one and a half times
// it before the target, each round's vertices placed to fit fitted (a
// surface over the same vertices) before the next judges them.
std::vector<Triangle> simplify_in_rounds(const std::vector<Triangle>& triangles,
                                         const std::vector<Triangle>& fitted,
                                         const std::vector<float>& positions,
                                         size_t max_triangles) {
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
    for (const PlacedVertex& moved : place_kept_vertices(fitted, positions, coarse)) {
      for (int k = 0; k < 3; ++k) placed[3 * moved.vertex + k] = moved.position[k];
    }
    current = &coarse;
    current_positions = &placed;
  }
  return simplify_once(*current, *current_positions, max_triangles);
}

}  // namespace

std::vector<Triangle> simplify_triangles(const std::vector<Triangle>& triangles,
                                         const std::vector<float>& positions,
                                         size_t max_triangles) {
  // The collapses keep vertices where they are, so each step of a long run
  // judges the surface by vertices that no longer fit it: the rounds place
  // them between. Each placement fits a whole surface; on an original far
  // finer than the target, a first simplification to 64 times the target
  // stands for it as well at a small share of the cost (the final
  // placement, after this, still fits the original).
  constexpr size_t stand_in_share = 64;
  constexpr size_t stand_in_above = 4;  // times the stand-in's size
  const size_t stand_in_target = max_triangles * stand_in_share;
  if (max_triangles == 0 || triangles.size() <= stand_in_target * stand_in_above) {
    return simplify_in_rounds(triangles, triangles, positions, max_triangles);
  }
  const Compact stand_in = compact(simplify_once(triangles, positions, stand_in_target), positions);
  std::vector<Triangle> result =
      simplify_in_rounds(stand_in.triangles, stand_in.triangles, stand_in.positions, max_triangles);
  for (Triangle& t : result) {
    for (uint32_t& v : t) v = stand_in.original[v];
  }
  return result;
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
