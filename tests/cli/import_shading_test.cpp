// kobtool import's light: each triangle's colour is lit as it faces a
// fixed light in the Front view, unless --shade off; materials named
// kob_NNN keep exactly entry NNN; and the report line says what it did
// and which axis it took as up, with a hint for an object lying flat.
#include <cmath>
#include <map>

#include "exchange/colour_space.h"
#include "exchange_support.h"

namespace {

// An octahedron of the file's unit axes, one face per octant, each
// counter-clockwise seen from outside. OBJ is +y up, front toward +z: the
// Front view's X, Y, Z are the file's x, y, z.
TestMesh octahedron() {
  TestMesh mesh;
  mesh.positions = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (int sx : {1, -1}) {
    for (int sy : {1, -1}) {
      for (int sz : {1, -1}) {
        const uint32_t x = sx > 0 ? 0 : 1, y = sy > 0 ? 2 : 3, z = sz > 0 ? 4 : 5;
        mesh.triangles.push_back(sx * sy * sz > 0 ? std::array{x, y, z} : std::array{x, z, y});
      }
    }
  }
  return mesh;
}

// The Front view's direction of a model point: X is model -x, Y model z,
// Z model y.
std::array<double, 3> front_view(const std::array<double, 3>& model) {
  return {-model[0], model[2], model[1]};
}

// Relative luminance of a palette entry.
double lightness(int entry) {
  const std::array<uint8_t, 768> palette = shipped_palette();
  const Rgb linear = srgb_to_linear(palette_colour(palette, entry));
  return 0.2126 * linear.r + 0.7152 * linear.g + 0.0722 * linear.b;
}

// Per triangle of the object: the share of light its face should get
// (ambient 0.35 + 0.65 x the cosine toward light, Front view axes) and
// the palette entry it got.
struct LitFace {
  double share;
  int color;
};

std::vector<LitFace> lit_faces(const ReadObject& object, std::array<double, 3> light) {
  const double length = std::sqrt(light[0] * light[0] + light[1] * light[1] + light[2] * light[2]);
  std::vector<LitFace> faces;
  for (const auto& t : object.triangles) {
    // Each face of the octahedron points along the sum of its corners.
    std::array<double, 3> normal{};
    for (int v : {t.a, t.b, t.c}) {
      const std::array<double, 3> p = front_view(object.vertices[v]);
      for (int k = 0; k < 3; ++k) normal[k] += p[k] / 400.0 / std::sqrt(3.0);
    }
    const double facing =
        (normal[0] * light[0] + normal[1] * light[1] + normal[2] * light[2]) / length;
    faces.push_back({0.35 + 0.65 * std::max(0.0, facing), t.color});
  }
  return faces;
}

}  // namespace

TEST_F(ExchangeTest, ImportLightsEachFaceAsItTurnsToTheLight) {
  write_obj(path("octahedron.obj"), octahedron());
  struct LightCase {
    const char* options;
    std::array<double, 3> light;  // toward it, Front view axes
  };
  const LightCase cases[] = {
      {"", {-1, 1, 1}},  // the upper left front
      {"--light 1,-1,-1", {1, -1, -1}},
      {"--light=0,0,2", {0, 0, 1}},
      {"--light 0.5,1,0 --shade on", {0.5, 1, 0}},
  };
  for (const LightCase& c : cases) {
    SCOPED_TRACE(c.options);
    const ToolRun result = run(std::string("import octahedron.obj out.kob ") + c.options);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find(", shaded, +y up\n"), std::string::npos) << result.out;
    ReadObject object;
    ASSERT_TRUE(read_object(path("out.kob"), object));
    ASSERT_EQ(object.triangles.size(), 8u);
    const std::vector<LitFace> faces = lit_faces(object, c.light);
    // Ranked by how they face the light: more light, a lighter entry;
    // the same light, the same entry.
    for (const LitFace& a : faces) {
      for (const LitFace& b : faces) {
        if (a.share > b.share + 0.1) {
          EXPECT_GT(lightness(a.color), lightness(b.color));
        }
        if (std::fabs(a.share - b.share) < 1e-9) {
          EXPECT_EQ(a.color, b.color);
        }
      }
    }
    // Faces turned away keep the ambient share: grey, not black.
    for (const LitFace& face : faces) EXPECT_GT(lightness(face.color), 0.1);
  }
}

TEST_F(ExchangeTest, ImportWithShadeOffKeepsTheBaseColours) {
  // Half the faces in one material, half in another.
  TestMesh mesh = octahedron();
  write_obj(path("two.obj"), mesh);
  std::string obj = read_test_file(path("two.obj"));
  const size_t faces = obj.find("f ");
  size_t middle = faces;
  for (int i = 0; i < 4; ++i) middle = obj.find('\n', middle) + 1;
  obj = "mtllib two.mtl\n" + obj.substr(0, faces) + "usemtl red\n" +
        obj.substr(faces, middle - faces) + "usemtl blue\n" + obj.substr(middle);
  write_test_file(path("two.obj"), obj);
  write_test_file(path("two.mtl"), "newmtl red\nKd 0.8 0.2 0.1\nnewmtl blue\nKd 0.1 0.3 0.8\n");

  const ToolRun result = run("import two.obj out.kob --shade off");
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find(", 2 colours, not shaded, +y up\n"), std::string::npos) << result.out;
  ReadObject object;
  ASSERT_TRUE(read_object(path("out.kob"), object));
  ASSERT_EQ(object.triangles.size(), 8u);
  const std::array<uint8_t, 768> palette = shipped_palette();
  for (size_t t = 0; t < 8; ++t) {
    const Rgb base = t < 4 ? Rgb{0.8, 0.2, 0.1} : Rgb{0.1, 0.3, 0.8};
    EXPECT_EQ(object.triangles[t].color, nearest_palette_entry(palette, base)) << t;
  }
  // Shaded, the same faces take more entries than their two.
  ASSERT_EQ(run("import two.obj lit.kob").status, 0);
  ASSERT_TRUE(read_object(path("lit.kob"), object));
  std::map<int, int> used;
  for (const auto& t : object.triangles) ++used[t.color];
  EXPECT_GT(used.size(), 2u);
}

TEST_F(ExchangeTest, ImportTakesKobMaterialsAsExactlyTheirEntry) {
  // Their Kd says something else: the name decides, and it is never lit.
  write_obj(path("named.obj"), octahedron());
  std::string obj = read_test_file(path("named.obj"));
  const size_t faces = obj.find("f "), second = obj.find('\n', faces) + 1;
  obj = "mtllib named.mtl\n" + obj.substr(0, faces) + "usemtl kob_077\n" +
        obj.substr(faces, second - faces) + "usemtl kob_003\n" + obj.substr(second);
  write_test_file(path("named.obj"), obj);
  write_test_file(path("named.mtl"),
                  "newmtl kob_077\nKd 0.1 0.9 0.1\nnewmtl kob_003\nKd 0.9 0.9 0.9\n");
  for (const char* options : {"", "--light 1,0,0", "--shade off"}) {
    SCOPED_TRACE(options);
    const ToolRun result = run(std::string("import named.obj out.kob ") + options);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find(", 2 colours, not shaded, +y up\n"), std::string::npos) << result.out;
    ReadObject object;
    ASSERT_TRUE(read_object(path("out.kob"), object));
    ASSERT_EQ(object.triangles.size(), 8u);
    EXPECT_EQ(object.triangles[0].color, 77);
    for (size_t t = 1; t < 8; ++t) EXPECT_EQ(object.triangles[t].color, 3) << t;
  }
}

TEST_F(ExchangeTest, ImportNamesTheUpAxisAndHintsWhenTheObjectLiesFlat) {
  // A plate in the file's x-z plane, 4 x 4 and a tenth thick, and a box
  // standing up.
  TestMesh plate;
  plate.positions = {{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}, {0, 0.1f, 0}};
  plate.triangles = {{0, 4, 1}, {1, 4, 2}, {2, 4, 3}, {3, 4, 0}};
  write_obj(path("plate.obj"), plate);
  TestMesh tower = plate;
  for (auto& p : tower.positions) p = {p[0] / 4, p[2] / 4, p[1] * 20};  // 1 x 1, 2 tall
  write_obj(path("tower.obj"), tower);
  TestMesh lying = plate;  // the plate in the file's x-y plane, +z up as STL is read
  for (auto& p : lying.positions) p = {p[0], p[2], p[1]};
  write_binary_stl(path("lying.stl"), lying);

  struct UpCase {
    const char* arguments;
    const char* ending;  // of the report line
  };
  const UpCase cases[] = {
      {"plate.obj", ", +y up (if it lies on its back, try --up z)\n"},
      {"plate.obj --up z", ", +z up\n"},
      {"plate.obj --up -x", ", -x up\n"},
      {"tower.obj", ", +y up\n"},
      {"lying.stl", ", +z up (if it lies on its back, try --up y)\n"},
  };
  for (const UpCase& c : cases) {
    SCOPED_TRACE(c.arguments);
    const ToolRun result = run(std::string("import ") + c.arguments + " out.kob");
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string ending = c.ending;
    ASSERT_GE(result.out.size(), ending.size());
    EXPECT_EQ(result.out.substr(result.out.size() - ending.size()), ending) << result.out;
  }
}
