// Placing the vertices a simplification kept: on a finely divided sphere
// simplified to 200 triangles, the moved vertices bring the coarse surface
// nearer the sphere, turn no triangle over and leave the triangles (and so
// the vertices they share) as they were.
#include "exchange/vertex_placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "exchange/mesh_simplify.h"

namespace {

using Vec = std::array<double, 3>;

// An indexed mesh, used for the bowl and the cube too: vertex v has its x, y, z at positions 3v,
// 3v + 1 and 3v + 2, and triangles hold vertex numbers, wound anticlockwise seen from outside.
struct Sphere {
  std::vector<Triangle> triangles;
  std::vector<float> positions;
};

// A unit sphere of rings x segments quads, poles shared.
Sphere unit_sphere(uint32_t rings, uint32_t segments) {
  // Vertex 0 is the north pole, then come rings - 1 rings of segments vertices each, then the
  // south pole. With 40 rings and 48 segments the south pole is 1 + 39 * 48 = 1873, and there are
  // 2 * 39 * 48 = 3744 triangles. At least 2 rings are needed, or there is no ring for the poles
  // to join.
  Sphere s;
  const double pi = std::acos(-1.0);
  auto add = [&](double theta, double phi) {
    s.positions.insert(s.positions.end(), {static_cast<float>(std::sin(theta) * std::cos(phi)),
                                           static_cast<float>(std::sin(theta) * std::sin(phi)),
                                           static_cast<float>(std::cos(theta))});
  };
  add(0, 0);
  for (uint32_t i = 1; i < rings; ++i) {
    for (uint32_t j = 0; j < segments; ++j) add(pi * i / rings, 2 * pi * j / segments);
  }
  add(pi, 0);
  const uint32_t south = 1 + (rings - 1) * segments;
  // Rings count from 1 here, as the poles are no ring. The remainder joins the last segment to the
  // first: with 48 segments, at(1, 48) is at(1, 0), vertex 1, so no seam of doubled vertices
  // opens.
  auto at = [&](uint32_t i, uint32_t j) { return 1 + (i - 1) * segments + j % segments; };
  for (uint32_t j = 0; j < segments; ++j) {
    s.triangles.push_back({0, at(1, j), at(1, j + 1)});
    // The ring's two vertices come in the opposite order to the north cap's, so that this cap
    // faces outward too.
    s.triangles.push_back({south, at(rings - 1, j + 1), at(rings - 1, j)});
    for (uint32_t i = 1; i + 1 < rings; ++i) {
      s.triangles.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1)});
      s.triangles.push_back({at(i, j), at(i + 1, j + 1), at(i, j + 1)});
    }
  }
  return s;
}

Vec corner(const std::vector<float>& positions, uint32_t v) {
  return {positions[3 * v], positions[3 * v + 1], positions[3 * v + 2]};
}

// The cross product of two sides, left unscaled: its length is twice the triangle's area, which
// does no harm where only the sign of a dot product is read.
Vec normal(const std::vector<float>& positions, const Triangle& t) {
  const Vec a = corner(positions, t[0]), b = corner(positions, t[1]), c = corner(positions, t[2]);
  const Vec u{b[0] - a[0], b[1] - a[1], b[2] - a[2]}, w{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  return {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
}

// How far the triangles lie from the unit sphere, on average over points
// spread over each.
double mean_distance_to_sphere(const std::vector<float>& positions,
                               const std::vector<Triangle>& triangles) {
  double sum = 0;
  int count = 0;
  for (const Triangle& t : triangles) {
    const Vec a = corner(positions, t[0]), b = corner(positions, t[1]), c = corner(positions, t[2]);
    // Steps of a sixth in barycentric weights, corners and sides included: 7 + 6 + ... + 1 = 28
    // points a triangle. Each triangle counts the same whatever its area, and the list must not be
    // empty, or the mean divides by zero.
    for (int i = 0; i <= 6; ++i) {
      for (int j = 0; i + j <= 6; ++j) {
        const double u = i / 6.0, v = j / 6.0, w = 1 - u - v;
        const Vec p{u * a[0] + v * b[0] + w * c[0], u * a[1] + v * b[1] + w * c[1],
                    u * a[2] + v * b[2] + w * c[2]};
        // The absolute value keeps points outside the sphere from cancelling those inside, which
        // matters once vertices have been moved outward.
        sum += std::fabs(1.0 - std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]));
        ++count;
      }
    }
  }
  return sum / count;
}

TEST(VertexPlacement, BringsTheSurfaceNearerWithoutTurningOrSplittingTriangles) {
  const Sphere sphere = unit_sphere(40, 48);
  const std::vector<Triangle> simplified =
      simplify_triangles(sphere.triangles, sphere.positions, 200);
  ASSERT_GT(simplified.size(), 150u);
  const std::vector<PlacedVertex> placed =
      place_kept_vertices(sphere.triangles, sphere.positions, simplified);
  ASSERT_FALSE(placed.empty());

  std::set<uint32_t> used, moved;
  for (const Triangle& t : simplified) used.insert(t.begin(), t.end());
  // Starts as a copy, so that vertices that were not placed keep their old position and the same
  // triangle indices serve both surfaces.
  std::vector<float> after = sphere.positions;
  for (const PlacedVertex& p : placed) {
    EXPECT_TRUE(used.count(p.vertex)) << "vertex " << p.vertex << " is no triangle's";
    EXPECT_TRUE(moved.insert(p.vertex).second) << "vertex " << p.vertex << " placed twice";
    for (int k = 0; k < 3; ++k) after[3 * p.vertex + k] = p.position[k];
  }
  for (size_t t = 0; t < simplified.size(); ++t) {
    const Vec before_normal = normal(sphere.positions, simplified[t]);
    const Vec after_normal = normal(after, simplified[t]);
    // A positive dot product means the normal turned by less than a right angle; a triangle
    // squashed to no area gives 0 and fails as well.
    EXPECT_GT(before_normal[0] * after_normal[0] + before_normal[1] * after_normal[1] +
                  before_normal[2] * after_normal[2],
              0.0)
        << "triangle " << t << " turned over";
  }
  const double collapsed = mean_distance_to_sphere(sphere.positions, simplified);
  const double placed_error = mean_distance_to_sphere(after, simplified);
  // Before placing, the corners lie on the sphere and the error comes from the flat triangles
  // cutting inside it; placing must take off more than 30 percent of that mean.
  EXPECT_LT(placed_error, 0.7 * collapsed);
}

TEST(VertexPlacement, LeavesTheBorderOfAnOpenSurface) {
  // the sphere's northern half, an open bowl
  const Sphere sphere = unit_sphere(40, 48);
  // The bowl keeps all the sphere's positions, the southern ones unused, so the triangles' vertex
  // numbers need no renumbering.
  Sphere bowl{{}, sphere.positions};
  for (const Triangle& t : sphere.triangles) {
    bool north = true;
    // The equator is ring 20 of 40, where the cosine comes out as a tiny number rather than
    // exactly 0; the tolerance keeps triangles that touch it whichever sign that has.
    for (uint32_t v : t) north = north && sphere.positions[3 * v + 2] >= -1e-6f;
    if (north) bowl.triangles.push_back(t);
  }
  const std::vector<Triangle> simplified = simplify_triangles(bowl.triangles, bowl.positions, 100);
  std::set<uint32_t> rim;
  for (const Triangle& t : simplified) {
    for (uint32_t v : t) {
      if (std::fabs(bowl.positions[3 * v + 2]) < 1e-6f) rim.insert(v);
    }
  }
  ASSERT_FALSE(rim.empty());
  for (const PlacedVertex& p : place_kept_vertices(bowl.triangles, bowl.positions, simplified)) {
    // A rim vertex must not be listed at all, even at its old position.
    EXPECT_FALSE(rim.count(p.vertex)) << "rim vertex " << p.vertex << " moved";
  }
}

// A cube from -1 to 1, each face a grid of n x n squares, shared corners
// one vertex.
Sphere divided_cube(uint32_t n) {
  Sphere cube;
  // Keyed by whole grid steps, not by floats, so that a point reached from two or three faces is
  // found again exactly and stays one vertex.
  std::map<std::array<int, 3>, uint32_t> index_of;  // in steps of 2 / n
  auto vertex = [&](std::array<int, 3> at) {
    // The map's size before the insertion is the next free number, which matches the order in
    // which positions are appended below.
    const auto [it, added] = index_of.try_emplace(at, static_cast<uint32_t>(index_of.size()));
    if (added) {
      // With n = 24, step 0 gives -1, step 12 gives 0 and step 24 gives 1.
      for (int c : at) cube.positions.push_back(static_cast<float>(2.0 * c / n - 1.0));
    }
    return it->second;
  };
  const int steps = static_cast<int>(n);
  for (int axis = 0; axis < 3; ++axis) {
    // Visits just 0 and steps, the two opposite faces; n must be at least 1, or side would never
    // advance.
    for (int side = 0; side <= steps; side += steps) {
      // Taking the other two axes in cyclic order makes the triangles below face the positive way
      // along axis, which is outward on the high side only.
      const int a = (axis + 1) % 3, b = (axis + 2) % 3;
      auto at = [&](int i, int j) {
        std::array<int, 3> c{};
        c[axis] = side;
        c[a] = i;
        c[b] = j;
        return vertex(c);
      };
      for (int i = 0; i < steps; ++i) {
        for (int j = 0; j < steps; ++j) {
          Triangle first{at(i, j), at(i + 1, j), at(i + 1, j + 1)};
          Triangle second{at(i, j), at(i + 1, j + 1), at(i, j + 1)};
          if (side == 0) {  // facing out on the low side too
            std::swap(first[1], first[2]);
            std::swap(second[1], second[2]);
          }
          cube.triangles.push_back(first);
          cube.triangles.push_back(second);
        }
      }
    }
  }
  return cube;
}

TEST(VertexPlacement, KeepsTheEdgesAndCornersOfABox) {
  const Sphere cube = divided_cube(24);
  const std::vector<Triangle> simplified = simplify_triangles(cube.triangles, cube.positions, 60);
  // A box cannot be closed with fewer than 12 triangles, two to a face.
  ASSERT_GE(simplified.size(), 12u);
  // how many of a vertex's coordinates lie on the cube's planes: 1 on a
  // face, 2 on an edge, 3 at a corner
  auto planes_through = [](const std::vector<float>& positions, uint32_t v) {
    int count = 0;
    for (int k = 0; k < 3; ++k) count += std::fabs(std::fabs(positions[3 * v + k]) - 1.0f) < 1e-4f;
    return count;
  };
  std::vector<float> after = cube.positions;
  for (const PlacedVertex& p : place_kept_vertices(cube.triangles, cube.positions, simplified)) {
    for (int k = 0; k < 3; ++k) after[3 * p.vertex + k] = p.position[k];
  }
  std::set<uint32_t> used;
  for (const Triangle& t : simplified) used.insert(t.begin(), t.end());
  for (uint32_t v : used) {
    const int before = planes_through(cube.positions, v);
    EXPECT_GE(planes_through(after, v), before) << "vertex " << v << " left "
                                                << (before == 3   ? "its corner"
                                                    : before == 2 ? "its edge"
                                                                  : "its face");
    for (int k = 0; k < 3; ++k) {
      if (std::fabs(std::fabs(cube.positions[3 * v + k]) - 1.0f) < 1e-4f) {
        // The count alone would let a vertex swap one plane for another, so each coordinate on a
        // plane must stay on that very plane: a vertex at (1, 0.25, -1) may slide along y only.
        EXPECT_NEAR(after[3 * v + k], cube.positions[3 * v + k], 1e-4f) << "vertex " << v;
      }
    }
  }
}

// On a surface hundreds of times finer than the target, simplified first
// in pieces: where the pieces met, the result stays closed, every edge
// shared by two triangles wound opposite ways (on the bowl, but for its
// rim), and two runs give the same triangles.
TEST(SimplifyTriangles, AFarFinerSurfaceStaysClosedAcrossItsPieces) {
  const Sphere sphere = unit_sphere(100, 160);
  Sphere bowl{{}, sphere.positions};
  for (const Triangle& t : sphere.triangles) {
    bool north = true;
    for (uint32_t v : t) north = north && sphere.positions[3 * v + 2] >= -1e-6f;
    if (north) bowl.triangles.push_back(t);
  }
  const struct {
    const char* name;
    // References, not copies, so that the rim test below can tell the bowl by its address.
    const Sphere& surface;
  } cases[] = {{"sphere", sphere}, {"bowl", bowl}};
  constexpr size_t target = 50;  // the surfaces have over 256 times as many
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_GT(c.surface.triangles.size(), 256 * target);
    const std::vector<Triangle> simplified =
        simplify_triangles(c.surface.triangles, c.surface.positions, target);
    EXPECT_GT(simplified.size(), target * 9 / 10);
    EXPECT_LE(simplified.size(), target);
    // Compares the lists element by element, so the order of the triangles and of their corners
    // must repeat too.
    EXPECT_EQ(simplified, simplify_triangles(c.surface.triangles, c.surface.positions, target));

    std::map<std::pair<uint32_t, uint32_t>, int> edges;  // directed, how often
    for (const Triangle& t : simplified) {
      // Each triangle adds its three sides in winding order. Neighbours that agree in winding run
      // along a shared side in opposite directions, so a closed surface has each directed edge
      // once and its reverse once.
      for (int k = 0; k < 3; ++k) ++edges[{t[k], t[(k + 1) % 3]}];
    }
    auto on_rim = [&](uint32_t v) { return std::fabs(c.surface.positions[3 * v + 2]) < 1e-6f; };
    for (const auto& [edge, count] : edges) {
      EXPECT_EQ(count, 1) << "edge " << edge.first << "-" << edge.second << " twice one way";
      const auto back = edges.find({edge.second, edge.first});
      // The sphere has vertices at height 0 as well, but no border there, so only the bowl's edges
      // are excused.
      const bool rim = &c.surface == &bowl && on_rim(edge.first) && on_rim(edge.second);
      if (!rim) {
        EXPECT_TRUE(back != edges.end() && back->second == 1)
            << "edge " << edge.first << "-" << edge.second << " has no triangle the other way";
      }
    }
  }
}

}  // namespace
