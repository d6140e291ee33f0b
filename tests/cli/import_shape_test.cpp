// kobtool import on shapes the size of real models: a faceted sphere as
// glTF writes one (every triangle with corners of its own) welded back to
// its positions, and a head of about 15000 triangles simplified to the
// 1000 allowance with its outline kept, both with their report lines;
// an OBJ's polygons, convex and not, cut into triangles facing their way,
// and a large OBJ read in pieces at once as it reads in one.
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "exchange_support.h"

namespace {

// Every triangle with three vertices of its own, as a modeller writes a
// flat-shaded mesh when each corner carries its face's normal.
TestMesh faceted(const TestMesh& smooth) {
  TestMesh split;
  for (const auto& t : smooth.triangles) {
    const uint32_t base = static_cast<uint32_t>(split.positions.size());
    for (uint32_t corner : t) split.positions.push_back(smooth.positions[corner]);
    split.triangles.push_back({base, base + 1, base + 2});
  }
  return split;
}

// A unit sphere pushed into a head, 300 units tall in the file: longer
// than wide, with a nose toward the front (+z), two ears and a chin.
TestMesh head_mesh() {
  TestMesh mesh = sphere_mesh(1.0, 88, 90);
  auto bump = [](const std::array<float, 3>& p, double x, double y, double z, double width) {
    const double facing = p[0] * x + p[1] * y + p[2] * z;
    return std::exp((facing - 1.0) / width);
  };
  for (auto& p : mesh.positions) {
    const double grow = 1.0 + 0.45 * bump(p, 0, -0.2, 0.98, 0.004) +
                        0.25 * bump(p, 1, 0.1, 0, 0.01) + 0.25 * bump(p, -1, 0.1, 0, 0.01) +
                        0.15 * bump(p, 0, -0.8, 0.6, 0.02);
    p = {static_cast<float>(110 * grow * p[0]), static_cast<float>(150 * grow * p[1]),
         static_cast<float>(120 * grow * p[2])};
  }
  return mesh;
}

// The cells of a size x size grid over -400..400 in both directions that
// the triangles cover, seen along one of the file's axes (the other two
// are the picture's).
using Outline = std::vector<bool>;
constexpr int outline_size = 160;

Outline outline(const std::vector<std::array<double, 3>>& positions,
                const std::vector<std::array<int, 3>>& triangles, int along) {
  const int u = along == 0 ? 1 : 0, v = along == 2 ? 1 : 2;
  Outline covered(outline_size * outline_size, false);
  auto cell = [](double c) { return (c + 400.0) * outline_size / 800.0; };
  for (const auto& t : triangles) {
    double x[3], y[3];
    for (int k = 0; k < 3; ++k) {
      x[k] = cell(positions[t[k]][u]);
      y[k] = cell(positions[t[k]][v]);
    }
    const double area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
    if (area == 0) continue;
    const int low_x = std::max(0, static_cast<int>(std::min({x[0], x[1], x[2]})));
    const int high_x = std::min(outline_size - 1, static_cast<int>(std::max({x[0], x[1], x[2]})));
    const int low_y = std::max(0, static_cast<int>(std::min({y[0], y[1], y[2]})));
    const int high_y = std::min(outline_size - 1, static_cast<int>(std::max({y[0], y[1], y[2]})));
    for (int row = low_y; row <= high_y; ++row) {
      for (int column = low_x; column <= high_x; ++column) {
        const double px = column + 0.5, py = row + 0.5;
        bool inside = true;
        for (int k = 0; k < 3; ++k) {
          const int a = k, b = (k + 1) % 3;
          const double side = (x[b] - x[a]) * (py - y[a]) - (px - x[a]) * (y[b] - y[a]);
          if (side * area < 0) inside = false;
        }
        if (inside) covered[row * outline_size + column] = true;
      }
    }
  }
  return covered;
}

double overlap(const Outline& a, const Outline& b) {
  size_t both = 0, either = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    both += a[i] && b[i];
    either += a[i] || b[i];
  }
  return static_cast<double>(both) / static_cast<double>(either);
}

}  // namespace

TEST_F(ExchangeTest, ImportWeldsAFacetedMeshBackToItsPositions) {
  // 22 segments x 22 bands: 968 triangles over 486 positions, written
  // with 2904 vertices.
  const TestMesh smooth = sphere_mesh(1.0, 23, 22);
  ASSERT_EQ(smooth.triangles.size(), 968u);
  ASSERT_EQ(smooth.positions.size(), 486u);
  write_gltf(path("faceted.gltf"), faceted(smooth), {0.8f, 0.5f, 0.1f});
  const ToolRun result = run("import faceted.gltf faceted.kob --shade off");
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            "faceted.gltf: 968 triangles, 2904 vertices -> 968 triangles, 486 vertices, 1 colour, "
            "not shaded, +y up\n");
  ReadObject object;
  ASSERT_TRUE(read_object(path("faceted.kob"), object));
  EXPECT_EQ(object.vertices.size(), 486u);
  ASSERT_EQ(object.triangles.size(), 968u);
  // Welded into one closed surface: every edge is shared by two triangles.
  std::map<std::pair<int, int>, int> edges;
  for (const auto& t : object.triangles) {
    for (auto [a, b] : {std::pair{t.a, t.b}, std::pair{t.b, t.c}, std::pair{t.c, t.a}}) {
      ++edges[{std::min(a, b), std::max(a, b)}];
    }
  }
  for (const auto& [edge, count] : edges) EXPECT_EQ(count, 2);
}

TEST_F(ExchangeTest, ImportSimplifiesAHeadKeepingItsOutline) {
  const TestMesh head = head_mesh();
  ASSERT_EQ(head.triangles.size(), 15660u);
  write_obj(path("head.obj"), head);

  // assimp hands over an OBJ with three vertices to every triangle.
  const ToolRun result = run("import head.obj head.kob --scale 1 --shade off");
  ASSERT_EQ(result.status, 0) << result.err;
  ReadObject object;
  ASSERT_TRUE(read_object(path("head.kob"), object));
  EXPECT_EQ(result.out, "head.obj: 15660 triangles, 46980 vertices -> " +
                            std::to_string(object.triangles.size()) + " triangles, " +
                            std::to_string(object.vertices.size()) +
                            " vertices, 1 colour, simplified from 15660, not shaded, +y up\n");
  // Most of the allowance, not a fraction of it.
  EXPECT_LE(object.triangles.size(), 1000u);
  EXPECT_GE(object.triangles.size(), 900u);

  // The file's coordinates of both: OBJ is read +y up, front toward +z,
  // into the editor's x (to the left), y (toward the viewer) and z (up).
  std::vector<std::array<double, 3>> plain, simplified;
  std::vector<std::array<int, 3>> plain_triangles, simplified_triangles;
  for (const auto& p : head.positions) plain.push_back({p[0], p[1], p[2]});
  for (const auto& t : head.triangles) {
    plain_triangles.push_back(
        {static_cast<int>(t[0]), static_cast<int>(t[1]), static_cast<int>(t[2])});
  }
  for (const auto& v : object.vertices) simplified.push_back({-v[0], v[2], v[1]});
  for (const auto& t : object.triangles) simplified_triangles.push_back({t.a, t.b, t.c});
  // From the front, the side (the nose's profile) and above (the ears).
  for (int along : {2, 0, 1}) {
    SCOPED_TRACE(along);
    const double shared = overlap(outline(plain, plain_triangles, along),
                                  outline(simplified, simplified_triangles, along));
    EXPECT_GT(shared, 0.98);
  }
}

TEST_F(ExchangeTest, ImportCutsAnObjsPolygonsIntoTrianglesCoveringThem) {
  // In the z = 0 plane, all counter-clockwise: a triangle, a square, a
  // convex pentagon and a concave quad (an arrowhead, its notch at the
  // fourth corner), the last two by negative indices.
  const std::vector<std::vector<std::array<int, 2>>> polygons = {
      {{200, 0}, {300, 0}, {200, 100}},
      {{0, 0}, {100, 0}, {100, 100}, {0, 100}},
      {{0, 200}, {100, 200}, {130, 280}, {50, 330}, {-30, 280}},
      {{300, 200}, {400, 250}, {300, 300}, {340, 250}},
  };
  std::string obj;
  double area = 0;
  int vertices = 0;
  for (size_t p = 0; p < polygons.size(); ++p) {
    std::string face = "f";
    const auto& corners = polygons[p];
    for (size_t i = 0; i < corners.size(); ++i) {
      obj += "v " + std::to_string(corners[i][0]) + " " + std::to_string(corners[i][1]) + " 0\n";
      const auto& next = corners[(i + 1) % corners.size()];
      area += 0.5 * (corners[i][0] * next[1] - next[0] * corners[i][1]);
      face +=
          " " + (p < 2 ? std::to_string(++vertices)
                       : std::to_string(static_cast<int>(i) - static_cast<int>(corners.size())));
    }
    if (p >= 2) vertices += static_cast<int>(corners.size());
    obj += face + "\n";
  }
  write_test_file(path("polygons.obj"), obj);

  const ToolRun result = run("import polygons.obj polygons.kob --scale 1 --shade off");
  ASSERT_EQ(result.status, 0) << result.err;
  ReadObject object;
  ASSERT_TRUE(read_object(path("polygons.kob"), object));
  ASSERT_EQ(object.triangles.size(), 1u + 2u + 3u + 2u);
  // Each faces the way its polygon does (the first triangle, the file's
  // own), and together they cover the polygons' area once.
  auto normal = [&](const ReadObject::Triangle& t) {
    const auto &a = object.vertices[t.a], &b = object.vertices[t.b], &c = object.vertices[t.c];
    const std::array<double, 3> u{b[0] - a[0], b[1] - a[1], b[2] - a[2]},
        v{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    return std::array<double, 3>{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                                 u[0] * v[1] - u[1] * v[0]};
  };
  const std::array<double, 3> facing = normal(object.triangles[0]);
  double covered = 0;
  for (const auto& t : object.triangles) {
    const std::array<double, 3> n = normal(t);
    const double along = n[0] * facing[0] + n[1] * facing[1] + n[2] * facing[2];
    EXPECT_GT(along, 0.0);
    covered += 0.5 * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  }
  EXPECT_NEAR(covered, area, 1e-6 * area);
}

TEST_F(ExchangeTest, ImportReadsALargeObjInPiecesAsInOne) {
  // A grid of 3200 triangles under materials that change along the way,
  // the first faces under none, padded with comments to the size that is
  // read in pieces at once. Its twin names its last corner counting back
  // from the last vertex, which a piece after the first cannot resolve:
  // it is read in one piece, and must give the same object.
  constexpr int cells = 40;
  std::string vertices;
  for (int i = 0; i <= cells; ++i) {
    for (int j = 0; j <= cells; ++j) {
      vertices += "v " + std::to_string(i) + " " + std::to_string(j) + " " +
                  std::to_string((i * j) % 5) + "\n";
    }
  }
  const std::string padding = "#" + std::string(5400, '-') + "\n";
  const char* const materials[] = {"kob_010", "red", "kob_020", "red"};
  std::string faces;
  int face = 0;
  std::string last;
  for (int i = 0; i < cells; ++i) {
    for (int j = 0; j < cells; ++j) {
      const int a = i * (cells + 1) + j + 1, b = a + 1, c = a + cells + 1, d = c + 1;
      for (const std::array<int, 3>& t : {std::array{a, c, b}, std::array{b, c, d}}) {
        if (face % 700 == 300) faces += std::string("usemtl ") + materials[face / 700 % 4] + "\n";
        last = "f " + std::to_string(t[0]) + " " + std::to_string(t[1]) + " ";
        faces += last + std::to_string(t[2]) + "\n" + padding;
        ++face;
      }
    }
  }
  write_test_file(path("pieces.mtl"), "newmtl red\nKd 0.8 0.1 0.1\n");
  const std::string head = "mtllib pieces.mtl\n" + vertices;
  write_test_file(path("pieces.obj"), head + faces);
  const size_t cut = faces.rfind(last);
  write_test_file(path("whole.obj"), head + faces.substr(0, cut) + last + "-1\n" + padding);
  ASSERT_GT(std::filesystem::file_size(path("pieces.obj")), size_t{16} << 20);

  const ToolRun pieces = run("import pieces.obj pieces.kob");
  ASSERT_EQ(pieces.status, 0) << pieces.err;
  const ToolRun whole = run("import whole.obj whole.kob");
  ASSERT_EQ(whole.status, 0) << whole.err;
  EXPECT_EQ(pieces.out.substr(pieces.out.find(':')), whole.out.substr(whole.out.find(':')));
  EXPECT_EQ(read_test_file(path("pieces.kob")), read_test_file(path("whole.kob")));
  ReadObject object;
  ASSERT_TRUE(read_object(path("pieces.kob"), object));
  std::set<int> colours;
  for (const auto& t : object.triangles) colours.insert(t.color);
  EXPECT_TRUE(colours.count(10) == 1 && colours.count(20) == 1) << "the named entries";
}
