// 3D-core test helpers.
#include "support/view3d_support.h"

#include <cstdio>

#include "files/object_codec.h"
#include "gfx/canvas.h"
#include "platform/headless/headless.h"
#include "view3d/object_model.h"
#include "view3d/trig.h"

namespace {

// Fills the vertex and polygon tables directly and measures what drawing left in the view window,
// columns 0..279 of rows 12..187. reset_view3d comes first, since the add functions append at the
// current counts and return the old count as the index. The probes share these bounds, with the
// end row and width exclusive.
constexpr int32_t window_first_row = 12;
constexpr int32_t window_end_row = 188;
constexpr int32_t window_width = 280;

bool in_window(int32_t x, int32_t y) {
  return x < window_width && y >= window_first_row && y < window_end_row;
}

}  // namespace

void reset_view3d() {
  headless_reset();
  gfx_power_on();
  view3d_power_on();
  build_trig_tables();
  build_row_offsets();
}

int add_model_vertex(int32_t x, int32_t y, int32_t z) {
  Vertex& v = vertices[vertex_count];
  v = Vertex{};
  // Model coordinates are stored in 1/65536 units, so 40 becomes 2,621,440; whole units must stay
  // within -32768..32767 to fit 32 bits.
  v.x = x * 65536;
  v.y = y * 65536;
  v.z = z * 65536;
  v.state = vertex_normal;
  return vertex_count++;
}

int add_screen_vertex(int32_t sx, int32_t sy, int32_t depth) {
  Vertex& v = vertices[vertex_count];
  v = Vertex{};
  v.sx = sx;
  v.sy = sy;
  v.depth = depth;
  v.state = vertex_normal;
  return vertex_count++;
}

int add_triangle(int32_t a, int32_t b, int32_t c, int32_t color) {
  Polygon& p = polygons[polygon_count];
  p = Polygon{};
  p.a = a;
  p.b = b;
  p.c = c;
  p.color = color;
  return polygon_count++;
}

RowRun row_run(const uint8_t* image, int32_t y, uint8_t color) {
  RowRun run{-1, -1, 0};
  for (int32_t x = 0; x < screen_width; ++x) {
    // Gaps are skipped but not recorded: colour at columns 5, 6 and 9 gives first 5, last 9, count
    // 3, so a run is solid only when count equals last - first + 1.
    if (image[y * screen_width + x] != color) continue;
    if (run.first < 0) run.first = x;
    run.last = x;
    ++run.count;
  }
  return run;
}

int count_in_window(const uint8_t* image, uint8_t color) {
  int count = 0;
  for (int32_t y = window_first_row; y < window_end_row; ++y) {
    for (int32_t x = 0; x < window_width; ++x) count += image[y * screen_width + x] == color;
  }
  return count;
}

bool outside_window_is(const uint8_t* image, uint8_t color) {
  for (int32_t y = 0; y < screen_height; ++y) {
    for (int32_t x = 0; x < screen_width; ++x) {
      if (!in_window(x, y) && image[y * screen_width + x] != color) return false;
    }
  }
  return true;
}

std::vector<uint8_t> view_window_bytes(const uint8_t* image) {
  std::vector<uint8_t> bytes;
  for (int32_t y = window_first_row; y < window_end_row; ++y) {
    bytes.insert(bytes.end(), image + y * screen_width, image + y * screen_width + window_width);
  }
  return bytes;
}

std::vector<uint8_t> encoded_object() {
  std::vector<uint8_t> bytes(encoded_object_size());
  // The buffer is sized before encoding, then set to the length encode_object returns.
  bytes.resize(encode_object(bytes.data()));
  return bytes;
}

bool write_file_bytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose comes first in the condition so that the file is closed even after a short write;
  // buffered data may fail only there, so its result counts too.
  return std::fclose(file) == 0 && written;
}
