// kobtool export, run as the program: round trips through every writable
// format, what the files say about colours and companions, the axes a
// modeller sees, and the refusals.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <set>

#include "exchange/export_formats.h"
#include "exchange_support.h"
#include "support/view3d_support.h"
#include "view3d/object_model.h"

namespace fs = std::filesystem;

namespace {

// Fractions, three colours in runs and alternating, a triangle facing
// away, and a loose vertex.
void build_export_object() {
  reset_view3d();
  add_model_vertex(-100, 0, 60);
  add_model_vertex(-100, 0, -60);
  add_model_vertex(90, 0, -60);
  add_model_vertex(90, 40, 70);
  add_model_vertex(0, -120, 10);
  add_model_vertex(30, 30, 30);  // loose
  add_model_vertex(-20, 100, -90);
  vertices[3].x += 0x4000;  // 90.25
  vertices[4].z -= 0x1234;  // a fine fraction
  vertices[6].y += 0x0001;  // one 16.16 step
  add_triangle(0, 1, 2, 40);
  add_triangle(0, 2, 3, 40);
  add_triangle(0, 3, 2, 120);
  add_triangle(1, 4, 2, 200);
  add_triangle(6, 1, 0, 40);
  add_triangle(3, 6, 0, 120);
}

using ModelPoint = std::array<double, 3>;

struct Corners {
  ModelPoint a, b, c;
  int color;
  bool operator==(const Corners&) const = default;
};

std::vector<Corners> corner_list(const ReadObject& object) {
  std::vector<Corners> list;
  for (const auto& t : object.triangles) {
    list.push_back({object.vertices[t.a], object.vertices[t.b], object.vertices[t.c], t.color});
  }
  return list;
}

std::set<ModelPoint> loose_vertices(const ReadObject& object) {
  std::set<int> used;
  for (const auto& t : object.triangles) used.insert({t.a, t.b, t.c});
  std::set<ModelPoint> loose;
  for (size_t v = 0; v < object.vertices.size(); ++v) {
    if (!used.count(static_cast<int>(v))) loose.insert(object.vertices[v]);
  }
  return loose;
}

std::set<ModelPoint> vertex_set(const ReadObject& object) {
  return {object.vertices.begin(), object.vertices.end()};
}

double first_number_after(const std::string& text, const std::string& key) {
  const size_t at = text.find(key);
  if (at == std::string::npos) return NAN;
  const size_t start = text.find_first_of("-0123456789", at + key.size());
  return std::strtod(text.c_str() + start, nullptr);
}

// Sets or clears the flag that makes a file impossible to replace, for
// the superuser too. False where that is not allowed (it takes the
// capability to set it) or the file system has no such flag.
bool set_immutable(const std::string& path, bool on) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return false;
  int flags = 0;
  bool done = ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
  }
  close(descriptor);
  return done;
}

}  // namespace

TEST_F(ExchangeTest, ExportRoundTripsThroughEveryWritableFormat) {
  build_export_object();
  ASSERT_TRUE(write_file_bytes(path("thing.kob"), encoded_object()));
  ReadObject original;
  ASSERT_TRUE(read_object(path("thing.kob"), original));

  struct FormatCase {
    const char* out;
    const char* options;             // for export, and for import when they are axes
    std::vector<std::string> files;  // what appears in the folder
    bool colours, points;            // kept besides the triangles
  };
  const FormatCase cases[] = {
      {"thing.obj", "", {"thing.mtl", "thing.obj"}, true, true},
      {"thing.ply", "", {"thing.ply"}, true, true},
      {"thing.gltf", "", {"thing.bin", "thing.gltf"}, true, true},
      {"thing.glb", "", {"thing.glb"}, true, true},
      {"SHAPE.GLB", "", {"SHAPE.GLB"}, true, true},
      {"thing.stl", "", {"thing.stl"}, false, false},
      {"up_x.obj", "--up x", {"up_x.mtl", "up_x.obj"}, true, true},
      {"thing.dae", "", {"thing.dae"}, true, false},
      {"thing.x3d", "", {"thing.x3d"}, true, true},
      {"thing.fbx", "", {"thing.fbx"}, true, true},
      {"thing.x", "", {"thing.x"}, false, true},
      {"text.stl", "--format stla", {"text.stl"}, false, false},
      {"thing.assbin", "", {"thing.assbin"}, true, true},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.out);
    const std::vector<std::string> before = entries();
    ToolRun result = run(std::string("export thing.kob ") + c.out + " " + c.options);
    ASSERT_EQ(result.status, 0) << result.err;
    std::vector<std::string> after = before;
    after.insert(after.end(), c.files.begin(), c.files.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(entries(), after);

    const std::string axes = std::string(c.options).rfind("--up", 0) == 0 ? c.options : "";
    result = run(std::string("import ") + c.out + " back.kob --scale 1 " + axes);
    ASSERT_EQ(result.status, 0) << result.err;
    ReadObject back;
    ASSERT_TRUE(read_object(path("back.kob"), back));
    std::vector<Corners> want = corner_list(original), got = corner_list(back);
    if (!c.colours) {
      for (Corners& corners : want) corners.color = 0;
      for (Corners& corners : got) corners.color = 0;
    }
    EXPECT_EQ(got, want);
    if (c.points) {
      EXPECT_EQ(vertex_set(back), vertex_set(original));
      EXPECT_EQ(loose_vertices(back), loose_vertices(original));
    } else {
      EXPECT_EQ(back.vertices.size() + loose_vertices(original).size(), original.vertices.size());
      EXPECT_TRUE(loose_vertices(back).empty());
    }
    if (c.colours && c.points) {
      // Pixel for pixel the same at every angle.
      for (const char* angles : {"0,0,0", "256,0,0", "100,700,33", "512,512,512"}) {
        ASSERT_EQ(run(std::string("render thing.kob --out a.raw --angles ") + angles).status, 0);
        ASSERT_EQ(run(std::string("render back.kob --out b.raw --angles ") + angles).status, 0);
        EXPECT_EQ(read_test_file(path("a.raw")), read_test_file(path("b.raw"))) << angles;
      }
    }
    for (const std::string& name : c.files) fs::remove(path(name));
    fs::remove(path("back.kob"));
  }
}

TEST_F(ExchangeTest, ExportedObjectsImportBackAsTheyWereWithDefaultOptions) {
  // Centred, its farthest vertex 400 from the origin: fitting leaves it as
  // it is, and the shading every import does by default must not touch
  // the colours export wrote.
  reset_view3d();
  add_model_vertex(400, 0, 0);
  add_model_vertex(-400, 0, 0);
  add_model_vertex(0, 250, 0);
  add_model_vertex(0, -250, 0);
  add_model_vertex(0, 0, 150);
  add_model_vertex(0, 0, -150);
  add_model_vertex(100, 100, -50);
  vertices[6].x += 0x4000;       // 100.25
  vertices[6].y += 0x0001;       // one 16.16 step
  add_model_vertex(10, 20, 30);  // loose
  const int colours[] = {40, 120, 200, 17, 255, 40, 120, 200};
  int next = 0;
  for (int32_t x : {0, 1}) {
    for (int32_t y : {2, 3}) {
      for (int32_t z : {4, 5}) {
        // Counter-clockwise from outside, whatever the octant.
        const int negative = (x == 1) + (y == 3) + (z == 5);
        if (negative % 2 == 1) {
          add_triangle(x, z, y, colours[next++]);
        } else {
          add_triangle(x, y, z, colours[next++]);
        }
      }
    }
  }
  add_triangle(0, 6, 2, 120);
  ASSERT_TRUE(write_file_bytes(path("fitted.kob"), encoded_object()));
  ReadObject original;
  ASSERT_TRUE(read_object(path("fitted.kob"), original));

  for (const ExportFormat& format : export_formats()) {
    const std::string out = std::string("fitted.") + format.extension;
    SCOPED_TRACE(format.name);
    ToolRun result = run("export fitted.kob " + out + " --format " + format.name);
    ASSERT_EQ(result.status, 0) << result.err;
    result = run("import " + out + " back.kob");
    ASSERT_EQ(result.status, 0) << result.err;
    ReadObject back;
    ASSERT_TRUE(read_object(path("back.kob"), back));
    std::vector<Corners> want = corner_list(original), got = corner_list(back);
    if (format.colours == ColourStore::none) {
      for (Corners& corners : want) corners.color = 0;
      for (Corners& corners : got) corners.color = 0;
    } else {
      EXPECT_NE(result.out.find(", not shaded, "), std::string::npos) << result.out;
    }
    EXPECT_EQ(got, want);
    std::set<ModelPoint> want_vertices = vertex_set(original);
    if (!format.points) want_vertices.erase({10, 20, 30});
    EXPECT_EQ(vertex_set(back), want_vertices);
  }
}

TEST_F(ExchangeTest, ExportNamesColoursAndCompanionsAsTheFormatsWant) {
  build_export_object();
  ASSERT_TRUE(write_file_bytes(path("thing.kob"), encoded_object()));
  const std::array<uint8_t, 768> palette = shipped_palette();
  ASSERT_EQ(run("export thing.kob thing.obj").status, 0);
  ASSERT_EQ(run("export thing.kob thing.gltf").status, 0);
  const std::string obj = read_test_file(path("thing.obj"));
  const std::string mtl = read_test_file(path("thing.mtl"));
  const std::string gltf = read_test_file(path("thing.gltf"));
  EXPECT_NE(obj.find("mtllib thing.mtl"), std::string::npos);
  EXPECT_NE(gltf.find("\"uri\": \"thing.bin\""), std::string::npos);
  // One material per colour used, Kd in sRGB; glTF's factor in linear light.
  for (int colour : {40, 120, 200}) {
    SCOPED_TRACE(colour);
    char name[16];
    std::snprintf(name, sizeof name, "kob_%03d", colour);
    EXPECT_EQ(std::count(mtl.begin(), mtl.end(), '\n') > 0, true);
    EXPECT_NE(mtl.find(std::string("newmtl ") + name), std::string::npos);
    const double srgb = palette[3 * colour] / 255.0;
    EXPECT_NEAR(first_number_after(mtl, std::string("newmtl ") + name + "\nKd"), srgb, 1e-6);
    const double linear = srgb <= 0.04045 ? srgb / 12.92 : std::pow((srgb + 0.055) / 1.055, 2.4);
    const size_t material = gltf.find(std::string("\"name\": \"") + name);
    ASSERT_NE(material, std::string::npos);
    EXPECT_NEAR(first_number_after(gltf.substr(material), "baseColorFactor"), linear, 1e-6);
  }
  EXPECT_EQ(mtl.find("kob_016"), std::string::npos);

  // Modellers read OBJ as +y up with the front toward +z: the editor's X
  // (model -x), Y (model z) and Z (model y) are the file's x, y, z.
  EXPECT_NE(obj.find("\nv 100 60 0\n"), std::string::npos);  // model (-100, 0, 60)
  ASSERT_EQ(run("export thing.kob thing.ply").status, 0);
  // PLY is +z up with the front toward -y: file (x, y, z) = (-x, -y, z).
  EXPECT_NE(read_test_file(path("thing.ply")).find("\n100 0 60 "), std::string::npos);

  // --format overrides the extension: a binary STL of six triangles.
  ASSERT_EQ(run("export thing.kob mesh.data --format stl").status, 0);
  EXPECT_EQ(read_test_file(path("mesh.data")).size(), 84u + 50u * 6u);
}

TEST_F(ExchangeTest, ExportWritesThroughLinksKeepingModes) {
  build_export_object();
  ASSERT_TRUE(write_file_bytes(path("thing.kob"), encoded_object()));
  write_test_file(path("real.stl"), "old");
  chmod(path("real.stl").c_str(), 0640);
  fs::create_symlink("real.stl", path("link.stl"));
  ASSERT_EQ(run("export thing.kob link.stl").status, 0);
  EXPECT_TRUE(fs::is_symlink(path("link.stl")));
  EXPECT_EQ(read_test_file(path("real.stl")).size(), 84u + 50u * 6u);
  struct stat status;
  ASSERT_EQ(stat(path("real.stl").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST_F(ExchangeTest, ExportRefusalsLeaveTheFolderAsItWas) {
  build_export_object();
  ASSERT_TRUE(write_file_bytes(path("thing.kob"), encoded_object()));
  reset_view3d();
  ASSERT_TRUE(write_file_bytes(path("empty.kob"), encoded_object()));
  write_test_file(path("broken.kob"), "KOB\x02");
  write_test_file(path("old.obj"), "the old target");
  fs::create_directory(path("folder.stl"));
  fs::create_directory(path("no_palette"));
  // Main files that cannot be written once their companions could be: a
  // new companion must not stay behind, an old one must stay as it was.
  fs::create_directory(path("folder.obj"));
  fs::create_directory(path("kept.gltf"));
  write_test_file(path("kept.bin"), "the old companion");

  const RefusalCase cases[] = {
      {"thing.kob out.xyz", 2, "kobtool export: no format for 'out.xyz'"},
      {"thing.kob out", 2, "kobtool export: no format for 'out'"},
      {"thing.kob old.obj --format dxf", 2, "kobtool export: unknown format 'dxf'"},
      // Formats assimp writes but cannot read back as they were written.
      {"thing.kob old.obj --format 3ds", 2, "kobtool export: unknown format '3ds'"},
      {"thing.kob old.obj --format plyb", 2, "kobtool export: unknown format 'plyb'"},
      {"thing.kob out.3mf", 2, "kobtool export: no format for 'out.3mf'"},
      {"thing.kob out.stp", 2, "kobtool export: no format for 'out.stp'"},
      {"thing.kob out.assxml", 2, "kobtool export: no format for 'out.assxml'"},
      {"thing.kob old.obj --scale -1", 2, "kobtool export: --scale must be"},
      {"thing.kob old.obj --up q", 2, "kobtool export: --up must be"},
      {"thing.kob old.obj --fit 3", 2, "kobtool export: unknown option '--fit'"},
      {"thing.kob", 2, "kobtool export: no output file named"},
      {"missing.kob old.obj", 1, "kobtool export: missing.kob: No such file or directory"},
      {"broken.kob old.obj", 1, "kobtool export: broken.kob: "},
      {"empty.kob old.obj", 1, "kobtool export: empty.kob: the object is empty"},
      {"thing.kob old.obj --data no_palette", 1, "kobtool export: kob20b.pal: not found"},
      {"thing.kob nowhere/out.obj", 1, "kobtool export: nowhere/out.mtl: No such file"},
      {"thing.kob folder.stl", 1, "kobtool export: folder.stl: Is a directory"},
      {"thing.kob folder.obj", 1, "kobtool export: folder.obj: Is a directory"},
      {"thing.kob kept.gltf", 1, "kobtool export: kept.gltf: Is a directory"},
      // Standard output holds one file; a companion would land beside "-".
      {"thing.kob - --format gltf", 2,
       "kobtool export: format gltf writes a companion file, which standard output cannot "
       "take: use --format glb"},
      {"thing.kob - --format obj", 2,
       "kobtool export: format obj writes a companion file, which standard output cannot "
       "take: name a file"},
  };
  const std::vector<std::string> before = entries();
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.arguments);
    expect_refusal("export", c, before);
    EXPECT_EQ(read_test_file(path("old.obj")), "the old target");
    EXPECT_EQ(read_test_file(path("kept.bin")), "the old companion");
  }
}

// A main file whose companions are already in place but that cannot itself
// replace its old version: the old companions must come back, or the old
// main file would name new ones it does not match.
TEST_F(ExchangeTest, AMainFileThatCannotBeReplacedLeavesTheOldOutputAsItWas) {
  build_export_object();
  ASSERT_TRUE(write_file_bytes(path("old.kob"), encoded_object()));
  add_triangle(5, 6, 4, 60);
  ASSERT_TRUE(write_file_bytes(path("new.kob"), encoded_object()));

  const std::array<std::array<const char*, 2>, 2> outputs = {{
      {"thing.gltf", "thing.bin"},
      {"thing.obj", "thing.mtl"},
  }};
  for (const auto& [main, companion] : outputs) {
    SCOPED_TRACE(main);
    ASSERT_EQ(run(std::string("export old.kob ") + main).status, 0);
    const std::string old_main = read_test_file(path(main));
    const std::string old_companion = read_test_file(path(companion));
    const std::vector<std::string> before = entries();
    if (!set_immutable(path(main), true)) {
      GTEST_SKIP() << "no file can be made impossible to replace here";
    }
    const ToolRun refused = run(std::string("export new.kob ") + main);
    ASSERT_TRUE(set_immutable(path(main), false));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err.rfind(std::string("kobtool export: ") + main + ": ", 0), 0u)
        << refused.err;
    EXPECT_EQ(read_test_file(path(main)), old_main);
    EXPECT_EQ(read_test_file(path(companion)), old_companion);
    EXPECT_EQ(entries(), before);

    // Once it can be replaced, the new output stands alone, no old copy kept.
    ASSERT_EQ(run(std::string("export new.kob ") + main).status, 0);
    EXPECT_NE(read_test_file(path(companion)), old_companion);
    EXPECT_EQ(entries(), before);
  }
}
