// Quadric placement (the sum of squared distances to the planes of the
// triangles a vertex stands for) of the vertices a simplification kept.
#include "exchange/vertex_placement.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace {

using Vec = std::array<double, 3>;

Vec operator-(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec cross(const Vec& a, const Vec& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

Vec position_of(const std::vector<float>& positions, uint32_t v) {
  return {positions[3 * v], positions[3 * v + 1], positions[3 * v + 2]};
}

constexpr uint32_t nobody = UINT32_MAX;
constexpr uint32_t samples_per_region = 8;
constexpr int fit_rounds = 2;
constexpr size_t fit_points_per_region = 128;

// The triangles around each vertex: those of vertex v are
// around[first[v]] .. around[first[v + 1] - 1].
struct VertexTriangles {
  std::vector<uint32_t> first;
  std::vector<uint32_t> around;
};

// The triangles around each vertex that has a slot, by slot: on a fine
// original far fewer than around every vertex.
VertexTriangles triangles_around_slots(const std::vector<Triangle>& triangles,
                                       const std::vector<uint32_t>& slot, size_t slot_count) {
  VertexTriangles result;
  result.first.assign(slot_count + 1, 0);
  for (const Triangle& t : triangles) {
    for (uint32_t v : t) {
      if (slot[v] != nobody) ++result.first[slot[v] + 1];
    }
  }
  for (size_t s = 0; s < slot_count; ++s) result.first[s + 1] += result.first[s];
  result.around.resize(result.first.back());
  std::vector<uint32_t> next(result.first.begin(), result.first.end() - 1);
  for (size_t t = 0; t < triangles.size(); ++t) {
    for (uint32_t v : triangles[t]) {
      if (slot[v] != nobody) result.around[next[slot[v]]++] = static_cast<uint32_t>(t);
    }
  }
  return result;
}

VertexTriangles triangles_around(const std::vector<Triangle>& triangles, size_t vertex_count) {
  VertexTriangles result;
  result.first.assign(vertex_count + 1, 0);
  for (const Triangle& t : triangles) {
    for (uint32_t v : t) ++result.first[v + 1];
  }
  for (size_t v = 0; v < vertex_count; ++v) result.first[v + 1] += result.first[v];
  result.around.resize(result.first.back());
  std::vector<uint32_t> next(result.first.begin(), result.first.end() - 1);
  for (size_t t = 0; t < triangles.size(); ++t) {
    for (uint32_t v : triangles[t]) result.around[next[v]++] = static_cast<uint32_t>(t);
  }
  return result;
}

// Every vertex given to its nearest kept vertex along the original's edges,
// and how far that is.
struct Regions {
  std::vector<uint32_t> owner;  // per vertex, a kept vertex or nobody when none is connected
  std::vector<float> distance;
};

Regions grow_regions(const std::vector<Triangle>& original, const std::vector<float>& positions,
                     const std::vector<uint32_t>& kept) {
  const size_t vertex_count = positions.size() / 3;
  Regions regions;
  regions.owner.assign(vertex_count, nobody);
  regions.distance.assign(vertex_count, INFINITY);
  for (uint32_t v : kept) {
    regions.owner[v] = v;
    regions.distance[v] = 0.0f;
  }
  // Shortest paths by sweeping over the triangles in their order, forward
  // and back, until no path gets shorter: the triangles are read in the
  // order they lie in memory, which on a large mesh is several times
  // faster than taking the vertices in the order of their distance.
  auto relax = [&](uint32_t from, uint32_t to) {
    if (!(regions.distance[from] < regions.distance[to])) return false;
    const float* a = &positions[3 * from];
    const float* b = &positions[3 * to];
    const float further = regions.distance[from] +
                          std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                                    (a[2] - b[2]) * (a[2] - b[2]));
    if (!(further < regions.distance[to])) return false;
    regions.distance[to] = further;
    regions.owner[to] = regions.owner[from];
    return true;
  };
  auto relax_triangle = [&](const Triangle& t) {
    bool shorter = false;
    for (int k = 0; k < 3; ++k) {
      shorter |= relax(t[k], t[(k + 1) % 3]);
      shorter |= relax(t[(k + 1) % 3], t[k]);
    }
    return shorter;
  };
  constexpr int most_sweeps = 200;
  for (int sweep = 0; sweep < most_sweeps; ++sweep) {
    bool shorter = false;
    if (sweep % 2 == 0) {
      for (const Triangle& t : original) shorter |= relax_triangle(t);
    } else {
      for (size_t i = original.size(); i-- > 0;) shorter |= relax_triangle(original[i]);
    }
    if (!shorter) break;
  }
  return regions;
}

// Sum over planes n.x + d = 0 of weight (n.x + d)^2, as x^T a x + 2 b.x + c.
struct Quadric {
  double xx = 0, xy = 0, xz = 0, yy = 0, yz = 0, zz = 0;
  Vec b{};
  double c = 0;
  double weight = 0;
};

void add_plane(Quadric& q, const Vec& n, double d, double weight) {
  q.xx += weight * n[0] * n[0];
  q.xy += weight * n[0] * n[1];
  q.xz += weight * n[0] * n[2];
  q.yy += weight * n[1] * n[1];
  q.yz += weight * n[1] * n[2];
  q.zz += weight * n[2] * n[2];
  for (int k = 0; k < 3; ++k) q.b[k] += weight * d * n[k];
  q.c += weight * d * d;
  q.weight += weight;
}

// The point minimising the quadric, pulled slightly toward start so that
// directions the planes leave free (along a flat or a crease) keep it
// where it is. False when the system is degenerate.
bool minimum_of(const Quadric& q, const Vec& start, Vec& point) {
  const double pull = 1e-3 * (q.xx + q.yy + q.zz);
  if (!(pull > 0.0)) return false;
  const double a = q.xx + pull, b = q.xy, c = q.xz, e = q.yy + pull, f = q.yz, i = q.zz + pull;
  const Vec r{pull * start[0] - q.b[0], pull * start[1] - q.b[1], pull * start[2] - q.b[2]};
  const double co_a = e * i - f * f, co_b = c * f - b * i, co_c = b * f - c * e;
  const double det = a * co_a + b * co_b + c * co_c;
  if (!(std::fabs(det) > 0.0)) return false;
  point = {(co_a * r[0] + co_b * r[1] + co_c * r[2]) / det,
           (co_b * r[0] + (a * i - c * c) * r[1] + (b * c - a * f) * r[2]) / det,
           (co_c * r[0] + (b * c - a * f) * r[1] + (a * e - b * b) * r[2]) / det};
  return std::isfinite(point[0]) && std::isfinite(point[1]) && std::isfinite(point[2]);
}

// Whether an edge of the original at vertex v is sharp: the two triangles
// along it turn by more than 60 degrees. around lists them at slot at.
bool on_sharp_edge(const std::vector<Triangle>& original, const std::vector<float>& positions,
                   const VertexTriangles& around, uint32_t at, uint32_t v) {
  auto unit_normal = [&](const Triangle& t) {
    const Vec a = position_of(positions, t[0]);
    const Vec n = cross(position_of(positions, t[1]) - a, position_of(positions, t[2]) - a);
    const double length = std::sqrt(dot(n, n));
    return length > 0.0 ? Vec{n[0] / length, n[1] / length, n[2] / length} : Vec{};
  };
  const double sharp_cosine = std::cos(60.0 * std::acos(-1.0) / 180.0);
  for (uint32_t k = around.first[at]; k < around.first[at + 1]; ++k) {
    const Triangle& t = original[around.around[k]];
    const int i = t[0] == v ? 0 : t[1] == v ? 1 : 2;
    // the edge from v to the next corner, and the triangle running it back
    const uint32_t w = t[(i + 1) % 3];
    for (uint32_t j = around.first[at]; j < around.first[at + 1]; ++j) {
      const Triangle& u = original[around.around[j]];
      const int m = u[0] == v ? 0 : u[1] == v ? 1 : 2;
      if (u[(m + 2) % 3] != w) continue;
      if (dot(unit_normal(t), unit_normal(u)) < sharp_cosine) return true;
      break;
    }
  }
  return false;
}

// Vertices of simplified on an edge that is not shared by exactly two
// triangles running it in opposite directions.
std::vector<bool> on_open_edges(const std::vector<Triangle>& simplified, size_t vertex_count) {
  std::map<std::pair<uint32_t, uint32_t>, int> edges;  // +1 per a->b with a < b, +16 per b->a
  for (const Triangle& t : simplified) {
    for (int k = 0; k < 3; ++k) {
      const uint32_t a = t[k], b = t[(k + 1) % 3];
      if (a < b) {
        edges[{a, b}] += 1;
      } else {
        edges[{b, a}] += 16;
      }
    }
  }
  std::vector<bool> open(vertex_count, false);
  for (const auto& [edge, uses] : edges) {
    if (uses != 17) open[edge.first] = open[edge.second] = true;
  }
  return open;
}

// The point of triangle a b c nearest to p, as weights of its corners.
Vec nearest_weights(const Vec& p, const Vec& a, const Vec& b, const Vec& c) {
  const Vec ab = b - a, ac = c - a, ap = p - a;
  const double d1 = dot(ab, ap), d2 = dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return {1, 0, 0};
  const Vec bp = p - b;
  const double d3 = dot(ab, bp), d4 = dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return {0, 1, 0};
  const double vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) {
    const double v = d1 / (d1 - d3);
    return {1 - v, v, 0};
  }
  const Vec cp = p - c;
  const double d5 = dot(ab, cp), d6 = dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return {0, 0, 1};
  const double vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) {
    const double w = d2 / (d2 - d6);
    return {1 - w, 0, w};
  }
  const double va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
    const double w = (d4 - d3) / ((d4 - d3) + (d5 - d6));
    return {0, 1 - w, w};
  }
  const double sum = va + vb + vc;
  return {va / sum, vb / sum, vc / sum};
}

// Per simplified triangle, the sums of a least-squares fit of its corners
// to the original points nearest to it: weights times weights, and weights
// times points, per corner.
struct TriangleFit {
  std::array<std::array<double, 3>, 3> weights{};
  std::array<Vec, 3> points{};
};
}  // namespace

std::vector<PlacedVertex> place_kept_vertices(const std::vector<Triangle>& original,
                                              const std::vector<float>& positions,
                                              const std::vector<Triangle>& simplified) {
  const size_t vertex_count = positions.size() / 3;
  // The kept vertices in the order the triangles first use them.
  std::vector<uint32_t> slot(vertex_count, nobody);
  std::vector<uint32_t> kept;
  for (const Triangle& t : simplified) {
    for (uint32_t v : t) {
      if (slot[v] != nobody) continue;
      slot[v] = static_cast<uint32_t>(kept.size());
      kept.push_back(v);
    }
  }
  if (kept.empty()) return {};

  // What each kept vertex stands for: the planes of the original
  // triangles at the vertices of its region, weighted by area.
  std::vector<Quadric> quadric(kept.size());
  std::vector<double> reach(kept.size(), 0.0);
  std::vector<uint32_t> owner_of;
  std::vector<float> area_share(vertex_count, 0.0f);  // a third of its triangles' area
  {
    Regions regions = grow_regions(original, positions, kept);
    for (size_t v = 0; v < vertex_count; ++v) {
      if (regions.owner[v] == nobody) continue;
      double& r = reach[slot[regions.owner[v]]];
      r = std::max(r, static_cast<double>(regions.distance[v]));
    }
    for (const Triangle& t : original) {
      const Vec a = position_of(positions, t[0]);
      const Vec normal = cross(position_of(positions, t[1]) - a, position_of(positions, t[2]) - a);
      const double twice_area = std::sqrt(dot(normal, normal));
      if (!(twice_area > 0.0)) continue;
      const Vec n{normal[0] / twice_area, normal[1] / twice_area, normal[2] / twice_area};
      for (uint32_t corner : t) {
        area_share[corner] += static_cast<float>(twice_area / 6);
        const uint32_t owner = regions.owner[corner];
        if (owner != nobody) add_plane(quadric[slot[owner]], n, -dot(n, a), twice_area / 2);
      }
    }
    owner_of = std::move(regions.owner);
  }
  // A few original vertices of each region, spread through it, to measure
  // how near the coarse surface passes.
  std::vector<uint32_t> sample_first(kept.size() + 1, 0);
  std::vector<uint32_t> samples;
  {
    std::vector<uint32_t> members(kept.size(), 0);
    for (size_t v = 0; v < vertex_count; ++v) {
      if (owner_of[v] != nobody && area_share[v] > 0.0f) ++members[slot[owner_of[v]]];
    }
    std::vector<uint32_t> stride(kept.size()), seen(kept.size(), 0);
    for (size_t s = 0; s < kept.size(); ++s) {
      stride[s] = std::max<uint32_t>(1, members[s] / samples_per_region);
      sample_first[s + 1] = sample_first[s] + (members[s] + stride[s] - 1) / stride[s];
    }
    samples.resize(sample_first.back());
    std::vector<uint32_t> next(sample_first.begin(), sample_first.end() - 1);
    for (size_t v = 0; v < vertex_count; ++v) {
      if (owner_of[v] == nobody || !(area_share[v] > 0.0f)) continue;
      const uint32_t s = slot[owner_of[v]];
      if (seen[s]++ % stride[s] == 0) samples[next[s]++] = static_cast<uint32_t>(v);
    }
  }

  // Each vertex moved in turn toward a target, as far as its triangles
  // allow without turning over or collapsing.
  const std::vector<bool> open = on_open_edges(simplified, vertex_count);
  // A vertex on a sharp edge of the original (a rim, a crease) is placed
  // by the planes it stands for alone, which keep it on that edge: a fit
  // to the points nearby would round it off.
  std::vector<bool> on_crease(kept.size(), false);
  {
    const VertexTriangles original_around = triangles_around_slots(original, slot, kept.size());
    for (size_t s = 0; s < kept.size(); ++s) {
      on_crease[s] =
          on_sharp_edge(original, positions, original_around, static_cast<uint32_t>(s), kept[s]);
    }
  }
  std::vector<Vec> at(kept.size());
  for (size_t s = 0; s < kept.size(); ++s) at[s] = position_of(positions, kept[s]);
  auto face_normal = [&](const Triangle& t) {
    const Vec& a = at[slot[t[0]]];
    return cross(at[slot[t[1]]] - a, at[slot[t[2]]] - a);
  };
  std::vector<Vec> normal_before(simplified.size());
  for (size_t t = 0; t < simplified.size(); ++t) normal_before[t] = face_normal(simplified[t]);
  const VertexTriangles around = triangles_around(simplified, vertex_count);
  // The squared distance from p to the nearest of the triangles around v
  // that have moving as a corner (with_moving) or do not, and whether that
  // nearest point lies off the rim of the triangles around v (when it is
  // on the rim, p is beyond them, nearer to other triangles).
  struct Nearest {
    double distance = INFINITY;
    bool inside = false;
  };
  auto nearest_around = [&](const Vec& p, uint32_t v, uint32_t moving, bool with_moving) {
    Nearest nearest;
    for (uint32_t k = around.first[v]; k < around.first[v + 1]; ++k) {
      const Triangle& t = simplified[around.around[k]];
      if ((t[0] == moving || t[1] == moving || t[2] == moving) != with_moving) continue;
      const Vec& a = at[slot[t[0]]];
      const Vec& b = at[slot[t[1]]];
      const Vec& c = at[slot[t[2]]];
      const Vec w = nearest_weights(p, a, b, c);
      const Vec d{w[0] * a[0] + w[1] * b[0] + w[2] * c[0] - p[0],
                  w[0] * a[1] + w[1] * b[1] + w[2] * c[1] - p[1],
                  w[0] * a[2] + w[1] * b[2] + w[2] * c[2] - p[2]};
      if (dot(d, d) < nearest.distance) {
        nearest.distance = dot(d, d);
        nearest.inside = w[t[0] == v ? 0 : t[1] == v ? 1 : 2] > 0.0;
      }
    }
    return nearest;
  };
  // The sampled original vertices of the regions of kept vertex s and its
  // neighbours that the triangles around their own region's vertex cover:
  // how near the coarse surface passes to them measures a move of s. Each
  // keeps its distance to the triangles the move leaves as they are. The
  // area-weighted sum of their squared distances as things are.
  struct Measured {
    uint32_t sample;
    uint32_t region;  // its region's vertex
    Nearest unmoved;
  };
  std::vector<uint32_t> nearby;
  std::vector<Measured> measured;
  auto gather_measured = [&](size_t s) {
    nearby.clear();
    nearby.push_back(static_cast<uint32_t>(s));
    for (uint32_t k = around.first[kept[s]]; k < around.first[kept[s] + 1]; ++k) {
      for (uint32_t v : simplified[around.around[k]]) {
        if (std::find(nearby.begin(), nearby.end(), slot[v]) == nearby.end()) {
          nearby.push_back(slot[v]);
        }
      }
    }
    measured.clear();
    double sum = 0.0;
    for (uint32_t r : nearby) {
      for (uint32_t i = sample_first[r]; i < sample_first[r + 1]; ++i) {
        const Vec p = position_of(positions, samples[i]);
        const Nearest unmoved = nearest_around(p, kept[r], kept[s], false);
        const Nearest moved = nearest_around(p, kept[r], kept[s], true);
        const Nearest& nearest = moved.distance < unmoved.distance ? moved : unmoved;
        if (!nearest.inside) continue;
        measured.push_back({samples[i], kept[r], unmoved});
        sum += area_share[samples[i]] * nearest.distance;
      }
    }
    return sum;
  };
  // The area-weighted sum of squared distances of the measured samples, at
  // the present place of s; a sample beyond the triangles counts as lost.
  auto local_error = [&](size_t s) {
    double sum = 0.0;
    for (const Measured& m : measured) {
      const Nearest moved =
          nearest_around(position_of(positions, m.sample), m.region, kept[s], true);
      const Nearest& nearest = moved.distance < m.unmoved.distance ? moved : m.unmoved;
      sum += area_share[m.sample] * (nearest.inside ? nearest.distance : INFINITY);
    }
    return sum;
  };
  // A move is taken, or the largest share of it, when no triangle around
  // the vertex turns far and the sampled original surface around it comes
  // nearer: a fit that pulls the coarse surface toward some points can take
  // it away from others (a flat bent toward a rim, a rim along a flat).
  auto move_toward = [&](size_t s, const Vec& target) {
    const Vec start = at[s];
    const Vec move = target - start;
    const double before = gather_measured(s);
    for (double share = 1.0; share > 0.1; share /= 2) {
      at[s] = {start[0] + share * move[0], start[1] + share * move[1], start[2] + share * move[2]};
      bool upright = true;
      for (uint32_t k = around.first[kept[s]]; k < around.first[kept[s] + 1] && upright; ++k) {
        const Vec& before_normal = normal_before[around.around[k]];
        const Vec after = face_normal(simplified[around.around[k]]);
        upright = dot(before_normal, after) >
                  0.5 * std::sqrt(dot(before_normal, before_normal) * dot(after, after));
      }
      if (upright && local_error(s) < before) return;
      at[s] = start;
    }
  };

  // First where the planes meet.
  for (size_t s = 0; s < kept.size(); ++s) {
    Vec best{};
    if (open[kept[s]] || !minimum_of(quadric[s], at[s], best)) continue;
    // A region is a patch around the vertex: going beyond it is a wrong
    // fit, not a better one.
    const Vec move = best - at[s];
    if (dot(move, move) <= reach[s] * reach[s]) move_toward(s, best);
  }

  // Then a least-squares fit of the coarse surface to the original
  // vertices, each weighed by its share of the area and matched to the
  // nearest point of the triangles around its region's vertex.
  // On a fine original a share of its vertices, still some hundred per
  // region, gives the same fit for less.
  const size_t fit_stride =
      std::max<size_t>(1, vertex_count / (kept.size() * fit_points_per_region));
  for (int round = 0; round < fit_rounds; ++round) {
    std::vector<TriangleFit> fit(simplified.size());
    for (size_t v = 0; v < vertex_count; v += fit_stride) {
      const uint32_t owner = owner_of[v];
      if (owner == nobody || !(area_share[v] > 0.0f)) continue;
      const Vec p = position_of(positions, static_cast<uint32_t>(v));
      double nearest = INFINITY;
      uint32_t best_triangle = nobody;
      Vec best_weights{};
      for (uint32_t k = around.first[owner]; k < around.first[owner + 1]; ++k) {
        const Triangle& t = simplified[around.around[k]];
        const Vec& a = at[slot[t[0]]];
        const Vec& b = at[slot[t[1]]];
        const Vec& c = at[slot[t[2]]];
        const Vec w = nearest_weights(p, a, b, c);
        const Vec q{w[0] * a[0] + w[1] * b[0] + w[2] * c[0],
                    w[0] * a[1] + w[1] * b[1] + w[2] * c[1],
                    w[0] * a[2] + w[1] * b[2] + w[2] * c[2]};
        const Vec d = q - p;
        if (dot(d, d) < nearest) {
          nearest = dot(d, d);
          best_triangle = around.around[k];
          best_weights = w;
        }
      }
      if (best_triangle == nobody) continue;
      {
        // A point beyond the triangles around its region's vertex is
        // another's to fit: pulling these toward it would drag the vertex
        // along a flat.
        const Triangle& t = simplified[best_triangle];
        if (!(best_weights[t[0] == owner ? 0 : t[1] == owner ? 1 : 2] > 0.0)) continue;
      }
      TriangleFit& f = fit[best_triangle];
      const double share = area_share[v];
      for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) f.weights[i][j] += share * best_weights[i] * best_weights[j];
        for (int k = 0; k < 3; ++k) f.points[i][k] += share * best_weights[i] * p[k];
      }
    }
    // The normal equations by Gauss-Seidel, each vertex held toward where
    // it is by a tenth of its own weight; open-edge vertices stay.
    // A vertex few points fall near would follow its neighbours anywhere:
    // it is held by a share of the mean weight too.
    double weight_sum = 0.0;
    for (const TriangleFit& f : fit)
      weight_sum += f.weights[0][0] + f.weights[1][1] + f.weights[2][2];
    const double mean_hold = 0.05 * weight_sum / static_cast<double>(kept.size());
    std::vector<Vec> target(at);
    for (int sweep = 0; sweep < 30; ++sweep) {
      for (size_t s = 0; s < kept.size(); ++s) {
        const uint32_t v = kept[s];
        if (open[v] || on_crease[s]) continue;
        double diagonal = 0.0;
        Vec right{};
        for (uint32_t k = around.first[v]; k < around.first[v + 1]; ++k) {
          const Triangle& t = simplified[around.around[k]];
          const TriangleFit& f = fit[around.around[k]];
          const int i = t[0] == v ? 0 : t[1] == v ? 1 : 2;
          diagonal += f.weights[i][i];
          for (int c = 0; c < 3; ++c) {
            right[c] += f.points[i][c];
            for (int j = 0; j < 3; ++j) {
              if (j != i) right[c] -= f.weights[i][j] * target[slot[t[j]]][c];
            }
          }
        }
        const double hold = 0.1 * diagonal + mean_hold;
        if (!(diagonal + hold > 0.0)) continue;
        for (int c = 0; c < 3; ++c) target[s][c] = (right[c] + hold * at[s][c]) / (diagonal + hold);
      }
    }
    // A move beyond the vertex's region is a wrong fit, not a better one.
    for (size_t s = 0; s < kept.size(); ++s) {
      const Vec move = target[s] - position_of(positions, kept[s]);
      if (open[kept[s]] || on_crease[s] || dot(move, move) > reach[s] * reach[s]) continue;
      move_toward(s, target[s]);
    }
  }

  std::vector<PlacedVertex> placed;
  for (size_t s = 0; s < kept.size(); ++s) {
    const Vec start = position_of(positions, kept[s]);
    if (at[s] == start) continue;
    placed.push_back({kept[s],
                      {static_cast<float>(at[s][0]), static_cast<float>(at[s][1]),
                       static_cast<float>(at[s][2])}});
  }
  return placed;
}
