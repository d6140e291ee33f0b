// kobtool import on PLY files whose faces assimp alone gets wrong: triangle
// strips with restarts, in ASCII and binary, and face lists cut short (and
// an OFF's), which are refused unless --partial.
#include <cstring>

#include "exchange_support.h"

namespace {

// Six vertices of a 2 x 3 grid on the file's ground (z = 0) and the
// header up to its vertex element.
const char* const grid_vertices[] = {"0 0 0", "1 0 0", "0 1 0", "1 1 0", "0 2 0", "1 2 0"};

std::string header(const char* format, int vertices) {
  return std::string("ply\nformat ") + format + " 1.0\nelement vertex " + std::to_string(vertices) +
         "\nproperty float x\nproperty float y\nproperty float z\n";
}

void put_float(std::string& bytes, float value) {
  char raw[4];
  std::memcpy(raw, &value, 4);
  bytes.append(raw, 4);
}

void put_int(std::string& bytes, int32_t value) {
  char raw[4];
  std::memcpy(raw, &value, 4);
  bytes.append(raw, 4);
}

void put_big(std::string& bytes, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(value >> shift & 0xff);
}

// The grid's vertices as little-endian floats.
std::string binary_grid() {
  std::string bytes;
  for (int i = 0; i < 6; ++i) {
    put_float(bytes, static_cast<float>(i % 2));
    put_float(bytes, static_cast<float>(i / 2));
    put_float(bytes, 0.0f);
  }
  return bytes;
}

// The model z of each triangle's normal: the grid lies on the ground,
// seen from above every triangle faces up.
std::vector<double> normal_heights(const ReadObject& object) {
  std::vector<double> heights;
  for (const auto& t : object.triangles) {
    const auto &a = object.vertices[t.a], &b = object.vertices[t.b], &c = object.vertices[t.c];
    heights.push_back((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]));
  }
  return heights;
}

}  // namespace

TEST_F(ExchangeTest, ImportReadsTriangleStripsWithRestarts) {
  // One strip of two runs, 0 1 2 3 and 2 3 4 5: four triangles, their
  // winding alternating along each run.
  std::string ascii = header("ascii", 6) +
                      "element tristrips 1\nproperty list int int vertex_indices\nend_header\n";
  for (const char* v : grid_vertices) ascii += std::string(v) + "\n";
  write_test_file(path("strip.ply"), ascii + "9 0 1 2 3 -1 2 3 4 5\n");

  std::string binary = header("binary_little_endian", 6) +
                       "element tristrips 1\nproperty list int int vertex_indices\nend_header\n" +
                       binary_grid();
  for (int32_t v : {9, 0, 1, 2, 3, -1, 2, 3, 4, 5}) put_int(binary, v);
  write_test_file(path("strip_binary.ply"), binary);

  // Big-endian, with unsigned indices and 2^32 - 1 for the restart.
  std::string big = header("binary_big_endian", 6) +
                    "element tristrips 1\nproperty list int uint vertex_indices\nend_header\n";
  for (int i = 0; i < 6; ++i) {
    for (float c : {static_cast<float>(i % 2), static_cast<float>(i / 2), 0.0f}) {
      uint32_t bits;
      std::memcpy(&bits, &c, 4);
      put_big(big, bits);
    }
  }
  for (uint32_t v : {9u, 0u, 1u, 2u, 3u, 0xFFFFFFFFu, 2u, 3u, 4u, 5u}) put_big(big, v);
  write_test_file(path("strip_big.ply"), big);

  // A face list before the strips: a triangle and a quad, then the strip.
  std::string mixed = header("ascii", 6) +
                      "element face 2\nproperty list uchar int vertex_indices\n"
                      "element tristrips 1\nproperty list int int vertex_indices\nend_header\n";
  for (const char* v : grid_vertices) mixed += std::string(v) + "\n";
  write_test_file(path("mixed.ply"), mixed + "3 0 1 3\n4 2 3 5 4\n9 0 1 2 3 -1 2 3 4 5\n");

  struct StripCase {
    const char* file;
    size_t triangles;
  };
  for (const StripCase& c : {StripCase{"strip.ply", 4}, StripCase{"strip_binary.ply", 4},
                             StripCase{"strip_big.ply", 4}, StripCase{"mixed.ply", 7}}) {
    SCOPED_TRACE(c.file);
    const ToolRun result = run(std::string("import ") + c.file + " out.kob --scale 1");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out.rfind(std::string(c.file) + ": " + std::to_string(c.triangles) +
                                   " triangles, 6 vertices -> " + std::to_string(c.triangles) +
                                   " triangles, 6 vertices",
                               0),
              0u)
        << result.out;
    ReadObject object;
    ASSERT_TRUE(read_object(path("out.kob"), object));
    ASSERT_EQ(object.triangles.size(), c.triangles);
    for (double height : normal_heights(object)) EXPECT_GT(height, 0.0);
  }
  // Over the grid's two cells, the strips' four triangles cover each cell
  // twice: every vertex is used.
  ASSERT_EQ(run("import strip.ply out.kob").status, 0);
  ReadObject object;
  ASSERT_TRUE(read_object(path("out.kob"), object));
  EXPECT_EQ(object.vertices.size(), 6u);
}

TEST_F(ExchangeTest, ImportRefusesAFaceListCutShortUnlessPartial) {
  const std::string faces =
      "element face 100\nproperty list uchar int vertex_indices\nend_header\n";
  std::string ascii = header("ascii", 6) + faces;
  for (const char* v : grid_vertices) ascii += std::string(v) + "\n";
  write_test_file(path("cut.ply"), ascii + "3 0 1 3\n3 0 3 2\n");

  std::string binary = header("binary_little_endian", 6) + faces + binary_grid();
  for (int f = 0; f < 2; ++f) {
    binary += '\3';
    for (int32_t v : f == 0 ? std::array<int32_t, 3>{0, 1, 3} : std::array<int32_t, 3>{0, 3, 2}) {
      put_int(binary, v);
    }
  }
  binary += '\3';  // a third face begun, not finished
  put_int(binary, 4);
  write_test_file(path("cut_binary.ply"), binary);

  std::string strips = header("ascii", 6) +
                       "element tristrips 3\nproperty list int int vertex_indices\nend_header\n";
  for (const char* v : grid_vertices) strips += std::string(v) + "\n";
  write_test_file(path("cut_strips.ply"), strips + "4 0 1 2 3\n");

  // OFF, whose reader leaves the faces it did not find empty.
  write_test_file(path("cut.off"), "OFF\n4 50 0\n0 0 0\n1 0 0\n0 1 0\n1 1 0\n3 0 1 2\n3 1 3 2\n");

  struct CutCase {
    const char* file;
    std::string refusal;
    size_t partial_triangles;
  };
  const CutCase cases[] = {
      {"cut.ply", "kobtool import: read 2 of the 100 faces cut.ply declares\n", 2},
      {"cut_binary.ply", "kobtool import: read 2 of the 100 faces cut_binary.ply declares\n", 2},
      {"cut_strips.ply", "kobtool import: read 1 of the 3 faces cut_strips.ply declares\n", 2},
      {"cut.off", "kobtool import: read 2 of the 50 faces cut.off declares\n", 2},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.file);
    write_test_file(path("old.kob"), "the old target");
    ToolRun result = run(std::string("import ") + c.file + " old.kob");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, c.refusal);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(read_test_file(path("old.kob")), "the old target");

    result = run(std::string("import ") + c.file + " old.kob --partial");
    ASSERT_EQ(result.status, 0) << result.err;
    ReadObject object;
    ASSERT_TRUE(read_object(path("old.kob"), object));
    EXPECT_EQ(object.triangles.size(), c.partial_triangles);
  }
}

TEST_F(ExchangeTest, ImportRefusesAPlyListNamingAMissingVertex) {
  struct BadCase {
    const char* file;
    std::string body;  // after the vertices
    std::string elements;
    std::string refusal;
  };
  const BadCase cases[] = {
      {"face.ply", "3 0 1 9\n", "element face 1\nproperty list uchar int vertex_indices\n",
       "kobtool import: cannot read face.ply: face 0 names vertex 9 of 6\n"},
      {"strip.ply", "4 0 1 2 -3\n", "element tristrips 1\nproperty list int int vertex_indices\n",
       "kobtool import: cannot read strip.ply: tristrips 0 names vertex -3 of 6\n"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.file);
    std::string text = header("ascii", 6) + c.elements + "end_header\n";
    for (const char* v : grid_vertices) text += std::string(v) + "\n";
    write_test_file(path(c.file), text + c.body);
    const ToolRun result = run(std::string("import ") + c.file + " out.kob");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, c.refusal);
  }
}
