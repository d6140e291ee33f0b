// kobtool render's moving and square pictures: every frame of a turntable
// GIF is the view window of one refresh at its angle in the shipped
// palette, the frames keep the asked pace, and a thumbnail is the object
// fitted into a square of the asked size.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/object_codec.h"
#include "gfx/canvas.h"
#include "platform/platform.h"
#include "support/scratch_files.h"
#include "support/view3d_support.h"
#include "view3d/object_model.h"
#include "view3d/render.h"

namespace fs = std::filesystem;

namespace {

const fs::path tool = fs::path(KOB_DATA_DIR) / "kobtool";

std::vector<uint8_t> read_bytes(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// kobtool's exit status, its words on standard error dropped.
int run_tool(const std::string &arguments) {
  const int raw = std::system((tool.string() + " " + arguments + " 2>/dev/null").c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The frames of a GIF as a viewer shows them: each image drawn over the
// picture the frame before left, its pixels 8-bit r, g, b through the
// file's colour table.
struct Animation {
  std::vector<std::vector<uint8_t>> frames;
  std::vector<int> delays_cs;
  std::vector<uint8_t> palette;           // 8-bit r, g, b
  int frames_seen_through = 0;            // frames that leave an index transparent
  bool each_keeps_the_one_before = true;  // no frame asks for disposal
};

Animation read_animation(const fs::path &path) {
  Animation animation;
  int error = 0;
  GifFileType *gif = DGifOpenFileName(path.c_str(), &error);
  if (gif == nullptr || DGifSlurp(gif) != GIF_OK) return animation;
  for (int i = 0; gif->SColorMap != nullptr && i < gif->SColorMap->ColorCount; ++i) {
    const GifColorType &c = gif->SColorMap->Colors[i];
    animation.palette.insert(animation.palette.end(), {c.Red, c.Green, c.Blue});
  }
  std::vector<uint8_t> picture(static_cast<size_t>(gif->SWidth) * gif->SHeight, 0);
  for (int f = 0; f < gif->ImageCount; ++f) {
    const SavedImage &image = gif->SavedImages[f];
    const GifImageDesc &area = image.ImageDesc;
    GraphicsControlBlock control{};
    DGifSavedExtensionToGCB(gif, f, &control);
    animation.frames_seen_through += control.TransparentColor != NO_TRANSPARENT_COLOR;
    animation.each_keeps_the_one_before &=
        control.DisposalMode == DISPOSE_DO_NOT || control.DisposalMode == DISPOSAL_UNSPECIFIED;
    for (int y = 0; y < area.Height; ++y) {
      for (int x = 0; x < area.Width; ++x) {
        const int index = image.RasterBits[y * area.Width + x];
        if (index == control.TransparentColor) continue;  // the frame before shows through
        picture[(area.Top + y) * gif->SWidth + area.Left + x] = static_cast<uint8_t>(index);
      }
    }
    std::vector<uint8_t> rgb;
    for (const uint8_t index : picture) {
      const size_t at = 3u * index;
      if (at + 3 > animation.palette.size()) return {};  // not in the table: no picture
      rgb.insert(rgb.end(), animation.palette.begin() + at, animation.palette.begin() + at + 3);
    }
    animation.frames.push_back(rgb);
    animation.delays_cs.push_back(control.DelayTime);
  }
  DGifCloseFile(gif, &error);
  return animation;
}

class RenderPicturesTest : public testing::Test {
 protected:
  void SetUp() override {
    folder = make_temp_folder("kob-render-pictures-");
    reset_view3d();
    // Two triangles facing the viewer and one facing away, off the axes so
    // that every turn changes the picture.
    add_model_vertex(-120, 10, 80);
    add_model_vertex(-90, -40, -70);
    add_model_vertex(110, 30, -60);
    add_model_vertex(60, 90, 120);
    add_triangle(0, 1, 2, 40);
    add_triangle(0, 2, 3, 130);
    add_triangle(1, 3, 2, 200);
    object = (folder / "thing.kob").string();
    ASSERT_TRUE(write_file_bytes(object, encoded_object()));
  }
  void TearDown() override { remove_folder(folder); }

  fs::path folder;
  std::string object;
};

TEST_F(RenderPicturesTest, TurntableFramesAreTheViewWindowAtEachAngle) {
  const std::vector<uint8_t> shipped = read_bytes(fs::path(KOB_DATA_DIR) / "kob20b.pal");
  ASSERT_EQ(shipped.size(), 768u);
  const std::string sample = (fs::path(KOB_SOURCE_DIR) / "samples" / "KING.KOB").string();
  struct TurntableCase {
    std::string object;  // empty: the three triangles
    std::string arguments;
    int frames;
    int axis;
    int32_t start[3];
    int32_t mode;
    bool sees_through;     // big enough that some frame leaves unchanged pixels transparent
    size_t table_at_most;  // colours in the file's table: only what the frames show
  };
  const TurntableCase cases[] = {
      {"", "--turntable 4", 4, 1, {0, 0, 0}, 2, false, 16},
      {"",
       "--turntable 3 --axis x --angles 10,20,30 --mode wire",
       3,
       0,
       {10, 20, 30},
       1,
       false,
       16},
      {"", "--turntable=5 --axis z --angles 0,0,1000", 5, 2, {0, 0, 1000}, 2, false, 16},
      {sample, "--turntable 64", 64, 1, {0, 0, 0}, 2, true, 32},
  };
  for (const TurntableCase &c : cases) {
    SCOPED_TRACE(c.object + " " + c.arguments);
    const std::string input = c.object.empty() ? object : c.object;
    const std::vector<uint8_t> file = read_bytes(input);
    const fs::path out = folder / "spin.gif";
    ASSERT_EQ(run_tool("render " + input + " --out " + out.string() + " " + c.arguments), 0);
    const Animation animation = read_animation(out);
    ASSERT_EQ(animation.frames.size(), static_cast<size_t>(c.frames));
    EXPECT_TRUE(animation.each_keeps_the_one_before);
    if (c.sees_through) {
      EXPECT_GT(animation.frames_seen_through, 0);
    }
    EXPECT_LE(animation.palette.size(), 3 * c.table_at_most);
    for (int f = 0; f < c.frames; ++f) {
      reset_view3d();
      ASSERT_TRUE(decode_object_file(file.data(), file.size()));
      int32_t angles[3] = {c.start[0], c.start[1], c.start[2]};
      angles[c.axis] = (angles[c.axis] + f * 1024 / c.frames) % 1024;
      angle_x = angles[0];
      angle_y = angles[1];
      angle_z = angles[2];
      render_mode = c.mode;
      refresh_view();
      std::vector<uint8_t> expected;
      for (const uint8_t index : view_window_bytes(canvas)) {
        for (int k = 0; k < 3; ++k) expected.push_back(dac_to_8bit(shipped[3 * index + k]));
      }
      EXPECT_EQ(animation.frames[f], expected) << "frame " << f;
    }
  }
}

TEST_F(RenderPicturesTest, FrameDelaysKeepThePaceInWholeHundredths) {
  struct PaceCase {
    int fps;
    int frames;
    int total_cs;
  };
  const PaceCase cases[] = {{35, 35, 100}, {35, 7, 20}, {50, 10, 20}, {1, 2, 200}, {30, 3, 10}};
  for (const PaceCase &c : cases) {
    SCOPED_TRACE("fps " + std::to_string(c.fps));
    const fs::path out = folder / "pace.gif";
    ASSERT_EQ(run_tool("render " + object + " --out " + out.string() + " --turntable " +
                       std::to_string(c.frames) + " --fps " + std::to_string(c.fps)),
              0);
    const Animation animation = read_animation(out);
    ASSERT_EQ(animation.delays_cs.size(), static_cast<size_t>(c.frames));
    int total = 0;
    for (const int delay : animation.delays_cs) {
      EXPECT_GE(delay, 100 / c.fps);
      EXPECT_LE(delay, (100 + c.fps - 1) / c.fps);
      total += delay;
    }
    EXPECT_EQ(total, c.total_cs);
  }
}

TEST_F(RenderPicturesTest, ThumbnailFitsTheObjectIntoTheSquare) {
  for (const int size : {16, 128, 256, 1000}) {
    SCOPED_TRACE(size);
    const fs::path out = folder / "thumb.png";
    ASSERT_EQ(run_tool("render " + object + " --out " + out.string() + " --thumbnail " +
                       std::to_string(size) + " --angles 5,6,7 --distance -20000"),
              0);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, out.c_str()));
    EXPECT_EQ(image.format, PNG_FORMAT_RGB_COLORMAP);  // paletted: a byte a pixel
    EXPECT_EQ(image.colormap_entries, 256u);
    ASSERT_EQ(image.width, static_cast<uint32_t>(size));
    ASSERT_EQ(image.height, static_cast<uint32_t>(size));
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    // The object's pixels keep off the edges (which stay the editor's
    // black) and reach across at least a third of the square.
    int left = size, right = -1, top = size, bottom = -1;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const uint8_t *pixel = &rgb[(static_cast<size_t>(y) * size + x) * 3];
        if (pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 0) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    EXPECT_GT(left, 0);
    EXPECT_GT(top, 0);
    EXPECT_LT(right, size - 1);
    EXPECT_LT(bottom, size - 1);
    EXPECT_GE(std::max(right - left, bottom - top) + 1, size / 3);
  }
}

TEST_F(RenderPicturesTest, PictureOptionsThatDoNotFitExit2) {
  const std::string gif = " --out " + (folder / "spin.gif").string();
  const std::string png = " --out " + (folder / "view.png").string();
  const std::string raw = " --out " + (folder / "view.raw").string();
  const std::string cases[] = {
      gif,                     // a GIF is a turntable
      png + " --turntable 8",  // and a turntable a GIF
      gif + " --turntable 0",
      gif + " --turntable 10001",
      gif + " --turntable 8 --fps 0",
      gif + " --turntable 8 --fps 51",
      gif + " --turntable 8 --axis w",
      png + " --fps 20",
      png + " --axis x",
      png + " --thumbnail 0",
      png + " --thumbnail 1025",
      raw + " --thumbnail 64",
      gif + " --turntable 8 --thumbnail 64",
  };
  for (const std::string &arguments : cases) {
    SCOPED_TRACE(arguments);
    EXPECT_EQ(run_tool("render " + object + arguments), 2);
  }
  for (const char *name : {"spin.gif", "view.png", "view.raw"}) {
    EXPECT_FALSE(fs::exists(folder / name)) << name;
  }
}

}  // namespace
