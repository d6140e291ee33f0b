// How close a simplified mesh stays to its original, and the meshes to
// try it on.
//
//   bench_surface_distance make DIR       writes the test meshes as DIR/*.obj
//   bench_surface_distance ORIGINAL OTHER prints the mean symmetric surface
//                                         distance, triangles of OTHER
//
// The distance is sampled densely and evenly over each surface, each sample
// measured to the nearest triangle of the other, the two means averaged and
// divided by the diagonal of the original's bounding box.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "exchange/mesh_reader.h"

namespace fs = std::filesystem;

namespace {

using Vec = std::array<double, 3>;

Vec operator+(const Vec& a, const Vec& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec operator-(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec operator*(double s, const Vec& a) { return {s * a[0], s * a[1], s * a[2]}; }
double dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
// Right-handed, so cross(b - a, c - a) points to the side from which a, b, c run
// counter-clockwise, and its length is twice the triangle's area; mean_distance relies on the
// latter.
Vec cross(const Vec& a, const Vec& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double length(const Vec& a) { return std::sqrt(dot(a, a)); }

// Triangles hold zero-based indices into positions; nothing here checks their range.
struct Mesh {
  std::vector<Vec> positions;
  std::vector<std::array<uint32_t, 3>> triangles;
};

// --- the test meshes --------------------------------------------------------

// A grid of (columns + 1) x (rows + 1) positions from at(u, v), u and v in
// 0..1, as triangles; wrap_u joins the last column to the first.
void add_grid(Mesh& mesh, int columns, int rows, bool wrap_u,
              const std::function<Vec(double, double)>& at) {
  // Indices count from the positions already present, so several grids can be appended to one
  // mesh, as star_shape and gear do.
  const uint32_t base = static_cast<uint32_t>(mesh.positions.size());
  // A wrapped grid stores no last column, since at u = 1 it would repeat the first. With 4
  // columns, index(4, j) becomes index(0, j).
  const int stored_columns = wrap_u ? columns : columns + 1;
  for (int j = 0; j <= rows; ++j) {
    for (int i = 0; i < stored_columns; ++i) {
      mesh.positions.push_back(at(static_cast<double>(i) / columns, static_cast<double>(j) / rows));
    }
  }
  auto index = [&](int i, int j) {
    return base + static_cast<uint32_t>(j * stored_columns + (wrap_u ? i % columns : i));
  };
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) {
      // Both triangles of a quad wind from the u direction towards the v direction, so the surface
      // faces along du x dv. Callers choose the sense of u and v to make that outward.
      mesh.triangles.push_back({index(i, j), index(i + 1, j), index(i + 1, j + 1)});
      mesh.triangles.push_back({index(i, j), index(i + 1, j + 1), index(i, j + 1)});
    }
  }
}

// Joins positions that are equal, so that seams of the grids close.
Mesh welded(const Mesh& mesh) {
  std::vector<uint32_t> order(mesh.positions.size());
  for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  // Sorting indices by position brings equal positions next to each other, so one comparison with
  // the predecessor finds every duplicate. The tie on index makes the order fully determined.
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    return mesh.positions[a] < mesh.positions[b] ||
           (mesh.positions[a] == mesh.positions[b] && a < b);
  });
  std::vector<uint32_t> remap(mesh.positions.size());
  Mesh out;
  for (size_t k = 0; k < order.size(); ++k) {
    // Only exactly equal coordinates join; there is no tolerance. The output positions come out in
    // sorted order, not in the order of the input.
    if (k == 0 || mesh.positions[order[k]] != mesh.positions[order[k - 1]]) {
      out.positions.push_back(mesh.positions[order[k]]);
    }
    remap[order[k]] = static_cast<uint32_t>(out.positions.size() - 1);
  }
  for (const auto& t : mesh.triangles) {
    const std::array<uint32_t, 3> r{remap[t[0]], remap[t[1]], remap[t[2]]};
    // A triangle with two corners joined into one has no area left and is dropped.
    if (r[0] != r[1] && r[1] != r[2] && r[2] != r[0]) out.triangles.push_back(r);
  }
  return out;
}

// Smooth value noise in 3D, -1..1.
double noise(const Vec& p, uint32_t seed) {
  // Gives each lattice point a repeatable value in -1..1. The arithmetic is unsigned, so it wraps
  // by definition, also for negative coordinates.
  auto hash = [seed](int x, int y, int z) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(z) * 2147483647u + seed * 144665u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<double>(h ^ (h >> 16)) / 4294967295.0 * 2.0 - 1.0;
  };
  // Floor, not truncation, keeps the fraction in 0..1 below zero: -0.3 lies in cell -1 with
  // fraction 0.7.
  const int x = static_cast<int>(std::floor(p[0])), y = static_cast<int>(std::floor(p[1])),
            z = static_cast<int>(std::floor(p[2]));
  // The slope is zero at 0 and 1, so neighbouring cells meet without a crease.
  auto fade = [](double t) { return t * t * (3 - 2 * t); };
  const double fx = fade(p[0] - x), fy = fade(p[1] - y), fz = fade(p[2] - z);
  double value = 0;
  // The bits of k pick one of the cell's eight corners, so k = 5 is dx 1, dy 0, dz 1. The weights
  // sum to 1, which keeps the result in -1..1.
  for (int k = 0; k < 8; ++k) {
    const int dx = k & 1, dy = (k >> 1) & 1, dz = (k >> 2) & 1;
    value +=
        hash(x + dx, y + dy, z + dz) * (dx ? fx : 1 - fx) * (dy ? fy : 1 - fy) * (dz ? fz : 1 - fz);
  }
  return value;
}

// Adds octaves of noise, each at twice the frequency and half the strength of the one before and
// with its own seed. The sum can exceed 1: four octaves are bounded by 1 + 0.5 + 0.25 + 0.125 =
// 1.875.
double fractal(const Vec& p, int octaves, uint32_t seed) {
  double sum = 0, amplitude = 1, scale = 1;
  for (int o = 0; o < octaves; ++o) {
    sum += amplitude * noise(scale * p, seed + static_cast<uint32_t>(o));
    amplitude *= 0.5;
    scale *= 2.0;
  }
  return sum;
}

// A sphere with the six faces of a cube as grids, each point at the radius
// radius(direction).
Mesh star_shape(int n, const std::function<double(const Vec&)>& radius) {
  Mesh mesh;
  for (int axis = 0; axis < 3; ++axis) {
    for (int sign = -1; sign <= 1; sign += 2) {
      add_grid(mesh, n, n, false, [&](double u, double v) {
        Vec c{};
        const int a = (axis + 1) % 3, b = (axis + 2) % 3;
        c[axis] = sign;
        // Multiplying by sign mirrors u on the negative faces, so that du x dv points away from
        // the centre on all six.
        c[a] = (2 * u - 1) * sign;
        c[b] = 2 * v - 1;
        const Vec d = (1.0 / length(c)) * c;
        return radius(d) * d;
      });
    }
  }
  return welded(mesh);
}

// With four octaves the radius stays within 300 * (1 +- 0.225), that is 232.5 to 367.5. The fixed
// seed repeats the same jitter on each run with the same standard library.
Mesh scan_sphere() {
  std::mt19937 random(7);
  std::normal_distribution<double> jitter(0.0, 0.6);
  Mesh mesh =
      star_shape(110, [](const Vec& d) { return 300.0 * (1.0 + 0.12 * fractal(2.0 * d, 4, 11)); });
  // The jitter comes after welding, so a shared corner moves once for all its triangles. Jittering
  // earlier would make the copies along the seams differ and keep them from joining.
  for (Vec& p : mesh.positions) p = p + Vec{jitter(random), jitter(random), jitter(random)};
  return mesh;
}

// Where a ray from the origin along d leaves the ellipsoid centre + axes.
double ellipsoid_exit(const Vec& d, const Vec& centre, const Vec& axes) {
  // Dividing by the axes turns the ellipsoid into a unit sphere, leaving a quadratic in the
  // distance along d.
  Vec dd{}, cc{};
  for (int k = 0; k < 3; ++k) {
    dd[k] = d[k] / axes[k];
    cc[k] = -centre[k] / axes[k];
  }
  const double a = dot(dd, dd), b = 2 * dot(dd, cc), c = dot(cc, cc) - 1;
  const double disc = b * b - 4 * a * c;
  // The larger root is the far side. For the head along (0, 1, 0) it gives 210 + 60 = 270. A ray
  // that misses gives 0, and an ellipsoid wholly behind the origin gives a negative value.
  return disc < 0 ? 0 : (-b + std::sqrt(disc)) / (2 * a);
}

// Takes the farthest exit over all parts, so any gap between the origin and a part is filled. The
// body contains the origin and therefore gives a positive radius in every direction, which hides
// the zero or negative results of the others.
Mesh figure() {
  return star_shape(120, [](const Vec& d) {
    double r = ellipsoid_exit(d, {0, 20, 0}, {90, 170, 60});            // body
    r = std::max(r, ellipsoid_exit(d, {0, 210, 0}, {55, 60, 55}));      // head
    r = std::max(r, ellipsoid_exit(d, {0, 80, 0}, {300, 30, 30}));      // arms
    r = std::max(r, ellipsoid_exit(d, {50, -150, 0}, {35, 150, 40}));   // right leg
    r = std::max(r, ellipsoid_exit(d, {-50, -150, 0}, {35, 150, 40}));  // left leg
    r = std::max(r, ellipsoid_exit(d, {0, 200, 50}, {12, 15, 20}));     // nose
    return r;
  });
}

// A tube of radius 38 around a closed curve that circles the z axis twice while it rises and falls
// three times. The curve's distance from the axis runs from 110 to 250.
Mesh torus_knot() {
  Mesh mesh;
  const double pi = std::acos(-1.0);
  auto curve = [pi](double t) {
    const double a = 2 * pi * t, r = 180 + 70 * std::cos(3 * a);
    return Vec{r * std::cos(2 * a), r * std::sin(2 * a), 70 * std::sin(3 * a)};
  };
  add_grid(mesh, 900, 40, true, [&](double u, double v) {
    // u along the curve, v around the tube
    const Vec p = curve(u), ahead = curve(u + 1e-4),
              tangent = (1.0 / length(ahead - p)) * (ahead - p);
    // The tangent is never vertical, because the curve keeps circling the axis at a distance of at
    // least 110, so this cross product has a length to divide by.
    Vec side = cross(tangent, Vec{0, 0, 1});
    side = (1.0 / length(side)) * side;
    const Vec up = cross(side, tangent);
    const double angle = 2 * pi * v;
    return p + 38.0 * (std::cos(angle) * side + std::sin(angle) * up);
  });
  // The tube's seam around v = 0 and 1 meets itself.
  return welded(mesh);
}

// An open sheet, 600 by 600, with one smooth hill 60 high centred at (80, -40) added to the noise.
// It is a single grid without seams and needs no welding.
Mesh terrain() {
  Mesh mesh;
  add_grid(mesh, 250, 250, false, [](double u, double v) {
    const double x = 600 * u - 300, y = 600 * v - 300;
    const double h = 80 * fractal(Vec{u * 4, v * 4, 0.5}, 6, 3);
    return Vec{x, y, h + 60 * std::exp(-((x - 80) * (x - 80) + (y + 40) * (y + 40)) / 9000.0)};
  });
  return mesh;
}

// A gear with a hole through it: flat faces, sharp rims and teeth.
Mesh gear() {
  Mesh mesh;
  const double pi = std::acos(-1.0);
  const int teeth = 16, around = teeth * 24;
  auto outer = [&](double u) {
    const double phase = std::fmod(u * teeth, 1.0);
    // Within a tooth the radius is 240 up to phase 0.15, climbs to 290 at 0.25, stays there to
    // 0.75 and is back at 0.85. Phase 0.2 gives a rise of 0.5 and a radius of 265.
    const double rise = std::clamp((std::min(phase, 1.0 - phase) - 0.15) / 0.1, 0.0, 1.0);
    return 240.0 + 50.0 * rise;
  };
  const double inner = 90.0, half = 60.0;
  auto ring = [&](double u, double radius, double z) {
    return Vec{radius * std::cos(2 * pi * u), radius * std::sin(2 * pi * u), z};
  };
  // top and bottom faces, outer and inner walls, each facing out; the
  // corners they share join by equality
  add_grid(mesh, around, 30, true,
           [&](double u, double v) { return ring(u, outer(u) - v * (outer(u) - inner), half); });
  // Here v runs outwards, while on the top face it runs inwards; the reversal turns this face
  // down. The two walls reverse z in the same way.
  add_grid(mesh, around, 30, true,
           [&](double u, double v) { return ring(u, inner + v * (outer(u) - inner), -half); });
  add_grid(mesh, around, 20, true,
           [&](double u, double v) { return ring(u, outer(u), -half + 2 * half * v); });
  add_grid(mesh, around, 20, true,
           [&](double u, double v) { return ring(u, inner, half - 2 * half * v); });
  return welded(mesh);
}

// A ball of radius 250 with four rounded bumps. The dot product is the cosine of the angle to a
// bump's centre: at 1 the bump adds its full 70, at 0.97, about 14 degrees away, it adds 70 / e,
// about 26.
Mesh blob() {
  return star_shape(100, [](const Vec& d) {
    double r = 250.0;
    const Vec bumps[] = {{0.6, 0.7, 0.3}, {-0.5, 0.8, 0.2}, {0.1, -0.2, 1.0}, {0.9, -0.3, -0.3}};
    for (const Vec& b : bumps) r += 70.0 * std::exp((dot(d, (1.0 / length(b)) * b) - 1.0) / 0.03);
    return r;
  });
}

void write_obj(const fs::path& path, const Mesh& mesh) {
  std::ofstream out(path);
  char line[128];
  for (const Vec& p : mesh.positions) {
    std::snprintf(line, sizeof line, "v %.6f %.6f %.6f\n", p[0], p[1], p[2]);
    out << line;
  }
  for (const auto& t : mesh.triangles) {
    // OBJ counts vertices from 1.
    out << "f " << t[0] + 1 << ' ' << t[1] + 1 << ' ' << t[2] + 1 << '\n';
  }
}

// --- the distance -----------------------------------------------------------

Vec closest_on_triangle(const Vec& p, const Vec& a, const Vec& b, const Vec& c) {
  const Vec ab = b - a, ac = c - a, ap = p - a;
  const double d1 = dot(ab, ap), d2 = dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return a;
  const Vec bp = p - b;
  const double d3 = dot(ab, bp), d4 = dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  const double vc = d1 * d4 - d3 * d2;
  // vc, vb and va are the unnormalised barycentric weights of c, b and a; one that is not positive
  // puts p beyond the opposite edge. With a (0,0,0), b (4,0,0), c (0,4,0) and p (1,-2,0), d1 is 4,
  // d3 is -12 and vc is -128, so the result is a + 4/16 * ab = (1,0,0).
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + (d1 / (d1 - d3)) * ab;
  const Vec cp = p - c;
  const double d5 = dot(ab, cp), d6 = dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const double vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + (d2 / (d2 - d6)) * ac;
  const double va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
    return b + ((d4 - d3) / ((d4 - d3) + (d5 - d6))) * (c - b);
  }
  // All three weights are positive here, so p projects inside, and dividing by their sum makes
  // them add up to 1.
  const double denominator = 1.0 / (va + vb + vc);
  return a + (vb * denominator) * ab + (vc * denominator) * ac;
}

// The triangles of a mesh in a uniform grid of cells, for nearest-triangle
// queries.
class TriangleGrid {
 public:
  // The grid keeps a reference to the mesh, which must outlive it and stay unchanged. A mesh
  // without positions would leave the bounds infinite.
  explicit TriangleGrid(const Mesh& mesh) : mesh_(mesh), stamp_(mesh.triangles.size(), 0) {
    low_ = {INFINITY, INFINITY, INFINITY};
    Vec high{-INFINITY, -INFINITY, -INFINITY};
    for (const Vec& p : mesh.positions) {
      for (int k = 0; k < 3; ++k) {
        low_[k] = std::min(low_[k], p[k]);
        high[k] = std::max(high[k], p[k]);
      }
    }
    const Vec size = high - low_;
    const double volume =
        std::max(size[0], 1e-9) * std::max(size[1], 1e-9) * std::max(size[2], 1e-9);
    // Aims at about one cell for every two triangles.
    cell_ = std::cbrt(volume / static_cast<double>(std::max<size_t>(mesh.triangles.size() / 2, 1)));
    // A flat mesh has almost no volume and would get tiny cells. This floor limits each axis to
    // 401 cells, since no side is longer than the diagonal.
    cell_ = std::max(cell_, length(size) / 400);
    for (int k = 0; k < 3; ++k) count_[k] = std::max(1, static_cast<int>(size[k] / cell_) + 1);
    cells_.resize(static_cast<size_t>(count_[0]) * count_[1] * count_[2]);
    // Enters each triangle in every cell its bounding box touches. That may include cells the
    // triangle itself misses, which costs time but loses no candidate.
    for (uint32_t t = 0; t < mesh.triangles.size(); ++t) {
      std::array<int, 3> from{}, to{};
      for (int k = 0; k < 3; ++k) {
        double lo = INFINITY, hi = -INFINITY;
        for (uint32_t v : mesh.triangles[t]) {
          lo = std::min(lo, mesh.positions[v][k]);
          hi = std::max(hi, mesh.positions[v][k]);
        }
        from[k] = clamp_cell(lo, k);
        to[k] = clamp_cell(hi, k);
      }
      for (int x = from[0]; x <= to[0]; ++x) {
        for (int y = from[1]; y <= to[1]; ++y) {
          for (int z = from[2]; z <= to[2]; ++z) cells_[index(x, y, z)].push_back(t);
        }
      }
    }
  }

  // Searches cells in growing cubic shells around p's cell until no closer triangle is expected.
  // It writes stamp_ and query_, so one grid cannot serve several threads at once.
  double distance(const Vec& p) {
    // Queries count from 1 while the stamps start at 0, so no triangle looks visited at first, and
    // the stamps need no clearing between queries.
    ++query_;
    std::array<int, 3> at{};
    for (int k = 0; k < 3; ++k) at[k] = clamp_cell(p[k], k);
    // How far p lies outside the grid: shells nearer than that hold nothing.
    double outside = 0;
    for (int k = 0; k < 3; ++k) {
      const double d = std::max({low_[k] - p[k], p[k] - (low_[k] + count_[k] * cell_), 0.0});
      outside += d * d;
    }
    outside = std::sqrt(outside);
    double best = INFINITY;
    // The start cell is clamped into the grid, so this many shells reach every cell from anywhere.
    const int most = std::max({count_[0], count_[1], count_[2]});
    for (int shell = 0; shell <= most; ++shell) {
      // Every cell beyond this shell lies at least shell cells away.
      if (best <= outside + (shell - 1) * cell_) break;
      for (int x = at[0] - shell; x <= at[0] + shell; ++x) {
        for (int y = at[1] - shell; y <= at[1] + shell; ++y) {
          for (int z = at[2] - shell; z <= at[2] + shell; ++z) {
            // The loops walk the whole cube; only its surface is new, as earlier shells covered
            // the inside.
            const bool on_shell = std::abs(x - at[0]) == shell || std::abs(y - at[1]) == shell ||
                                  std::abs(z - at[2]) == shell;
            if (!on_shell || x < 0 || y < 0 || z < 0 || x >= count_[0] || y >= count_[1] ||
                z >= count_[2]) {
              continue;
            }
            for (uint32_t t : cells_[index(x, y, z)]) {
              // A triangle spanning several cells is measured once per query.
              if (stamp_[t] == query_) continue;
              stamp_[t] = query_;
              const auto& tri = mesh_.triangles[t];
              const Vec q = closest_on_triangle(p, mesh_.positions[tri[0]], mesh_.positions[tri[1]],
                                                mesh_.positions[tri[2]]);
              best = std::min(best, length(q - p));
            }
          }
        }
      }
    }
    return best;
  }

 private:
  int clamp_cell(double c, int k) const {
    // The upper clamp keeps the box's far edge in the last cell, and points outside land in the
    // nearest border cell.
    return std::clamp(static_cast<int>((c - low_[k]) / cell_), 0, count_[k] - 1);
  }
  size_t index(int x, int y, int z) const {
    // z varies fastest. With counts 4, 5, 6 the cell (1, 2, 3) is (1 * 5 + 2) * 6 + 3 = 45. The
    // cast widens the product before it can overflow an int.
    return (static_cast<size_t>(x) * count_[1] + y) * count_[2] + z;
  }

  const Mesh& mesh_;
  Vec low_{};
  double cell_ = 1;
  std::array<int, 3> count_{};
  std::vector<std::vector<uint32_t>> cells_;
  std::vector<uint32_t> stamp_;
  uint32_t query_ = 0;
};

// The mean distance from points spread evenly over from's surface to to.
double mean_distance(const Mesh& from, const Mesh& to, size_t samples) {
  // Running totals of area, so a uniform pick selects triangles in proportion to their size. Areas
  // 1 and 3 give totals 1 and 4, and a pick of 2.5 finds the second.
  std::vector<double> area_up_to;
  double total = 0;
  for (const auto& t : from.triangles) {
    const Vec& a = from.positions[t[0]];
    total += 0.5 * length(cross(from.positions[t[1]] - a, from.positions[t[2]] - a));
    area_up_to.push_back(total);
  }
  TriangleGrid grid(to);
  // The fixed seed makes repeated runs sample the same points, so results can be compared.
  std::mt19937_64 random(12345);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  double sum = 0;
  for (size_t s = 0; s < samples; ++s) {
    const double pick = unit(random) * total;
    // The minimum guards against a position past the end; it needs at least one triangle, which
    // read ensures.
    const size_t t = std::min<size_t>(
        static_cast<size_t>(std::lower_bound(area_up_to.begin(), area_up_to.end(), pick) -
                            area_up_to.begin()),
        from.triangles.size() - 1);
    double u = unit(random), v = unit(random);
    // u and v cover a parallelogram. Folding its far half back, (0.8, 0.6) to (0.2, 0.4), keeps
    // points inside the triangle and evenly spread.
    if (u + v > 1) {
      u = 1 - u;
      v = 1 - v;
    }
    const auto& tri = from.triangles[t];
    const Vec& a = from.positions[tri[0]];
    const Vec p = a + u * (from.positions[tri[1]] - a) + v * (from.positions[tri[2]] - a);
    sum += grid.distance(p);
  }
  return sum / static_cast<double>(samples);
}

// Returns false for a mesh without triangles too, because mean_distance cannot sample one.
bool read(const std::string& path, Mesh& mesh) {
  SourceMesh source;
  std::string problem;
  if (!read_source_mesh(path, source, problem)) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), problem.c_str());
    return false;
  }
  mesh.positions = source.positions;
  mesh.triangles = source.triangles;
  return !mesh.triangles.empty();
}

}  // namespace

int main(int argc, char** argv) {
  // Tested before the comparison, so a first argument of exactly "make" is never taken as a mesh
  // name.
  if (argc == 3 && std::string(argv[1]) == "make") {
    const fs::path folder = argv[2];
    fs::create_directories(folder);
    write_obj(folder / "scan.obj", scan_sphere());
    write_obj(folder / "figure.obj", figure());
    write_obj(folder / "knot.obj", torus_knot());
    write_obj(folder / "terrain.obj", terrain());
    write_obj(folder / "gear.obj", gear());
    write_obj(folder / "blob.obj", blob());
    return 0;
  }
  if (argc != 3) {
    std::fputs("usage: bench_surface_distance make DIR | ORIGINAL OTHER\n", stderr);
    return 2;
  }
  Mesh original, other;
  if (!read(argv[1], original) || !read(argv[2], other)) return 1;
  Vec low{INFINITY, INFINITY, INFINITY}, high{-INFINITY, -INFINITY, -INFINITY};
  for (const Vec& p : original.positions) {
    for (int k = 0; k < 3; ++k) {
      low[k] = std::min(low[k], p[k]);
      high[k] = std::max(high[k], p[k]);
    }
  }
  // Only the original sets the scale, so different simplifications of one mesh are divided by the
  // same length.
  const double diagonal = length(high - low);
  const size_t samples = 200000;
  // Both directions are needed: if OTHER has lost a whole part, its own samples still lie close to
  // the original, and only the samples of the original show the loss.
  const double there = mean_distance(original, other, samples);
  const double back = mean_distance(other, original, samples);
  std::printf("%.6f %zu\n", (there + back) / 2 / diagonal, other.triangles.size());
  return 0;
}
