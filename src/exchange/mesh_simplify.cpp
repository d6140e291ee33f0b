// meshoptimizer's simplifiers on the editor's triangles and points.
#include "exchange/mesh_simplify.h"

#include <meshoptimizer.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <limits>
#include <system_error>
#include <thread>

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

// A triangle and the sum of its corners (three times its centre).
struct Placed {
  std::array<float, 3> centre;
  uint32_t triangle;
};

// Splits order[begin, end) into count runs of about equal sizes, each a
// compact region: halved across the longest side of the bounds of the
// triangles' centres, again and again. Appends the end of each run to ends.
// Ties are broken by triangle number, so the runs hold the same triangles
// whichever way the partial sorting goes.
void split_into_pieces(std::vector<Placed>& order, size_t begin, size_t end, size_t count,
                       std::vector<size_t>& ends) {
  if (count <= 1 || end - begin < 2) {
    ends.push_back(end);
    return;
  }
  std::array<float, 3> low, high;
  low.fill(std::numeric_limits<float>::max());
  high.fill(std::numeric_limits<float>::lowest());
  for (size_t i = begin; i < end; ++i) {
    for (int k = 0; k < 3; ++k) {
      low[k] = std::min(low[k], order[i].centre[k]);
      high[k] = std::max(high[k], order[i].centre[k]);
    }
  }
  size_t axis = 0;
  for (size_t k = 1; k < 3; ++k) {
    if (high[k] - low[k] > high[axis] - low[axis]) axis = k;
  }
  const size_t first_count = count / 2;
  const size_t middle = begin + (end - begin) * first_count / count;
  const auto at = [&](size_t i) { return order.begin() + static_cast<std::ptrdiff_t>(i); };
  std::nth_element(at(begin), at(middle), at(end), [axis](const Placed& a, const Placed& b) {
    return a.centre[axis] < b.centre[axis] ||
           (a.centre[axis] == b.centre[axis] && a.triangle < b.triangle);
  });
  split_into_pieces(order, begin, middle, first_count, ends);
  split_into_pieces(order, middle, end, count - first_count, ends);
}

// One piece of the triangles simplified to about max_triangles by the
// collapses, on its own vertices only, its border kept exactly so that it
// still meets its neighbours. members lists the piece's triangles.
std::vector<Triangle> simplify_piece(const std::vector<Triangle>& triangles,
                                     const std::vector<float>& positions,
                                     std::vector<uint32_t> members, size_t max_triangles) {
  // the piece's triangles in their order in the whole, and its vertices
  // (the index buffer serves first to sort the corners)
  std::sort(members.begin(), members.end());
  std::vector<uint32_t> indices;
  indices.reserve(members.size() * 3);
  for (uint32_t t : members)
    indices.insert(indices.end(), triangles[t].begin(), triangles[t].end());
  std::sort(indices.begin(), indices.end());
  const std::vector<uint32_t> vertices(indices.begin(),
                                       std::unique(indices.begin(), indices.end()));
  std::vector<float> local_positions;
  local_positions.reserve(vertices.size() * 3);
  for (uint32_t v : vertices) {
    local_positions.insert(local_positions.end(), &positions[3 * v], &positions[3 * v + 3]);
  }
  indices.clear();
  for (uint32_t t : members) {
    for (uint32_t v : triangles[t]) {
      indices.push_back(static_cast<uint32_t>(
          std::lower_bound(vertices.begin(), vertices.end(), v) - vertices.begin()));
    }
  }
  std::vector<uint32_t>().swap(members);  // its memory back; assigning {} would keep it
  // simplified where it lies: meshoptimizer reads the indices before it
  // writes the result over them
  const size_t count = meshopt_simplify(
      indices.data(), indices.data(), indices.size(), local_positions.data(), vertices.size(),
      sizeof(float) * 3, max_triangles * 3, 1.0f, meshopt_SimplifyLockBorder, nullptr);
  std::vector<float>().swap(local_positions);
  std::vector<Triangle> simplified = as_triangles(indices, count);
  for (Triangle& t : simplified) {
    for (uint32_t& v : t) v = vertices[v];
  }
  return simplified;
}

// The triangles in piece_count spatial pieces (see split_into_pieces), each
// as a list of triangle numbers.
std::vector<std::vector<uint32_t>> spatial_pieces(const std::vector<Triangle>& triangles,
                                                  const std::vector<float>& positions,
                                                  size_t piece_count) {
  std::vector<Placed> placed(triangles.size());
  for (size_t i = 0; i < placed.size(); ++i) {
    std::array<float, 3>& centre = placed[i].centre;
    centre = {};
    for (uint32_t v : triangles[i]) {
      for (size_t k = 0; k < 3; ++k) centre[k] += positions[3 * v + k];
    }
    placed[i].triangle = static_cast<uint32_t>(i);
  }
  std::vector<size_t> ends;
  split_into_pieces(placed, 0, placed.size(), piece_count, ends);
  std::vector<std::vector<uint32_t>> pieces;
  size_t begin = 0;
  for (size_t end : ends) {
    std::vector<uint32_t>& piece = pieces.emplace_back();
    piece.reserve(end - begin);
    for (size_t i = begin; i < end; ++i) piece.push_back(placed[i].triangle);
    begin = end;
  }
  return pieces;
}

// About max_triangles of the triangles, by meshoptimizer's collapses run
// on spatial pieces side by side, the borders between the pieces kept as
// they are (where the triangles were closed, so is the result). The pieces
// are the same on every machine and each goes to its own slot, so the
// result does not depend on how many threads there are or how they run.
std::vector<Triangle> simplify_in_pieces(const std::vector<Triangle>& triangles,
                                         const std::vector<float>& positions,
                                         size_t max_triangles) {
  constexpr size_t piece_count = 16;
  constexpr size_t max_threads = 8;
  std::vector<std::vector<uint32_t>> pieces = spatial_pieces(triangles, positions, piece_count);
  std::vector<std::vector<Triangle>> results(pieces.size());
  std::vector<std::exception_ptr> failures(pieces.size());
  std::atomic<size_t> next{0};
  const auto work = [&] {
    for (size_t i = next++; i < pieces.size(); i = next++) {
      const size_t share = max_triangles * pieces[i].size() / triangles.size();
      try {
        results[i] = simplify_piece(triangles, positions, std::move(pieces[i]), share);
      } catch (...) {
        failures[i] = std::current_exception();
      }
    }
  };
  {
    // This thread takes pieces too, and all of them when no other starts.
    std::vector<std::jthread> helpers;
    const size_t wanted = std::min<size_t>(max_threads, std::thread::hardware_concurrency());
    helpers.reserve(wanted);
    try {
      while (helpers.size() + 1 < wanted) helpers.emplace_back(work);
    } catch (const std::system_error&) {
    }
    work();
  }
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
  std::vector<Triangle> joined;
  size_t total = 0;
  for (const std::vector<Triangle>& piece : results) total += piece.size();
  joined.reserve(total);
  for (const std::vector<Triangle>& piece : results) {
    joined.insert(joined.end(), piece.begin(), piece.end());
  }
  return joined;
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
  // placement, after this, still fits the original). That first step, the
  // dearest, runs in pieces side by side; the rounds after it move the
  // seams the pieces kept.
  constexpr size_t stand_in_share = 64;
  constexpr size_t stand_in_above = 4;  // times the stand-in's size
  const size_t stand_in_target = max_triangles * stand_in_share;
  if (max_triangles == 0 || triangles.size() <= stand_in_target * stand_in_above) {
    return simplify_in_rounds(triangles, triangles, positions, max_triangles);
  }
  const Compact stand_in =
      compact(simplify_in_pieces(triangles, positions, stand_in_target), positions);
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
