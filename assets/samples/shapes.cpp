// The sample maker's shapes: lathes, blocks, tubes, extrusions and walls.
#include "shapes.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Turns shape descriptions into painted triangles on shared points. The lathe, block, tube and
// extrusion code each open a part, ask the mesh for corner indices, pass them to quad or triangle,
// and close the part. Equal points within a part get equal indices, which joins neighbouring faces
// and collapses rings of radius 0. The wall code opens no part, so its caller must bracket the
// complete set of walls.
constexpr double pi = 3.14159265358979323846;

// Any list length other than one goes through at(), so a list that is too short, or empty, throws
// std::out_of_range.
const Paint &band_paint(const std::vector<Paint> &paints, size_t k) {
  return paints.size() == 1 ? paints[0] : paints.at(k);
}

}  // namespace

void add_lathe(Mesh &mesh, const Lathe &lathe) {
  const Vec up = normalized(lathe.axis);
  // Removing the component along the axis lets a leaning axis keep a plain front such as {0, 0,
  // 1}. Front must not be parallel to the axis, or no direction is left for the rings.
  const Vec front = normalized(lathe.front - up * dot(lathe.front, up));
  const Vec side = cross(up, front);
  const int n = lathe.segments;
  mesh.begin_part();
  std::vector<std::vector<int>> rings;
  for (const Ring &ring : lathe.profile) {
    std::vector<int> points;
    for (int i = 0; i < n; ++i) {
      const double turn = 2 * pi * i / n;
      const double radius = ring.radius * (i % 2 == 1 ? lathe.notch : 1);
      const Vec out = front * std::cos(turn) + side * std::sin(turn);
      points.push_back(mesh.point(lathe.origin + up * ring.height + out * radius));
    }
    rings.push_back(points);
  }
  for (size_t k = 0; k + 1 < rings.size(); ++k) {
    for (int i = 0; i < n; ++i) {
      const int next = (i + 1) % n;
      // Where a ring has radius 0, its n corners share one index, so half of each quad repeats an
      // index and is dropped, and the band becomes a fan.
      mesh.quad(rings[k][i], rings[k][next], rings[k + 1][next], rings[k + 1][i],
                band_paint(lathe.bands, k));
    }
  }
  mesh.end_part();
}

void add_block(Mesh &mesh, const Vec corner[8], const Paint paints[6]) {
  static constexpr int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                      {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
  Vec centre;
  for (int k = 0; k < 8; ++k) centre = centre + corner[k] * 0.125;
  mesh.begin_part();
  int index[8];
  for (int k = 0; k < 8; ++k) index[k] = mesh.point(corner[k]);
  for (int f = 0; f < 6; ++f) {
    const int *q = faces[f];
    const Vec normal = cross(corner[q[1]] - corner[q[0]], corner[q[2]] - corner[q[0]]);
    const Vec middle = (corner[q[0]] + corner[q[2]]) * 0.5;
    // The table is not wound one way: in a box, 0, 2, 6 gives a +X normal on the -X face, which is
    // inward, while 1, 3, 7 gives +X on the +X face, which is outward. end_part can only flip a
    // whole part, so each face is settled here.
    if (dot(normal, middle - centre) >= 0) {
      mesh.quad(index[q[0]], index[q[1]], index[q[2]], index[q[3]], paints[f]);
    } else {
      mesh.quad(index[q[3]], index[q[2]], index[q[1]], index[q[0]], paints[f]);
    }
  }
  mesh.end_part();
}

void add_box(Mesh &mesh, Vec centre, Vec half_size, const Paint paints[6]) {
  Vec corner[8];
  for (int k = 0; k < 8; ++k) {
    corner[k] =
        centre + Vec{(k & 1) ? half_size.x : -half_size.x, (k & 2) ? half_size.y : -half_size.y,
                     (k & 4) ? half_size.z : -half_size.z};
  }
  add_block(mesh, corner, paints);
}

void add_box(Mesh &mesh, Vec centre, Vec half_size, Paint paint) {
  const Paint paints[6] = {paint, paint, paint, paint, paint, paint};
  add_box(mesh, centre, half_size, paints);
}

void add_tube(Mesh &mesh, const Tube &tube) {
  const size_t count = tube.path.size();
  const int n = tube.sides;
  mesh.begin_part();
  std::vector<std::vector<int>> rings;
  for (size_t k = 0; k < count; ++k) {
    // The tangent spans the two neighbouring points. With 8 points, point 0 uses points 0 and 1
    // when the tube is open, 7 and 1 when it is closed.
    const size_t before = k == 0 ? (tube.closed ? count - 1 : 0) : k - 1;
    const size_t after = k + 1 == count ? (tube.closed ? 0 : k) : k + 1;
    const Vec tangent = normalized(tube.path[after] - tube.path[before]);
    const Vec first = normalized(tube.toward[k] - tangent * dot(tube.toward[k], tangent));
    const Vec second = cross(tangent, first);
    std::vector<int> ring;
    for (int i = 0; i < n; ++i) {
      const double turn = 2 * pi * i / n;
      const Vec out = first * std::cos(turn) + second * std::sin(turn);
      ring.push_back(mesh.point(tube.path[k] + out * tube.radii[k]));
    }
    rings.push_back(ring);
  }
  const size_t strips = tube.closed ? count : count - 1;
  for (size_t k = 0; k < strips; ++k) {
    const std::vector<int> &here = rings[k];
    const std::vector<int> &there = rings[(k + 1) % count];
    for (int i = 0; i < n; ++i) {
      const int next = (i + 1) % n;
      // Corner i joins corner i of the next ring, so a sudden change in toward twists the tube.
      // These quads and the end fans agree in facing inward, and end_part flips them together.
      mesh.quad(here[i], there[i], there[next], here[next], band_paint(tube.paints, k));
    }
  }
  if (!tube.closed) {
    const int start = mesh.point(tube.path.front());
    const int end = mesh.point(tube.path.back());
    for (int i = 0; i < n; ++i) {
      const int next = (i + 1) % n;
      mesh.triangle(start, rings.front()[i], rings.front()[next], tube.end_paint);
      mesh.triangle(end, rings.back()[next], rings.back()[i], tube.end_paint);
    }
  }
  mesh.end_part();
}

void add_extrusion(Mesh &mesh, const std::vector<Vec> &outline, Vec depth,
                   const std::vector<Paint> &edge_paints, Paint cap_paint) {
  const size_t count = outline.size();
  Vec centre;
  for (const Vec &p : outline) centre = centre + p * (1.0 / static_cast<double>(count));
  mesh.begin_part();
  const int near_centre = mesh.point(centre);
  const int far_centre = mesh.point(centre + depth);
  for (size_t k = 0; k < count; ++k) {
    const Vec &p = outline[k];
    const Vec &q = outline[(k + 1) % count];
    const int pn = mesh.point(p), qn = mesh.point(q);
    const int pf = mesh.point(p + depth), qf = mesh.point(q + depth);
    // The strip walks the near edge from p to q and the cap walks it from q to p. That opposite
    // order keeps the shell consistent whichever way the outline runs or depth points.
    mesh.quad(pn, qn, qf, pf, band_paint(edge_paints, k));
    mesh.triangle(near_centre, qn, pn, cap_paint);
    mesh.triangle(far_centre, pf, qf, cap_paint);
  }
  mesh.end_part();
}

void add_wall(Mesh &mesh, const Wall &wall, const Legend &legend) {
  const size_t columns = wall.us.size() - 1;
  const size_t rows = wall.vs.size() - 1;
  const auto at = [&](size_t i, size_t j) {
    return mesh.point(wall.corner + wall.along * wall.us[i] + wall.up * wall.vs[j]);
  };
  for (size_t j = 0; j < rows; ++j) {
    for (size_t i = 0; i < columns; ++i) {
      // Row 0 of the pattern is the top: with 3 rows, j = 0 reads pattern[2].
      const char cell = wall.pattern.at(rows - 1 - j).at(i);
      const size_t found = legend.characters.find(cell);
      if (found == std::string::npos) {
        std::fprintf(stderr, "wall pattern: no paint for '%c'\n", cell);
        std::exit(1);
      }
      mesh.quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), legend.paints[found]);
    }
  }
}
