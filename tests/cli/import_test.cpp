// kobtool import, run as the program on meshes the tests write: axes and
// winding per format, fitting and scaling, welding, the limits, colours
// and every refusal, which must leave the folder as it was.
#include <cmath>
#include <set>

#include "exchange_support.h"
#include "gfx/canvas.h"
#include "platform/png_image.h"
#include "support/view3d_support.h"
#include "view3d/object_model.h"
#include "view3d/render.h"

namespace fs = std::filesystem;

namespace {

using ModelPoint = std::array<double, 3>;

// A triangle whose corners lie on the file's right, up and front axes at
// 2, 3 and 4 units, counter-clockwise seen from outside.
TestMesh corner_triangle(const std::array<float, 3>& right, const std::array<float, 3>& up,
                         const std::array<float, 3>& front) {
  TestMesh mesh;
  // Scales a unit axis to a length; 2, 3 and 4 differ so that a swapped axis shows up in the
  // imported coordinates.
  auto times = [](const std::array<float, 3>& v, float s) {
    return std::array<float, 3>{v[0] * s, v[1] * s, v[2] * s};
  };
  // The winding is counter-clockwise from outside only if right x up = front, so callers must pass
  // a right-handed trio. With +x, +y, +z the corners are (2,0,0), (0,3,0) and (0,0,4), and the
  // normal points away from the origin.
  mesh.positions = {times(right, 2), times(up, 3), times(front, 4)};
  mesh.triangles = {{0, 1, 2}};
  return mesh;
}

// Unit directions in the file's own axes, to be combined into right, up and front for each format.
constexpr std::array<float, 3> plus_x{1, 0, 0}, minus_y{0, -1, 0}, plus_y{0, 1, 0}, plus_z{0, 0, 1},
    minus_x{-1, 0, 0};

void write_mesh(const fs::path& path, const TestMesh& mesh) {
  // The extension alone picks the writer, compared with case. With an extension not listed here
  // nothing is written, so a new case in a table needs its format added here first.
  const std::string extension = path.extension().string();
  if (extension == ".obj") write_obj(path, mesh);
  if (extension == ".ply") write_ascii_ply(path, mesh);
  if (extension == ".stl") write_binary_stl(path, mesh);
  if (extension == ".gltf") write_gltf(path, mesh, {0.5f, 0.5f, 0.5f});
}

// Compares component by component, so that a failure names the axis that is off. The tolerance of
// 1e-4 leaves room for coordinates rounded on their way through the object file.
void expect_near(const ModelPoint& got, const ModelPoint& want) {
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], 1e-4) << "component " << k;
}

// How many triangles face the viewer of the Front view.
int32_t front_facing(const fs::path& object_path) {
  // The count is taken from visible_count, which is only current after refresh_view; the view is
  // reset first so that angles left by an earlier call don't turn the object. A file that can't be
  // read gives -1, which no expected count equals, so the caller's check fails instead of passing
  // on a stale number.
  ReadObject object;
  reset_view3d();
  if (!read_object(object_path, object)) return -1;
  refresh_view();
  return visible_count;
}

// The palette has no pure colours: the entry taken must come near the
// colour and keep its strongest component strongest.
bool colour_near(int entry, const std::array<int, 3>& want) {
  // Each component may be off by 80. The order check adds to that only where two wanted components
  // are 101 to 160 apart: wanting 220 and 110, an entry with 145 and 150 is within 80 of both but
  // has them the wrong way round. For a grey no pair differs, so only the distance counts.
  const std::array<uint8_t, 768> palette = shipped_palette();
  // The palette holds 256 entries of three bytes, so entry must lie in 0..255.
  const uint8_t* got = &palette[3 * entry];
  for (int k = 0; k < 3; ++k) {
    if (std::abs(got[k] - want[k]) > 80) return false;
    for (int other = 0; other < 3; ++other) {
      if (want[k] > want[other] + 100 && got[k] <= got[other]) return false;
    }
  }
  return true;
}

}  // namespace

// Each case describes the same triangle in the axes of its file, so one set of expected
// coordinates serves for all of them. The first four rely on the format's default up axis, the
// others override it with --up, in both the "--up z" and the "--up=y" spelling.
TEST_F(ExchangeTest, ImportTurnsEachFormatsAxesIntoTheFrontView) {
  // Right, up, front of the file -> the editor's X (model -x), Y (model z), Z (model y).
  struct AxesCase {
    const char* file;
    const char* options;
    std::array<float, 3> right, up, front;
  };
  // Every row has to keep right x up = front, or the winding checks below turn round. For
  // x_up.obj: -y x +x = +z.
  const AxesCase cases[] = {
      {"y_up.obj", "", plus_x, plus_y, plus_z},
      {"y_up.gltf", "", plus_x, plus_y, plus_z},
      {"z_up.ply", "", plus_x, plus_z, minus_y},
      {"z_up.stl", "", plus_x, plus_z, minus_y},
      {"z_up.obj", "--up z", plus_x, plus_z, minus_y},
      {"y_up.stl", "--up=y", plus_x, plus_y, plus_z},
      {"x_up.obj", "--up x", minus_y, plus_x, plus_z},
      {"minus_x_up.ply", "--up -x", plus_y, minus_x, plus_z},
  };
  for (const AxesCase& c : cases) {
    SCOPED_TRACE(c.file);
    write_mesh(path(c.file), corner_triangle(c.right, c.up, c.front));
    // A scale of 1 leaves the lengths 2, 3 and 4 as they are; without it the object would be
    // fitted and the exact coordinates lost.
    const ToolRun result = run(std::string("import ") + c.file + " out.kob --scale 1 " + c.options);
    ASSERT_EQ(result.status, 0) << result.err;
    ReadObject object;
    ASSERT_TRUE(read_object(path("out.kob"), object));
    ASSERT_EQ(object.triangles.size(), 1u);
    const ReadObject::Triangle& t = object.triangles[0];
    expect_near(object.vertices[t.a], {-2, 0, 0});  // 2 to the right
    expect_near(object.vertices[t.b], {0, 0, 3});   // 3 up
    expect_near(object.vertices[t.c], {0, 4, 0});   // 4 toward the viewer

    // Fitted, the triangle faces the viewer; with its corners reversed it does not.
    ASSERT_EQ(run(std::string("import ") + c.file + " big.kob " + c.options).status, 0);
    EXPECT_EQ(front_facing(path("big.kob")), 1);
    TestMesh reversed = corner_triangle(c.right, c.up, c.front);
    // Swapping the last two corners reverses the winding and leaves the positions alone, so only
    // the facing can change the count.
    reversed.triangles = {{0, 2, 1}};
    write_mesh(path(std::string("reversed_") + c.file), reversed);
    ASSERT_EQ(run(std::string("import reversed_") + c.file + " back.kob " + c.options).status, 0);
    // Expecting exactly 0 also shows that the file was read, since a failed read gives -1.
    EXPECT_EQ(front_facing(path("back.kob")), 0);
  }
}

TEST_F(ExchangeTest, ImportFitsOrScales) {
  TestMesh mesh = corner_triangle(plus_x, plus_y, plus_z);
  mesh.positions.push_back({10, 20, 30});  // off-centre, as a loose point it still counts
  mesh.triangles.push_back({0, 1, 3});
  write_obj(path("shape.obj"), mesh);

  struct SizeCase {
    const char* options;
    double farthest;  // from the origin, model units
    bool centred;
  };
  // The farthest vertex is the added one at (10, 20, 30): 100 + 400 + 900 = 1400, so --scale 2
  // puts it at 2 x sqrt(1400), about 74.8. Fitting moves the centre to the origin and makes the
  // farthest distance the number given, 400 by default; scaling leaves the origin where the file
  // has it.
  const SizeCase cases[] = {{"", 400, true},
                            {"--fit 100", 100, true},
                            {"--fit=32767", 32767, true},
                            {"--scale 2", 2 * std::sqrt(1400.0), false}};
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.options);
    const ToolRun result = run(std::string("import shape.obj out.kob ") + c.options);
    ASSERT_EQ(result.status, 0) << result.err;
    ReadObject object;
    ASSERT_TRUE(read_object(path("out.kob"), object));
    double farthest = 0;
    // The bounds start beyond any coordinate the cases can give (at most 32767), so the first
    // vertex replaces both.
    ModelPoint low{1e9, 1e9, 1e9}, high{-1e9, -1e9, -1e9};
    for (const ModelPoint& v : object.vertices) {
      farthest = std::max(farthest, std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]));
      for (int k = 0; k < 3; ++k) {
        low[k] = std::min(low[k], v[k]);
        high[k] = std::max(high[k], v[k]);
      }
    }
    // The tolerance grows with the size: 0.004 at 400, about 0.33 at 32767.
    EXPECT_NEAR(farthest, c.farthest, c.farthest * 1e-5);
    if (c.centred) {
      // The box is centred when its two ends are opposite, so their sum is zero on each axis. This
      // is the middle of the extents, not the mean of the vertices.
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(low[k] + high[k], 0.0, 1e-3);
    } else {
      // Triangle 1 is the one added above, and its third corner the added vertex; this relies on
      // the import keeping the order of triangles and corners.
      ReadObject::Triangle t = object.triangles[1];
      expect_near(object.vertices[t.c], {-20, 60, 40});  // (10, 20, 30) x 2, turned
    }
  }
}

TEST_F(ExchangeTest, ImportWeldsSplitVerticesAndDropsDegenerateTriangles) {
  // A cube as glTF writes one: four vertices per face, 24 in all.
  TestMesh cube;
  // Corners are given as 0 or 1 and become -1 or +1 when pushed. Each face runs counter-clockwise
  // seen from outside, which the front-facing count at the end depends on.
  const float faces[6][4][3] = {
      {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}, {{1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}},
      {{1, 0, 1}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}}, {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}},
      {{0, 1, 1}, {1, 1, 1}, {1, 1, 0}, {0, 1, 0}}, {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}};
  for (const auto& face : faces) {
    const uint32_t base = static_cast<uint32_t>(cube.positions.size());
    for (const auto& corner : face) {
      cube.positions.push_back(
          {corner[0] * 2.0f - 1.0f, corner[1] * 2.0f - 1.0f, corner[2] * 2.0f - 1.0f});
    }
    // Both halves of a face start at its first corner and keep its turning direction, so they face
    // the same way.
    cube.triangles.push_back({base, base + 1, base + 2});
    cube.triangles.push_back({base, base + 2, base + 3});
  }
  // A sliver whose two corners lie closer than 1/65536 apart once scaled.
  cube.positions.push_back({0.5f, 0.5f, 1.0f});
  // The next float above 1 is about 1.2e-7 away, far below 1/65536 (about 1.5e-5). Vertices 24 and
  // 25 therefore weld into one and the triangle naming both collapses: 13 triangles become 12. The
  // welded point is then used by no triangle and is not among the 8 vertices.
  cube.positions.push_back({0.5f, 0.5f, 1.0000001f});
  cube.triangles.push_back({0, 24, 25});
  write_gltf(path("cube.gltf"), cube, {0.8f, 0.1f, 0.1f});

  const ToolRun result = run("import cube.gltf cube.kob --scale 1 --shade off");
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(
      result.out,
      "cube.gltf: 13 triangles, 26 vertices -> 12 triangles, 8 vertices, 1 colour, not shaded, "
      "+y up\n");
  ReadObject object;
  ASSERT_TRUE(read_object(path("cube.kob"), object));
  EXPECT_EQ(object.vertices.size(), 8u);
  // Welding can give a triangle the same vertex twice; none of those may reach the object.
  for (const auto& t : object.triangles) {
    EXPECT_TRUE(t.a != t.b && t.b != t.c && t.c != t.a);
  }
  // Closed and outward: from every side as many triangles face the viewer.
  EXPECT_EQ(front_facing(path("cube.kob")), 2);
}

TEST_F(ExchangeTest, ImportSimplifiesToTheLimitsKeepingTheShape) {
  const TestMesh fine = sphere_mesh(1.0, 64, 64);  // 8064 triangles
  write_binary_stl(path("fine.stl"), fine);
  // With 930 triangles this sphere needs no simplifying, so its import serves as the reference
  // outline for the fine one.
  const TestMesh coarse = sphere_mesh(1.0, 16, 31);  // 930 triangles, within the limit
  write_binary_stl(path("coarse.stl"), coarse);
  ASSERT_EQ(run("import coarse.stl coarse.kob").status, 0);

  struct LimitCase {
    const char* options;
    // The lower bound catches a simplifier that throws away far more than it has to: 90% of the
    // default allowance and 80% of 300 must be used.
    size_t at_most, at_least;
  };
  for (const LimitCase& c :
       {LimitCase{"", 1000, 900}, LimitCase{"--max-triangles 300", 300, 240}}) {
    SCOPED_TRACE(c.options);
    const ToolRun result = run(std::string("import fine.stl fine.kob ") + c.options);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find(", simplified from 8064, shaded, +z up\n"), std::string::npos)
        << result.out;
    ReadObject object;
    ASSERT_TRUE(read_object(path("fine.kob"), object));
    EXPECT_LE(object.triangles.size(), c.at_most);
    EXPECT_GE(object.triangles.size(), c.at_least);
    // The vertex limit holds whatever --max-triangles says.
    EXPECT_LE(object.vertices.size(), 1000u);

    // Seen from several sides, the outline covers what the unsimplified
    // sphere's does.
    for (const std::array<int32_t, 3> angles :
         {std::array<int32_t, 3>{0, 0, 0}, {256, 0, 0}, {100, 300, 0}}) {
      std::vector<bool> covered[2];
      for (int k = 0; k < 2; ++k) {
        // The view is reset before each read so that both spheres start from the same state. The
        // angles are set after that, as the reset would undo them, and before refresh_view, which
        // draws the picture that is then read from the canvas.
        reset_view3d();
        ASSERT_TRUE(read_object(path(k == 0 ? "fine.kob" : "coarse.kob"), object));
        angle_x = angles[0];
        angle_y = angles[1];
        angle_z = angles[2];
        // Vertex marks are turned off because the two spheres have different vertices, and the
        // outlines should differ by their surfaces only.
        show_vertices = 0;
        refresh_view();
        const std::vector<uint8_t> view = view_window_bytes(canvas);
        // Any pixel other than 0 counts as covered, so differences in shade between the two
        // spheres don't matter.
        for (uint8_t pixel : view) covered[k].push_back(pixel != 0);
      }
      size_t both = 0, either = 0;
      for (size_t i = 0; i < covered[0].size(); ++i) {
        both += covered[0][i] && covered[1][i];
        either += covered[0][i] || covered[1][i];
      }
      // The measure is common pixels over pixels in either: 960 of 1000 gives 0.96 and passes. If
      // both pictures were empty, 0 / 0 would be NaN, which is not greater than 0.95, so the check
      // fails then too.
      EXPECT_GT(static_cast<double>(both) / static_cast<double>(either), 0.95);
    }
  }
}

TEST_F(ExchangeTest, ImportKeepsVerticesAndPointsWithinTheTables) {
  // 900 triangles that share no corner: 2700 vertices, too many.
  TestMesh soup;
  for (uint32_t i = 0; i < 900; ++i) {
    // A 30 x 30 grid one unit apart, with triangles only 0.8 wide, so no two corners coincide and
    // welding can't lower the count. The 900 triangles are within their limit; it is the vertices
    // that force the reduction.
    const float x = static_cast<float>(i % 30), y = static_cast<float>(i / 30);
    soup.positions.push_back({x, y, 0});
    soup.positions.push_back({x + 0.8f, y, 0});
    soup.positions.push_back({x, y + 0.8f, 0.1f});
    soup.triangles.push_back({3 * i, 3 * i + 1, 3 * i + 2});
  }
  write_binary_stl(path("soup.stl"), soup);
  ToolRun result = run("import soup.stl soup.kob");
  ASSERT_EQ(result.status, 0) << result.err;
  ReadObject object;
  ASSERT_TRUE(read_object(path("soup.kob"), object));
  EXPECT_LE(object.vertices.size(), 1000u);
  EXPECT_GE(object.triangles.size(), 1u);

  // A scan of 5000 points: thinned evenly to the 1000 vertices.
  TestMesh cloud;
  for (int i = 0; i < 5000; ++i) {
    // A 50 x 10 x 10 block of distinct points: point 1234 lies at (34, 4, 2). With no duplicates,
    // welding alone can't bring the count under 1000.
    cloud.positions.push_back(
        {static_cast<float>(i % 50), static_cast<float>(i / 50 % 10), static_cast<float>(i / 500)});
  }
  write_ascii_ply(path("scan.ply"), cloud, true);
  result = run("import scan.ply scan.kob");
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("("), std::string::npos);
  ASSERT_TRUE(read_object(path("scan.kob"), object));
  EXPECT_TRUE(object.triangles.empty());
  EXPECT_LE(object.vertices.size(), 1000u);
  // Too few points would also mean a poor thinning, so at least 700 of the 1000 must be used.
  EXPECT_GE(object.vertices.size(), 700u);
  // Spread over the whole cloud, not its first part.
  // The cloud is 49 x 9 x 9 units, fitted to 400 from its centre.
  const double factor = 400 / std::sqrt(24.5 * 24.5 + 4.5 * 4.5 + 4.5 * 4.5);
  for (int k = 0; k < 3; ++k) {
    double low = 1e9, high = -1e9;
    for (const ModelPoint& v : object.vertices) {
      low = std::min(low, v[k]);
      high = std::max(high, v[k]);
    }
    // Axis 0 must span about 697 units and the other two about 128. The file's y and z extents are
    // both 9, so it makes no difference which of them becomes the editor's up. Keeping only the
    // first 1000 points would leave two layers out of ten on one axis and fail here.
    EXPECT_GT(high - low, 0.9 * (k == 0 ? 49 : 9) * factor) << "axis " << k;
  }
}

TEST_F(ExchangeTest, ImportColoursFromTextureVertexColoursOrMaterial) {
  // Two triangles, the left one on the red texel of a 2 x 1 texture, the
  // right one on the blue.
  TestMesh pair;
  pair.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}, {3, 0, 0}, {2, 1, 0}};
  pair.triangles = {{0, 1, 2}, {3, 4, 5}};
  // The left triangle's u stays within 0.1..0.2 and the right one's within 0.8..0.9, well inside
  // the two halves of the texture, so that blending at the border between the texels can't matter.
  pair.uvs = {{0.1f, 0.5f}, {0.2f, 0.5f}, {0.1f, 0.6f}, {0.8f, 0.5f}, {0.9f, 0.5f}, {0.8f, 0.6f}};
  const uint8_t texels[6] = {220, 20, 20, 20, 20, 220};
  ASSERT_TRUE(write_png_rgb(path("texture.png").c_str(), 2, 1, texels));
  const std::string png = read_test_file(path("texture.png"));
  write_gltf(path("textured.gltf"), pair, {1, 1, 1}, {png.begin(), png.end()});

  TestMesh green = pair;
  green.vertex_colours = {{0, 200, 0}, {0, 200, 0}, {0, 200, 0},
                          {0, 200, 0}, {0, 200, 0}, {0, 200, 0}};
  write_ascii_ply(path("green.ply"), green);

  write_obj(path("kd.obj"), pair);
  // The file is read back and written again with the material lines in front, since usemtl applies
  // to the faces that follow it.
  write_test_file(path("kd.obj"), "mtllib kd.mtl\nusemtl half\n" + read_test_file(path("kd.obj")));
  write_test_file(path("kd.mtl"), "newmtl half\nKd 0.5 0.5 0.5\n");
  // The same as OBJ: texture coordinates under a material with map_Kd,
  // vertex colours after the positions, and a material giving no Kd
  // (which reads as 0.6 grey).
  std::string textured_obj = "mtllib textured.mtl\nusemtl picture\n";
  std::string coloured_obj, red_obj, no_kd_obj = "mtllib textured.mtl\nusemtl plain\n";
  for (size_t i = 0; i < pair.positions.size(); ++i) {
    const auto& p = pair.positions[i];
    const std::string v =
        "v " + std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]);
    // OBJ counts v from the bottom of the picture and glTF from the top, hence 1 - v: 0.6 is
    // written as 0.4.
    textured_obj += v + "\nvt " + std::to_string(pair.uvs[i][0]) + " " +
                    std::to_string(1.0f - pair.uvs[i][1]) + "\n";
    // 0.8 x 255 = 204, the green expected in the table below.
    coloured_obj += v + " 0 0.8 0\n";
    red_obj += v + " 1 0 0\n";  // full red, whose first number alone reads as a w of 1
    no_kd_obj += v + "\n";
  }
  textured_obj += "f 1/1 2/2 3/3\nf 4/4 5/5 6/6\n";
  coloured_obj += "f 1 2 3\nf 4 5 6\n";
  red_obj += "f 1 2 3\nf 4 5 6\n";
  no_kd_obj += "f 1 2 3\nf 4 5 6\n";
  write_test_file(path("textured.obj"), textured_obj);
  write_test_file(path("coloured.obj"), coloured_obj);
  write_test_file(path("red.obj"), red_obj);
  write_test_file(path("no_kd.obj"), no_kd_obj);
  // Kd 1 1 1 leaves the texture's colours unchanged. The plain material has no Kd, so its
  // triangles should come out as 0.6 x 255 = 153.
  write_test_file(path("textured.mtl"),
                  "newmtl picture\nKd 1 1 1\nmap_Kd texture.png\nnewmtl plain\nNs 10\n");
  write_gltf(path("factor.gltf"), pair, {0.5f, 0.5f, 0.5f});  // linear: sRGB 0.735
  write_binary_stl(path("plain.stl"), pair);

  struct ColourCase {
    const char* file;
    std::array<int, 3> first, second;  // the sRGB each triangle should come near
  };
  // glTF's factor is linear light, so 0.5 becomes 0.735 x 255, about 188, while the same 0.5 as Kd
  // is taken as sRGB and gives 128.
  const ColourCase cases[] = {
      {"textured.gltf", {220, 20, 20}, {20, 20, 220}},
      {"green.ply", {0, 200, 0}, {0, 200, 0}},
      {"kd.obj", {128, 128, 128}, {128, 128, 128}},
      {"textured.obj", {220, 20, 20}, {20, 20, 220}},
      {"coloured.obj", {0, 204, 0}, {0, 204, 0}},
      {"red.obj", {255, 0, 0}, {255, 0, 0}},
      {"no_kd.obj", {153, 153, 153}, {153, 153, 153}},
      {"factor.gltf", {188, 188, 188}, {188, 188, 188}},
      {"plain.stl", {191, 191, 191}, {191, 191, 191}},
  };
  int grey_of[2] = {0, 0};
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(c.file);
    const ToolRun result = run(std::string("import ") + c.file + " out.kob");
    ASSERT_EQ(result.status, 0) << result.err;
    ReadObject object;
    ASSERT_TRUE(read_object(path("out.kob"), object));
    // The colours are checked by position, so triangle 0 must still be the left one after the
    // import.
    ASSERT_EQ(object.triangles.size(), 2u);
    EXPECT_TRUE(colour_near(object.triangles[0].color, c.first)) << object.triangles[0].color;
    EXPECT_TRUE(colour_near(object.triangles[1].color, c.second)) << object.triangles[1].color;
    EXPECT_GE(object.triangles[0].color, 16);  // only colours the grid offers
    if (c.file == std::string("kd.obj")) grey_of[0] = object.triangles[0].color;
    if (c.file == std::string("factor.gltf")) grey_of[1] = object.triangles[0].color;
  }
  // 0.5 as sRGB and 0.5 as linear light are different greys.
  const std::array<uint8_t, 768> palette = shipped_palette();
  // This comparison is needed because colour_near is too wide to tell the two apart: a grey of 158
  // is 30 away from both 128 and 188 and would pass either case. The sum is computed as int, so
  // adding 30 to a byte can't wrap.
  EXPECT_LT(palette[3 * grey_of[0]] + 30, palette[3 * grey_of[1]]);
}

TEST_F(ExchangeTest, ImportRefusalsLeaveTheFolderAsItWas) {
  write_obj(path("good.obj"), corner_triangle(plus_x, plus_y, plus_z));
  write_test_file(path("notes.txt"), "not a mesh at all\n");
  write_test_file(path("empty.obj"), "# nothing\n");
  write_test_file(path("beyond.obj"), "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\nf 1 2 9\n");
  // Negative numbers count back from the last vertex: with three read, -1 is the third and -3 the
  // first, so -4 falls before the start.
  write_test_file(path("before.obj"), "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\nf 1 2 -4\n");
  // Only one vt line exists, so the 2 after the slash is out of range although all vertices are
  // valid.
  write_test_file(path("no_uv.obj"), "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nf 1/1 2/1 3/2\n");
  fs::create_directory(path("folder.obj"));
  fs::create_directory(path("no_palette"));
  write_test_file(path("old.kob"), "the old target");

  // Status 1 goes with files or data that can't be used, status 2 with a command line that is
  // wrong in itself. folder.obj appears both as the mesh and as the target, to cover each side. At
  // --scale 100000 the corner at 4 would land at 400000.
  const RefusalCase cases[] = {
      {"notes.txt old.kob", 1, "kobtool import: notes.txt: not a mesh file that can be read ("},
      {"empty.obj old.kob", 1, "kobtool import: empty.obj: "},
      {"beyond.obj old.kob", 1,
       "kobtool import: cannot read beyond.obj: a face names vertex 9 of 3"},
      {"before.obj old.kob", 1, "kobtool import: cannot read before.obj: face 1 names a vertex"},
      {"no_uv.obj old.kob", 1,
       "kobtool import: cannot read no_uv.obj: a face names texture coordinates 2 of 1"},
      {"missing.obj old.kob", 1, "kobtool import: missing.obj: No such file or directory"},
      {"folder.obj old.kob", 1, "kobtool import: folder.obj: it is a folder"},
      {"good.obj nowhere/out.kob", 1, "kobtool import: nowhere/out.kob: No such file or directory"},
      {"good.obj folder.obj", 1, "kobtool import: folder.obj: Is a directory"},
      {"good.obj old.kob --scale 100000", 1, "kobtool import: good.obj: a coordinate of"},
      {"good.obj old.kob --data no_palette", 1, "kobtool import: kob20b.pal: not found"},
      {"good.obj old.kob --fit -1", 2, "kobtool import: --fit must be"},
      {"good.obj old.kob --fit 40000", 2, "kobtool import: --fit must be"},
      {"good.obj old.kob --scale 0", 2, "kobtool import: --scale must be"},
      {"good.obj old.kob --scale two", 2, "kobtool import: --scale must be"},
      {"good.obj old.kob --up w", 2, "kobtool import: --up must be"},
      {"good.obj old.kob --max-triangles 0", 2, "kobtool import: --max-triangles must be"},
      {"good.obj old.kob --max-triangles 1001", 2, "kobtool import: --max-triangles must be"},
      {"good.obj old.kob --fit 10 --scale 1", 2, "kobtool import: --fit and --scale exclude"},
      {"good.obj old.kob --shade maybe", 2, "kobtool import: --shade must be on or off"},
      {"good.obj old.kob --shade", 2, "kobtool import: --shade must be on or off"},
      {"good.obj old.kob --light 0,0,0", 2, "kobtool import: --light must be three numbers"},
      {"good.obj old.kob --light 1,2", 2, "kobtool import: --light must be three numbers"},
      {"good.obj old.kob --light 1,2,3,4", 2, "kobtool import: --light must be three numbers"},
      {"good.obj old.kob --light a,b,c", 2, "kobtool import: --light must be three numbers"},
      {"good.obj old.kob --light 1,nan,0", 2, "kobtool import: --light must be three numbers"},
      {"good.obj old.kob --colour red", 2, "kobtool import: unknown option '--colour'"},
      {"good.obj", 2, "kobtool import: no object file to write named"},
      {"good.obj old.kob extra.kob", 2, "kobtool import: one mesh and one object file only"},
  };
  // Taken after all the files above are in place and before the first run, so anything a refused
  // import leaves behind shows as a difference.
  const std::vector<std::string> before = entries();
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.arguments);
    expect_refusal("import", c, before);
    // The content is checked as well, since a target that was opened and cut short would still be
    // there under its name.
    EXPECT_EQ(read_test_file(path("old.kob")), "the old target");
  }
  // And the same target is replaced when all is well.
  ASSERT_EQ(run("import good.obj old.kob").status, 0);
  ReadObject object;
  EXPECT_TRUE(read_object(path("old.kob"), object));
}

namespace {

// An object the editor's Open dialog would not list is still written, with
// a warning; one it lists is written without a word on standard error.
TEST_F(ExchangeTest, ImportWarnsOfANameTheOpenDialogDoesNotList) {
  write_obj(path("good.obj"), corner_triangle(plus_x, plus_y, plus_z));
  // The import does not create folders, as the refusal of nowhere/out.kob shows, so this one has
  // to exist first.
  fs::create_directory(path("SUB"));
  struct Case {
    const char* out;
    bool warned;
  };
  // The warned names break the rule in different ways: a base too long (ABCDEFGHI has nine
  // characters), another extension, or nothing before the dot. Lower case is accepted, and the
  // folder in front is not counted.
  const Case cases[] = {
      {"BUNNY.KOB", false},        {"bunny.kob", false},
      {"SUB/ABCDEFGH.KOB", false}, {"stanford-bunny-cow.KOB", true},
      {"ABCDEFGHI.KOB", true},     {"BUNNY.OBJ", true},
      {"SUB/.KOB", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    const ToolRun result = run(std::string("import good.obj ") + c.out);
    // A warning is not a failure: the status stays 0 and the object is written under the name
    // asked for.
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(fs::is_regular_file(path(c.out)));
    if (c.warned) {
      // The warning gives the last part of the path only, so SUB/.KOB is reported as .KOB.
      const std::string name = fs::path(c.out).filename().string();
      EXPECT_EQ(result.err,
                "kobtool import: warning: the editor's File, Open lists only names of up to 8 "
                "characters and .KOB, such as OBJECT.KOB, so it will not list " +
                    name + "\n");
    } else {
      EXPECT_EQ(result.err, "");
    }
  }
}

}  // namespace
