// Helpers for the tools suites.
#include "support/tools_support.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "gfx/canvas.h"
#include "gfx/text.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "support/app_support.h"
#include "support/scratch_files.h"
#include "support/view3d_support.h"
#include "view3d/object_model.h"
#include "view3d/transform.h"

namespace tools_test {

// Turns what the editor drew, stored or sounded into values a test can compare, and feeds it
// vertices, clicks and screenshot requests. Text is read by matching 8-column cells against the
// captured font, so reset_tools must run before text_at or status_text. Pictures share one
// temporary folder, made on first use and removed at process exit: picture_at schedules a shot and
// returns its path, and read_picture loads it after the run.
void reset_tools() {
  reset_editor();
  set_video_mode(0x13);
  capture_font();
  std::memset(display_memory, 0, sizeof display_memory);
  std::memset(canvas, 0, sizeof canvas);
}

static bool cell_matches(const uint8_t* image, int32_t x, int32_t y, const uint8_t* glyph, int fg,
                         int bg, int rows) {
  for (int32_t j = 0; j < rows; ++j) {
    for (int32_t i = 0; i < 8; ++i) {
      const uint8_t expected = static_cast<uint8_t>(glyph[j * 8 + i] ? fg : bg);
      if (image[(y + j) * screen_width + x + i] != expected) return false;
    }
  }
  return true;
}

std::string text_at(const uint8_t* image, int32_t x, int32_t y, int cells, int fg, int bg,
                    int rows) {
  std::string text;
  for (int k = 0; k < cells; ++k) {
    char found = '?';
    // Codes are tried upwards from the space and the first match wins, so glyphs that agree in the
    // compared rows read as the lower code.
    for (int code = 32; code < 127; ++code) {
      if (cell_matches(image, x + 8 * k, y, font_glyphs + code * glyph_size, fg, bg, rows)) {
        found = static_cast<char>(code);
        break;
      }
    }
    text += found;
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string status_text(int32_t fill_right, int32_t fill_bottom) {
  // Columns 2..fill_right are fill_right - 1 wide, and the division drops a partial cell: 279
  // gives 278 / 8 = 34 cells. A fill_bottom of 197 compares 8 rows.
  return text_at(display_memory, 2, 190, static_cast<int>((fill_right - 1) / 8), 0, 7,
                 static_cast<int>(fill_bottom - 190 + 1));
}

bool area_is(const uint8_t* image, int32_t left, int32_t top, int32_t right, int32_t bottom,
             int color) {
  for (int32_t y = top; y <= bottom; ++y) {
    for (int32_t x = left; x <= right; ++x) {
      if (image[y * screen_width + x] != color) return false;
    }
  }
  return true;
}

// The corners lie 17 columns and 15 rows apart; a pressed button swaps the 15 and 8 of its left
// and right corners.
static bool corners_are(const uint8_t* image, int32_t x, int32_t y, int top_left, int top_right,
                        int bottom_left, int bottom_right) {
  return image[y * screen_width + x] == top_left && image[y * screen_width + x + 17] == top_right &&
         image[(y + 15) * screen_width + x] == bottom_left &&
         image[(y + 15) * screen_width + x + 17] == bottom_right;
}

bool button_released(const uint8_t* image, ToolButton button) {
  const Point corner = tool_button_corner(button);
  return corners_are(image, corner.x, corner.y, 15, 8, 15, 8);
}

bool button_pressed(const uint8_t* image, ToolButton button) {
  const Point corner = tool_button_corner(button);
  return corners_are(image, corner.x, corner.y, 8, 15, 8, 15);
}

int add_projected_vertex(int32_t x, int32_t y, int32_t z) {
  const int v = add_model_vertex(x, y, z);
  transform_vertices();
  return v;
}

void add_front_corners() {
  // At the front view 40 units of x move 10 columns to the left and -50 units of z move 10 rows
  // down, so this vertex lands at (140 - 10, 100 + 10).
  add_projected_vertex(40, 0, -50);
  add_projected_vertex(-40, 0, -50);
  add_projected_vertex(0, 0, 50);
  add_projected_vertex(0, 0, 0);
}

Corners corners_of(int p) {
  return {polygons[p].a, polygons[p].b, polygons[p].c, polygons[p].color};
}

std::ostream& operator<<(std::ostream& out, const Corners& corners) {
  return out << "(" << corners.a << ", " << corners.b << ", " << corners.c << ") colour "
             << corners.color;
}

void input_right_click(int x, int y) {
  input_pointer_to(x, y);
  input_buttons(2);
  input_wait_frames(6);
  input_buttons(0);
  input_wait_frames(6);
}

static std::string& picture_folder_name() {
  static std::string folder;
  return folder;
}

static void remove_picture_folder() { remove_folder(picture_folder_name()); }

static std::string picture_folder() {
  std::string& folder = picture_folder_name();
  if (folder.empty()) {
    folder = make_temp_folder();
    // Registered after the static string was constructed, so at exit the handler runs before the
    // string is destroyed and can still read the name.
    std::atexit(remove_picture_folder);
  }
  return folder;
}

std::string picture_at(int64_t at_ns) {
  static int taken = 0;
  const std::string path = picture_folder() + "/picture" + std::to_string(taken++) + ".raw";
  std::remove(path.c_str());
  headless_schedule_screenshot(at_ns, path);
  return path;
}

std::vector<uint8_t> read_picture(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  // A missing or short file gives an empty result; bytes beyond the pixels are cut off.
  if (bytes.size() < static_cast<size_t>(display_size)) return {};
  bytes.resize(display_size);
  return bytes;
}

std::vector<ToneSpan> tone_spans() {
  std::vector<ToneSpan> spans;
  for (const HeadlessTone& tone : headless_tones()) {
    // A negative end_ns gives length -1; otherwise fractions of a millisecond are dropped, so
    // 54,900,000 ns reads as 54.
    spans.push_back({tone.hz, tone.end_ns < 0 ? -1 : (tone.end_ns - tone.start_ns) / 1'000'000});
  }
  return spans;
}

}  // namespace tools_test
