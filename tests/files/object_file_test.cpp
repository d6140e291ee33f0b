// Saving and loading through file_name: the exact bytes, the round trip,
// files refused whole, and failures that must not cost the user a file.
#include "files/object_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "gfx/canvas.h"
#include "platform/platform.h"
#include "support/app_support.h"
#include "support/files_support.h"
#include "ui/editor_state.h"
#include "ui/status_line.h"
#include "view3d/object_model.h"

namespace {

using namespace files_test;

using ObjectFileTest = FilesTest;

// Three vertices that reach the extremes of the 16.16 range, and one
// triangle whose colour needs all eight bits.
const std::vector<VertexRecord> sample_vertices = {
    {0x00010000, -0x00028000, 0x12345678},
    {-0x00010000, 0, 0x000A0000},
    {1, 0x7FFFFFFF, INT32_MIN},
};
const std::vector<PolygonRecord> sample_polygons = {{1, 0, 2, 200}};

const Bytes sample_file = {
    'K',  'O',  'B',  2,    0,                                                    // header
    3,    0,    0,    0,                                                          // vertex count
    0x00, 0x00, 0x01, 0x00, 0x00, 0x80, 0xFD, 0xFF, 0x78, 0x56, 0x34, 0x12,       // vertex 0
    0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0A, 0x00,       // vertex 1
    0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x00, 0x00, 0x80,       // vertex 2
    1,    0,    0,    0,                                                          // polygon count
    1,    0,    0,    0,    0,    0,    0,    0,    2,    0,    0,    0,    200,  // polygon 0
};

// A different object to be left alone by a refused load, with picked and
// highlighted states that a load would reset.
void set_other_object() {
  set_object({{5, 6, 7}, {8, 9, 10}}, {});
  vertices[0].state = vertex_current;
  vertices[1].state = vertex_corner;
}

void expect_other_object() {
  ASSERT_EQ(vertex_count, 2);
  EXPECT_EQ(polygon_count, 0);
  EXPECT_EQ(vertices[0].x, 5);
  EXPECT_EQ(vertices[1].z, 10);
  EXPECT_EQ(vertices[0].state, vertex_current);
  EXPECT_EQ(vertices[1].state, vertex_corner);
}

TEST_F(ObjectFileTest, SaveWritesTheExactBytesAndClearsModified) {
  struct Case {
    const char* what;
    std::vector<VertexRecord> vertices;
    std::vector<PolygonRecord> polygons;
    Bytes expected;
  };
  const Case cases[] = {
      {"empty object", {}, {}, {'K', 'O', 'B', 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"three vertices and a triangle", sample_vertices, sample_polygons, sample_file},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An older, longer file of the same name is replaced entirely.
    write_bytes("OBJECT.KOB", Bytes(500, 0xEE));
    set_object(c.vertices, c.polygons);
    modified = 1;
    save_object();
    EXPECT_EQ(read_bytes("OBJECT.KOB"), c.expected);
    EXPECT_EQ(modified, 0);
    EXPECT_EQ(folder_entries(), std::vector<std::string>{"OBJECT.KOB"})
        << "no temporary file is left";
  }
}

// Save replaces the file's bytes and nothing else about it: a private
// file stays private, and a link to an object kept elsewhere stays a link
// whose target gets the new bytes.
TEST_F(ObjectFileTest, SaveKeepsTheFilesModeAndSavesThroughALink) {
  std::filesystem::create_directory("store");
  write_bytes("store/REAL.KOB", Bytes(500, 0xEE));
  std::filesystem::permissions(
      "store/REAL.KOB", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  std::filesystem::create_symlink("store/REAL.KOB", "OBJECT.KOB");
  set_object(sample_vertices, sample_polygons);
  modified = 1;
  save_object();
  EXPECT_EQ(modified, 0);
  EXPECT_TRUE(std::filesystem::is_symlink("OBJECT.KOB"));
  EXPECT_EQ(read_bytes("store/REAL.KOB"), sample_file);
  EXPECT_EQ(std::filesystem::status("store/REAL.KOB").permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(folder_entries(), (std::vector<std::string>{"OBJECT.KOB", "store"}));
}

TEST_F(ObjectFileTest, LoadGivesBackWhatWasSaved) {
  set_object(sample_vertices, sample_polygons);
  save_object();

  set_other_object();
  vertices[2].state = vertex_placed;  // beyond the other object's count
  modified = 1;
  load_object();

  ASSERT_EQ(vertex_count, 3);
  ASSERT_EQ(polygon_count, 1);
  for (int i = 0; i < 3; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(vertices[i].x, sample_vertices[i].x);
    EXPECT_EQ(vertices[i].y, sample_vertices[i].y);
    EXPECT_EQ(vertices[i].z, sample_vertices[i].z);
    EXPECT_EQ(vertices[i].state, vertex_normal);
  }
  EXPECT_EQ(polygons[0].a, 1);
  EXPECT_EQ(polygons[0].b, 0);
  EXPECT_EQ(polygons[0].c, 2);
  EXPECT_EQ(polygons[0].color, 200);
  EXPECT_EQ(modified, 0);
}

TEST_F(ObjectFileTest, BytesAfterTheLastRecordAreIgnored) {
  for (const size_t extra : {size_t{1}, size_t{40000}}) {
    SCOPED_TRACE(extra);
    Bytes bytes = sample_file;
    bytes.insert(bytes.end(), extra, 0x55);
    write_bytes("OBJECT.KOB", bytes);
    set_other_object();
    modified = 1;
    load_object();
    EXPECT_EQ(vertex_count, 3);
    EXPECT_EQ(polygon_count, 1);
    EXPECT_EQ(vertices[2].z, INT32_MIN);
    EXPECT_EQ(modified, 0);
  }
}

Bytes with_int32_at(Bytes bytes, size_t at, int32_t value) {
  for (int k = 0; k < 4; k++)
    bytes[at + k] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * k));
  return bytes;
}

TEST_F(ObjectFileTest, AnUnsoundFileIsRefusedWholeWithWrongFileFormat) {
  const size_t vertex_count_at = 5;
  const size_t polygon_count_at = 9 + 12 * 3;
  const size_t corner_a_at = polygon_count_at + 4;
  const size_t corner_c_at = corner_a_at + 8;
  Bytes lower_case = sample_file;
  lower_case[0] = 'k', lower_case[1] = 'o', lower_case[2] = 'b';
  Bytes version_1 = sample_file;
  version_1[3] = 1;
  Bytes reserved = sample_file;
  reserved[4] = 1;
  Bytes cut_short = sample_file;
  cut_short.pop_back();
  const std::vector<VertexRecord> too_many_vertices(1001, VertexRecord{0, 0, 0});
  const std::vector<PolygonRecord> too_many_polygons(1001, PolygonRecord{0, 1, 2, 16});

  struct Case {
    const char* what;
    Bytes bytes;
  };
  const Case cases[] = {
      {"version 1", version_1},
      {"nonzero reserved byte", reserved},
      {"magic in lower case", lower_case},
      {"negative vertex count", with_int32_at(sample_file, vertex_count_at, -1)},
      {"1001 vertices", object_file(too_many_vertices, {})},
      {"negative polygon count", with_int32_at(sample_file, polygon_count_at, -3)},
      {"1001 polygons", object_file(sample_vertices, too_many_polygons)},
      {"corner equal to the vertex count", with_int32_at(sample_file, corner_c_at, 3)},
      {"negative corner", with_int32_at(sample_file, corner_a_at, -1)},
      {"cut short by one byte", cut_short},
      {"empty file", {}},
  };
  // A longer text already in the status line: the message is written over
  // it without clearing, so its tail stays visible.
  const char* previous = "filename=SOMELONGER.KOB";
  const size_t message_length = std::strlen("Wrong file format");

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_bytes("OBJECT.KOB", c.bytes);
    set_other_object();
    modified = 1;
    show_status(300, 197, previous);
    load_object();

    expect_other_object();
    EXPECT_EQ(modified, 1);
    EXPECT_TRUE(text_at(display_memory, 2, 190, "Wrong file format", 0, 7));
    EXPECT_TRUE(text_at(display_memory, 2 + 8 * static_cast<int32_t>(message_length), 190,
                        previous + message_length, 0, 7));
  }
}

// The four lines of the box in colour 12 on its grey face, within a raised
// frame, and nothing drawn outside it.
void expect_error_box() {
  EXPECT_TRUE(text_at(display_memory, 18, 84, "Error: could not", 12, 7));
  EXPECT_TRUE(text_at(display_memory, 18, 92, "open file.", 12, 7));
  EXPECT_TRUE(text_at(display_memory, 18, 100, "Press mouse button", 12, 7));
  EXPECT_TRUE(text_at(display_memory, 18, 108, "to continue.", 12, 7));
  struct Pixel {
    int x, y, color;
  };
  constexpr Pixel pixels[] = {
      {16, 82, 15}, {162, 82, 15}, {163, 82, 8}, {16, 117, 15}, {17, 117, 8}, {163, 117, 8},
      {17, 83, 7},  {162, 116, 7}, {15, 82, 0},  {164, 117, 0}, {16, 81, 0},  {163, 118, 0},
  };
  for (const Pixel& p : pixels)
    EXPECT_EQ(display_memory[p.y * screen_width + p.x], p.color) << p.x << "," << p.y;
}

TEST_F(ObjectFileTest, AFileThatCannotBeOpenedShowsTheErrorBoxUntilAClick) {
  set_other_object();
  modified = 1;

  EXPECT_FALSE(run_until_done([] { load_object(); })) << "the box waits for a click";

  fill_screen(0);
  input_from_now();
  input_click(250, 150);
  EXPECT_TRUE(run_until_done([] { load_object(); }));
  expect_error_box();
  expect_other_object();
  EXPECT_EQ(modified, 1);
  EXPECT_STREQ(file_name, "OBJECT.KOB");
}

// Saves that fail at each step: the file cannot be created, a write fails
// part-way, the rename cannot replace the target. The user's previous file
// must survive unchanged, modified stays set and no temporary file stays.
TEST_F(ObjectFileTest, AFailedSaveKeepsThePreviousFileAndModified) {
  enum class Block { missing_folder, write_limit, target_is_folder };
  struct Case {
    const char* what;
    Block block;
    const char* name;
  };
  const Case cases[] = {
      {"the folder does not exist", Block::missing_folder, "NO/X.KOB"},
      {"a write fails part-way", Block::write_limit, "OBJECT.KOB"},
      {"the target is a folder", Block::target_is_folder, "OBJECT.KOB"},
  };
  const Bytes previous = object_file({{1, 2, 3}}, {});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all("OBJECT.KOB");
    if (c.block == Block::target_is_folder) std::filesystem::create_directory("OBJECT.KOB");
    if (c.block == Block::write_limit) write_bytes("OBJECT.KOB", previous);
    const std::vector<std::string> entries_before = folder_entries();

    std::strcpy(file_name, c.name);
    set_object(sample_vertices, sample_polygons);
    modified = 1;
    fill_screen(0);
    input_from_now();
    input_click(250, 150);

    if (c.block == Block::write_limit) limit_file_size(20);
    const bool done = run_until_done([] { save_object(); });
    lift_file_size_limit();

    EXPECT_TRUE(done);
    expect_error_box();
    EXPECT_EQ(modified, 1);
    EXPECT_EQ(folder_entries(), entries_before);
    if (c.block == Block::write_limit) {
      EXPECT_EQ(read_bytes("OBJECT.KOB"), previous);
    }
    if (c.block == Block::target_is_folder) {
      EXPECT_TRUE(std::filesystem::is_directory("OBJECT.KOB"));
    }
  }
}

}  // namespace
