// Scratch folders, object files by hand and screen probes for the files
// suite.
#include "support/files_support.h"

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "gfx/canvas.h"
#include "gfx/text.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "support/app_support.h"
#include "support/scratch_files.h"
#include "view3d/object_model.h"

namespace fs = std::filesystem;

namespace files_test {

void reset_editor_with_font() {
  reset_editor();
  set_video_mode(0x13);
  capture_font();
  fill_screen(0);
}

void FilesTest::SetUp() {
  // Stored before the assertion below can end SetUp, because TearDown runs even then and needs a
  // folder to go back to.
  previous_folder = fs::current_path().string();
  folder = make_temp_folder("kob-files-");
  ASSERT_FALSE(folder.empty());
  fs::current_path(folder);

  reset_editor_with_font();
}

void FilesTest::TearDown() {
  // A test that stopped early may have left the limit in place. The current folder is then left
  // before it is removed.
  lift_file_size_limit();
  fs::current_path(previous_folder);
  remove_folder(folder);
}

// An empty file and one that cannot be opened both give an empty vector; ok tells them apart.
Bytes read_bytes(const std::string& name, bool* ok) {
  std::ifstream in(name, std::ios::binary);
  if (ok) *ok = static_cast<bool>(in);
  if (!in) return {};
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_bytes(const std::string& name, const Bytes& bytes) {
  std::ofstream out(name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> folder_entries() {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator("."))
    names.push_back(entry.path().filename().string());
  // Directory iteration has no defined order, so the names are sorted to make them comparable with
  // a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

// Appends the low byte first; -2 becomes FE FF FF FF.
static void append_int32(Bytes& bytes, int32_t value) {
  const uint32_t bits = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(bits >> shift));
}

// Takes 5 lead bytes, then each count ahead of its records, 12 bytes a vertex and 13 a polygon.
// Three vertices and one polygon make 5 + 4 + 36 + 4 + 13 = 62 bytes. Indices are not checked, so
// files with bad ones can be made too.
Bytes object_file(const std::vector<VertexRecord>& vertices_in,
                  const std::vector<PolygonRecord>& polygons_in) {
  Bytes bytes = {'K', 'O', 'B', 2, 0};
  append_int32(bytes, static_cast<int32_t>(vertices_in.size()));
  for (const VertexRecord& v : vertices_in) {
    append_int32(bytes, v.x);
    append_int32(bytes, v.y);
    append_int32(bytes, v.z);
  }
  append_int32(bytes, static_cast<int32_t>(polygons_in.size()));
  for (const PolygonRecord& p : polygons_in) {
    append_int32(bytes, p.a);
    append_int32(bytes, p.b);
    append_int32(bytes, p.c);
    bytes.push_back(p.color);
  }
  return bytes;
}

// Writes just the entries below the new counts, and the lists must fit the tables. Other vertex
// fields, such as sx and sy, keep what they held.
void set_object(const std::vector<VertexRecord>& vertices_in,
                const std::vector<PolygonRecord>& polygons_in) {
  vertex_count = static_cast<int32_t>(vertices_in.size());
  for (int32_t i = 0; i < vertex_count; i++) {
    vertices[i].x = vertices_in[i].x;
    vertices[i].y = vertices_in[i].y;
    vertices[i].z = vertices_in[i].z;
    vertices[i].state = vertex_normal;
  }
  polygon_count = static_cast<int32_t>(polygons_in.size());
  for (int32_t j = 0; j < polygon_count; j++) {
    polygons[j].a = polygons_in[j].a;
    polygons[j].b = polygons_in[j].b;
    polygons[j].c = polygons_in[j].c;
    polygons[j].color = polygons_in[j].color;
  }
}

testing::AssertionResult text_at(const uint8_t* image, int32_t x, int32_t y, const char* text,
                                 int fg, int bg) {
  for (int k = 0; text[k] != 0; k++) {
    // The cast keeps character codes above 127 from becoming negative indices where char is
    // signed.
    const uint8_t* glyph = font_glyphs + static_cast<unsigned char>(text[k]) * glyph_size;
    for (int j = 0; j < 8; j++) {
      for (int i = 0; i < 8; i++) {
        // Cells advance 8 pixels a character: with x 16, column 3 of cell 2 is pixel 35. Nothing
        // is clipped, so the text must lie inside the image.
        const int px = x + 8 * k + i, py = y + j;
        const int want = glyph[j * 8 + i] ? fg : bg;
        const int got = image[py * screen_width + px];
        if (got != want) {
          return testing::AssertionFailure()
                 << "cell " << k << " ('" << text[k] << "') of \"" << text << "\" at " << x << ","
                 << y << ": pixel " << px << "," << py << " is " << got << ", not " << want;
        }
      }
    }
  }
  return testing::AssertionSuccess();
}

static rlimit unlimited_size;
static sighandler_t size_signal_handler;
static bool size_limited = false;

void limit_file_size(long bytes) {
  // Without this, a second call would save the first call's small limit as the one to restore.
  if (size_limited) lift_file_size_limit();
  size_limited = true;
  getrlimit(RLIMIT_FSIZE, &unlimited_size);
  // By default this signal ends the process; ignored, it lets the write fail with an error
  // instead.
  size_signal_handler = signal(SIGXFSZ, SIG_IGN);
  rlimit limit = unlimited_size;
  // Lowering just the soft limit lets an ordinary process raise it again afterwards.
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  setrlimit(RLIMIT_FSIZE, &limit);
}

void lift_file_size_limit() {
  // Before any limit was set, unlimited_size is all zero, and restoring it would forbid writing
  // files at all.
  if (!size_limited) return;
  size_limited = false;
  setrlimit(RLIMIT_FSIZE, &unlimited_size);
  signal(SIGXFSZ, size_signal_handler);
}

bool run_until_done(void (*program)()) {
  const HeadlessRun run = headless_run(program);
  return run.returned;
}

void input_from_now() { input_cursor_ns = headless_now_ns(); }

void input_screenshot(const std::string& name) {
  // The path is made absolute now, so a later change of folder does not move the dump.
  headless_schedule_screenshot(input_cursor_ns, fs::absolute(name).string());
}

Bytes screenshot_bytes(const std::string& name) {
  Bytes raw = read_bytes(name);
  // Cuts off whatever follows the pixels; a short or missing dump keeps its smaller size.
  if (raw.size() >= display_size) raw.resize(display_size);
  return raw;
}

}  // namespace files_test
