// Object file bytes: what saving writes, what loading accepts, and that a
// refused file leaves the object in memory as it was.
#include "files/object_codec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/view3d_support.h"
#include "view3d/object_model.h"

namespace {

// Little-endian pieces for hand-made files.
void put32(std::vector<uint8_t>& bytes, int32_t value) {
  // Shifting the unsigned form gives the two's complement bytes: 65536 becomes 0, 0, 1, 0 and -1
  // becomes four bytes of 0xFF.
  const auto bits = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(bits >> shift));
}

std::vector<uint8_t> header() { return {'K', 'O', 'B', 2, 0}; }

// A file of v vertices (i, -i, 2i units) and the given triangles.
std::vector<uint8_t> make_file(int32_t v, const std::vector<std::vector<int32_t>>& triangles) {
  // Nothing is checked here, so tests can build files that must be refused. The size is 5 + 4 + 12
  // per vertex + 4 + 13 per triangle, and each triangle needs four numbers: three corners and a
  // colour, cut to its low byte.
  std::vector<uint8_t> bytes = header();
  put32(bytes, v);
  for (int32_t i = 0; i < v; ++i) {
    put32(bytes, i * 65536);
    put32(bytes, -i * 65536);
    put32(bytes, 2 * i * 65536);
  }
  put32(bytes, static_cast<int32_t>(triangles.size()));
  for (const auto& t : triangles) {
    put32(bytes, t[0]);
    put32(bytes, t[1]);
    put32(bytes, t[2]);
    bytes.push_back(static_cast<uint8_t>(t[3]));
  }
  return bytes;
}

void build_three_and_one() {
  add_model_vertex(1, 2, 3);
  add_model_vertex(-4, 5, -6);
  add_model_vertex(7, -8, 9);
  // The x of 7 units is 0x70000 and becomes 0x78001, stored as 01 80 07 00, so a codec that drops
  // the fraction or extends the sign of a byte fails.
  vertices[2].x += 0x8001;  // a fraction, and a negative byte pattern
  // The corners are not in rising order, so swapping or sorting them would show in the bytes.
  add_triangle(2, 0, 1, 200);
}

TEST(ObjectCodec, EmptyObjectIsThirteenBytes) {
  reset_view3d();
  // Thirteen bytes are the 5 of the header and two counts of 4, both zero.
  EXPECT_EQ(encoded_object(), (std::vector<uint8_t>{'K', 'O', 'B', 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  const ObjectFileCheck check = check_object_file(encoded_object().data(), 13);
  EXPECT_TRUE(check.ok);
  EXPECT_EQ(check.vertex_count, 0);
  EXPECT_EQ(check.polygon_count, 0);
}

TEST(ObjectCodec, ThreeVerticesAndOneTriangleRoundTrip) {
  reset_view3d();
  build_three_and_one();
  const std::vector<uint8_t> bytes = encoded_object();
  // 5 header bytes, 4 for the vertex count, 3 * 12 for the vertices, 4 for the polygon count and
  // 13 for the triangle make 62.
  ASSERT_EQ(bytes.size(), 62u);
  // x of vertex 0 is 1.0: bytes 9..12 little-endian.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 5, bytes.begin() + 13),
            (std::vector<uint8_t>{3, 0, 0, 0, 0, 0, 1, 0}));
  // The polygon count starts at 9 + 36 = 45; after it come the corners 2, 0, 1 and the colour
  // byte.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 45, bytes.end()),
            (std::vector<uint8_t>{1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 200}));

  // The vertices are copied out before the reset, so the loaded ones can be compared with them.
  const std::vector<Vertex> saved(vertices, vertices + 3);
  reset_view3d();
  // Stale values are planted after the reset, so loading must overwrite them. A load that replaced
  // just the low byte of the colour would leave 0x55C8 instead of 200.
  for (Vertex& v : vertices) v.state = vertex_current;
  polygons[0].color = 0x5500;
  ASSERT_TRUE(decode_object_file(bytes.data(), bytes.size()));
  ASSERT_EQ(vertex_count, 3);
  ASSERT_EQ(polygon_count, 1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(vertices[i].x, saved[i].x);
    EXPECT_EQ(vertices[i].y, saved[i].y);
    EXPECT_EQ(vertices[i].z, saved[i].z);
    EXPECT_EQ(vertices[i].state, vertex_normal);
  }
  EXPECT_EQ(polygons[0].a, 2);
  EXPECT_EQ(polygons[0].b, 0);
  EXPECT_EQ(polygons[0].c, 1);
  EXPECT_EQ(polygons[0].color, 200);  // the stored byte, upper bits clear
  EXPECT_EQ(encoded_object(), bytes);
}

TEST(ObjectCodec, SavesOnlyTheLowByteOfTheColour) {
  reset_view3d();
  build_three_and_one();
  polygons[0].color = 0x1FF;
  EXPECT_EQ(encoded_object().back(), 0xFF);
}

TEST(ObjectCodec, RefusedFilesNameTheProblemAndChangeNothing) {
  // The sound file is 75 bytes long: vertices from 9, the polygon count at 45, polygon 0 at 49 and
  // polygon 1 at 62. The helpers below copy it and spoil one place, so the problem reported can
  // come from that place alone.
  std::vector<uint8_t> good = make_file(3, {{0, 1, 2, 9}, {2, 1, 0, 10}});

  auto with_byte = [&](size_t at, uint8_t value) {
    std::vector<uint8_t> bytes = good;
    bytes[at] = value;
    return bytes;
  };
  auto with_int = [&](size_t at, int32_t value) {
    std::vector<uint8_t> bytes = good;
    std::vector<uint8_t> four;
    put32(four, value);
    std::memcpy(bytes.data() + at, four.data(), 4);
    return bytes;
  };
  auto cut = [&](size_t size) { return std::vector<uint8_t>(good.begin(), good.begin() + size); };
  // No records follow this count, yet the expected message is about the limit, so the limit must
  // be tested before the length.
  std::vector<uint8_t> too_many = header();
  put32(too_many, 1001);

  struct RefusedCase {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* problem;
  };
  const size_t polygon_count_at = 9 + 36;
  // Shortages are measured to the earliest possible end. Cut at 30, the file has 21 of 36 vertex
  // bytes, so 15 are missing, plus 4 for the polygon count: at least 19, as the number of polygons
  // is still unknown. Cut at 49, both polygons are missing, 2 * 13 = 26. Corner c of polygon 1
  // lies at 45 + 4 + 13 + 8 = 70.
  const RefusedCase cases[] = {
      {"lower-case magic", with_byte(0, 'k'),
       "not an object file: the header is not \"KOB\", version 2, reserved 0"},
      {"version 1", with_byte(3, 1),
       "not an object file: the header is not \"KOB\", version 2, reserved 0"},
      {"reserved byte set", with_byte(4, 1),
       "not an object file: the header is not \"KOB\", version 2, reserved 0"},
      {"empty file", {}, "file ends in the header, 5 bytes short"},
      {"header cut", cut(3), "file ends in the header, 2 bytes short"},
      {"vertex count cut", cut(7), "file ends in the vertex count, 2 bytes short"},
      {"negative vertex count", with_int(5, -1), "vertex count -1 is negative"},
      {"vertex count above the tables", too_many, "vertex count 1001 is above 1000"},
      {"vertex records cut", cut(30), "file ends in vertex 1 of 3, at least 19 bytes short"},
      {"polygon count cut", cut(polygon_count_at + 1),
       "file ends in the polygon count, 3 bytes short"},
      {"negative polygon count", with_int(polygon_count_at, -2), "polygon count -2 is negative"},
      {"polygon count above the tables", with_int(polygon_count_at, 1001),
       "polygon count 1001 is above 1000"},
      {"polygon records cut", cut(good.size() - 1), "file ends in polygon 1 of 2, 1 byte short"},
      {"polygon records missing", cut(polygon_count_at + 4),
       "file ends in polygon 0 of 2, 26 bytes short"},
      {"corner past the vertices", with_int(polygon_count_at + 4 + 13 + 8, 3),
       "polygon 1 corner c is 3, outside 0..2"},
      {"negative corner", with_int(polygon_count_at + 4, -1),
       "polygon 0 corner a is -1, outside 0..2"},
      {"corner without vertices", make_file(0, {{0, 0, 0, 1}}),
       "polygon 0 corner a is 0, but there are no vertices"},
  };

  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    reset_view3d();
    build_three_and_one();
    // The state of a vertex is not stored in the file, so comparing encoded bytes would miss a
    // change to it; it is marked here and checked separately at the end.
    vertices[1].state = vertex_corner;
    const std::vector<uint8_t> before = encoded_object();

    const ObjectFileCheck check = check_object_file(c.bytes.data(), c.bytes.size());
    EXPECT_FALSE(check.ok);
    EXPECT_STREQ(check.problem, c.problem);
    EXPECT_EQ(std::strchr(check.problem, '\n'), nullptr);

    // The whole file has to be checked before the first table entry is written: a bad corner in
    // polygon 1 comes after three sound vertices, which must not have replaced the old ones.
    EXPECT_FALSE(decode_object_file(c.bytes.data(), c.bytes.size()));
    EXPECT_EQ(encoded_object(), before);
    EXPECT_EQ(vertices[1].state, vertex_corner);
  }
}

TEST(ObjectCodec, TrailingBytesAndRepeatedCornersLoadButAreCounted) {
  std::vector<uint8_t> bytes =
      make_file(3, {{0, 1, 2, 9}, {1, 1, 2, 9}, {2, 0, 2, 9}, {0, 0, 0, 9}});
  bytes.insert(bytes.end(), {1, 2, 3});
  const ObjectFileCheck check = check_object_file(bytes.data(), bytes.size());
  EXPECT_TRUE(check.ok);
  EXPECT_EQ(check.trailing_bytes, 3u);
  // Polygons are counted, not equal pairs: the second, third and fourth repeat a corner, and 0, 0,
  // 0 counts once like the others.
  EXPECT_EQ(check.repeated_corners, 3);
  reset_view3d();
  ASSERT_TRUE(decode_object_file(bytes.data(), bytes.size()));
  EXPECT_EQ(polygon_count, 4);
  // The extra bytes are not kept with the object, so saving it again gives a file 3 bytes shorter.
  EXPECT_EQ(encoded_object().size(), bytes.size() - 3);
}

TEST(ObjectCodec, FullTablesFitTheLargestFile) {
  // The round brackets make 1000 copies of the one triangle. With 1000 vertices the file has 5 + 4
  // + 12000 + 4 + 13000 = 25013 bytes, and both counts stand exactly at their limit.
  std::vector<std::vector<int32_t>> triangles(1000, {0, 1, 2, 255});
  const std::vector<uint8_t> bytes = make_file(1000, triangles);
  ASSERT_EQ(bytes.size(), max_object_file_size);
  reset_view3d();
  ASSERT_TRUE(decode_object_file(bytes.data(), bytes.size()));
  EXPECT_EQ(vertex_count, 1000);
  // The largest coordinate, 1998 * 65536 = 130940928, still fits in 32 bits, so the last record
  // shows that the table was filled to its end.
  EXPECT_EQ(vertices[999].z, 2 * 999 * 65536);
  EXPECT_EQ(encoded_object(), bytes);
}

}  // namespace
