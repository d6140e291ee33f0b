// kobtool render and info, run as the program itself: the raw picture is
// the editor's canvas after one refresh in the same state, the PNG its
// stretched copy through the shipped palette, and every bad argument or
// file ends with one line and its own exit status.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "files/object_codec.h"
#include "gfx/canvas.h"
#include "kobtool_run.h"
#include "platform/platform.h"
#include "support/view3d_support.h"
#include "view3d/object_model.h"
#include "view3d/render.h"

namespace fs = std::filesystem;

namespace {

using namespace kobtool_test;

// A small object with fractions, both facings and a vertex behind the
// triangles, so that every mode has something to show.
void build_test_object() {
  add_model_vertex(-100, 0, 60);
  add_model_vertex(-100, 0, -60);
  add_model_vertex(90, 0, -60);
  add_model_vertex(90, 40, 70);
  add_model_vertex(0, -300, 0);
  // A quarter of a unit in 16.16 fixed point (0x4000 / 0x10000), so one corner lies off the whole
  // units.
  vertices[3].x += 0x4000;
  add_triangle(0, 1, 2, 40);
  add_triangle(0, 2, 3, 120);
  add_triangle(0, 3, 2, 200);  // the same corners the other way round
  add_triangle(1, 4, 2, 77);
}

TEST_F(KobtoolTest, RawIsTheCanvasViewWindowAfterOneRefresh) {
  reset_view3d();
  build_test_object();
  // The same bytes feed both sides: kobtool reads them from disk, and each case below decodes them
  // again in this process.
  const std::vector<uint8_t> file = encoded_object();
  ASSERT_TRUE(write_file_bytes(path("thing.kob"), file));

  // The arguments, then the editor state they must amount to. Angles run 0 to 1023 for a full
  // turn; the distance is 16.16 fixed point, so -800.5 x 65536 = -52461568; mode is 0 for dot, 1
  // for wire, 2 when none is given.
  struct RenderCase {
    std::string arguments;
    int32_t angles[3];
    int32_t distance;
    int32_t mode;
    int32_t dots;
  };
  // -350.00001 x 65536 is about -22937600.66, so the expected -22937601 shows that the fraction is
  // not simply cut off. An angle is reduced modulo 1024 even when it does not fit 32 bits:
  // 5000000000 leaves 512, and -2049 + 3 x 1024 leaves 1023.
  const RenderCase cases[] = {
      {"", {0, 0, 0}, -67108864, 2, 1},
      {"--angles 40,300,7 --distance -800.5 --mode wire --dots off", {40, 300, 7}, -52461568, 1, 0},
      {"--mode dot --dots off --angles=1023,0,512", {1023, 0, 512}, -67108864, 0, 0},
      {"--distance -350.00001 --angles 100,200,300", {100, 200, 300}, -22937601, 2, 1},
      // Angles wrap as the editor's do; the whole range of distances.
      {"--angles 1024,-1,-2049 --distance -24000", {0, 1023, 1023}, -1572864000, 2, 1},
      {"--angles 5000000000,-1025,2047 --distance -100 --mode wire",
       {512, 1023, 1023},
       -6553600,
       1,
       1},
  };
  for (const RenderCase& c : cases) {
    SCOPED_TRACE(c.arguments);
    const ToolRun result =
        run("render " + path("thing.kob") + " --out " + path("view.raw") + " " + c.arguments);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");

    // The view state is global and the previous case has changed it, so each expected picture
    // starts again from the reset state and the decoded file.
    reset_view3d();
    ASSERT_TRUE(decode_object_file(file.data(), file.size()));
    angle_x = c.angles[0];
    angle_y = c.angles[1];
    angle_z = c.angles[2];
    view_distance = c.distance;
    render_mode = c.mode;
    show_vertices = c.dots;
    refresh_view();
    const std::vector<uint8_t> raw = read_file_bytes(path("view.raw"));
    // 280 x 176 pixels, one palette index a byte, with no header.
    ASSERT_EQ(raw.size(), 49280u);
    EXPECT_EQ(raw, view_window_bytes(canvas));
    // Value 0 must occur in the window but not fill it, so two blank pictures cannot pass as
    // equal.
    EXPECT_GT(count_in_window(canvas, 0), 0);
    EXPECT_LT(count_in_window(canvas, 0), 280 * 176);
  }
}

TEST_F(KobtoolTest, PngIsTheViewWindowStretchedThroughTheShippedPalette) {
  reset_view3d();
  build_test_object();
  ASSERT_TRUE(write_file_bytes(path("thing.kob"), encoded_object()));
  const std::vector<uint8_t> palette = read_file_bytes(fs::path(KOB_DATA_DIR) / "kob20b.pal");
  // 256 colours of three components each.
  ASSERT_EQ(palette.size(), 768u);

  // The expected height is 1.2 x scale x 176 rounded to the nearest row: 211.2 gives 211, while
  // 633.6 gives 634. The width takes the scale alone.
  struct PngCase {
    std::string arguments;
    int scale;
    int height;
  };
  const PngCase cases[] = {
      {"", 4, 845},  // 1.2 x 4 x 176 = 844.8
      {"--scale 1 --format png", 1, 211},
      {"--scale=3", 3, 634},  // 633.6
  };
  // The small object, and a sample of many colours and shades.
  const std::string objects[] = {path("thing.kob"),
                                 (fs::path(KOB_SOURCE_DIR) / "samples" / "KNOT.KOB").string()};
  for (const std::string& object : objects) {
    SCOPED_TRACE(object);
    // The raw picture of the same object is the reference for each PNG below; the test above ties
    // it to the canvas.
    ASSERT_EQ(run("render " + object + " --out " + path("view.raw")).status, 0);
    const std::vector<uint8_t> raw = read_file_bytes(path("view.raw"));
    ASSERT_EQ(raw.size(), 49280u);
    for (const PngCase& c : cases) {
      SCOPED_TRACE(c.arguments);
      ASSERT_EQ(run("render " + object + " --out " + path("view.png") + " " + c.arguments).status,
                0);
      // libpng's simplified reader needs the structure zeroed and its version set before the read
      // begins.
      png_image image{};
      image.version = PNG_IMAGE_VERSION;
      ASSERT_TRUE(png_image_begin_read_from_file(&image, path("view.png").c_str()));
      // Until it is overwritten below, format describes the file itself, so the palette checks
      // have to come first.
      EXPECT_EQ(image.format, PNG_FORMAT_RGB_COLORMAP);  // paletted: a byte a pixel
      EXPECT_EQ(image.colormap_entries, 256u);
      ASSERT_EQ(image.width, static_cast<uint32_t>(280 * c.scale));
      ASSERT_EQ(image.height, static_cast<uint32_t>(c.height));
      // Asking for RGB makes libpng look the palette up itself. It must be set before the buffer
      // is sized, as PNG_IMAGE_SIZE counts three bytes a pixel from it.
      image.format = PNG_FORMAT_RGB;
      std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
      ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));

      // Mismatched components are counted, not reported one by one: at scale 4 there are 1120 x
      // 845 x 3 of them to compare.
      int wrong = 0;
      // The centre y + 0.5 times 176 / height, doubled to stay in integers. At height 211, rows 2
      // and 3 give 880 / 422 and 1232 / 422, both source row 2, and the last row, 210, gives 175.
      for (int y = 0; y < c.height; ++y) {
        // The source row whose band of output rows this one's centre falls in.
        const int source_row = (2 * y + 1) * 176 / (2 * c.height);
        for (int x = 0; x < 280 * c.scale; ++x) {
          const uint8_t index = raw[source_row * 280 + x / c.scale];
          const uint8_t* pixel = &rgb[(static_cast<size_t>(y) * 280 * c.scale + x) * 3];
          for (int k = 0; k < 3; ++k) wrong += pixel[k] != dac_to_8bit(palette[3 * index + k]);
        }
      }
      EXPECT_EQ(wrong, 0);
    }
  }
}

TEST_F(KobtoolTest, BadArgumentsExit2AndBadFilesExit1WithOneLine) {
  reset_view3d();
  build_test_object();
  ASSERT_TRUE(write_file_bytes(path("thing.kob"), encoded_object()));
  // The empty object that the info test loads, but with 1 in place of 2 as its fourth byte.
  ASSERT_TRUE(write_file_bytes(path("wrong.kob"), {'K', 'O', 'B', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  const std::string object = path("thing.kob");
  const std::string out = " --out " + path("view.raw");

  struct BadCase {
    std::string arguments;
    int status;
  };
  // The distances just outside the range, -99.99 and -24000.01, pair with -100 and -24000, which
  // the raw test accepts. Status 1 also covers an output folder that does not exist.
  const BadCase cases[] = {
      {object + out + " --angles 1.5,0,0", 2},
      {object + out + " --angles 99999999999999999999,0,0", 2},
      {object + out + " --distance 0", 2},
      {object + out + " --distance 1024", 2},
      {object + out + " --distance -99.99", 2},
      {object + out + " --distance -24000.01", 2},
      {object + " --out " + path("view.jpg"), 2},
      {object + " --out " + path("view"), 2},
      {object + out + " --angles 1,2", 2},
      {object + out + " --angles 1,2,3,4", 2},
      {object + out + " --angles 1,,3", 2},
      {object + out + " --distance 32767.5", 2},
      {object + out + " --distance -40000", 2},
      {object + out + " --distance far", 2},
      {object + out + " --distance nan", 2},
      {object + out + " --mode solid", 2},
      {object + out + " --dots maybe", 2},
      {object + out + " --scale 0", 2},
      {object + out + " --format jpg", 2},
      {object + out + " --zoom 2", 2},
      {object + out + " --mode", 2},
      {object, 2},
      {out, 2},
      {object + " " + object + out, 2},
      {path("missing.kob") + out, 1},
      {path("wrong.kob") + out, 1},
      {object + " --out " + path("no/such/folder/view.raw"), 1},
      {"info", 2},
      {"info " + object + " --verbose", 2},
      {"info " + path("missing.kob"), 1},
      {"info " + path("wrong.kob"), 1},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.arguments);
    // Entries that begin with "info" are whole command lines; the others are what follows
    // "render".
    const bool info = c.arguments.rfind("info", 0) == 0;
    const ToolRun result = run(info ? c.arguments : "render " + c.arguments);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out, "");
    // Must stop here when empty: size() - 1 would wrap round to npos, which is also what find
    // returns, and the next check would pass.
    ASSERT_FALSE(result.err.empty());
    // The first newline is the last character, so there is exactly one line.
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
  }
  for (const char* name : {"view.raw", "view.jpg", "view"}) EXPECT_FALSE(fs::exists(path(name)));

  for (const char* verb : {"render", "info"}) {
    const ToolRun help = run(std::string(verb) + " --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind(std::string("usage: kobtool ") + verb, 0), 0u);
  }
}

TEST_F(KobtoolTest, InfoInTheUsersCoordinates) {
  std::vector<uint8_t> bytes = {'K', 'O', 'B', 2, 0};
  // Little-endian, lowest byte first: 98304 is 0x00018000 and becomes 00 80 01 00. The cast to
  // unsigned makes the shift well defined for negative values.
  auto put32 = [&](int32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
      bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> shift));
    }
  };
  put32(3);
  for (const int32_t value : {98304, -131072, 196608,  // 1.5, -2, 3
                              -262144, 16384, 0,       // -4, 0.25, 0
                              1, 655360, -6554}) {     // a hair, 10, -0.100006
    put32(value);
  }
  put32(2);
  // A polygon record is 13 bytes: three 32-bit corners, then a colour byte.
  for (const int32_t corner : {0, 1, 2}) put32(corner);
  bytes.push_back(5);
  // Corner 0 twice, for the repeated corner warning.
  for (const int32_t corner : {0, 0, 1}) put32(corner);
  bytes.push_back(6);
  bytes.push_back(0xEE);
  bytes.push_back(0xFF);
  ASSERT_TRUE(write_file_bytes(path("odd.kob"), bytes));

  const ToolRun odd = run("info " + path("odd.kob"));
  EXPECT_EQ(odd.status, 0);
  EXPECT_EQ(odd.err, "");
  // The user's X is the file's first value negated, Y its third and Z its second: first values 1.5
  // and -4 give X from -1.5 to 4. The radius is the farthest vertex's distance from the origin,
  // here the third's: the root of 10 x 10 + 0.100006 x 0.100006, about 10.0005.
  EXPECT_EQ(odd.out,
            "vertices: 3\n"
            "polygons: 2\n"
            "X: -1.5 .. 4\n"
            "Y: -0.1 .. 3\n"
            "Z: -2 .. 10\n"
            "radius: 10.0005\n"
            "warning: 2 bytes after the last record (ignored)\n"
            "warning: 1 polygon repeats a corner\n");

  // Five header bytes and two zero counts; with no vertices there are no ranges to print.
  ASSERT_TRUE(write_file_bytes(path("empty.kob"), {'K', 'O', 'B', 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  const ToolRun empty = run("info " + path("empty.kob"));
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.out, "vertices: 0\npolygons: 0\nX: none\nY: none\nZ: none\nradius: 0\n");

  // One byte of the last 13-byte record stays, hence 12 bytes short. The message counts polygons
  // from 0, so the second is polygon 1.
  bytes.resize(bytes.size() - 2 -
               12);  // the bytes after the end, and all but one of the last record's
  ASSERT_TRUE(write_file_bytes(path("short.kob"), bytes));
  const ToolRun cut = run("info " + path("short.kob"));
  EXPECT_EQ(cut.status, 1);
  EXPECT_EQ(cut.out, "");
  EXPECT_EQ(cut.err, "kobtool info: " + path("short.kob") +
                         ": file ends in polygon 1 of 2, 12 bytes short\n");
}

}  // namespace
