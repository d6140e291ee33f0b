// The object file on disk: saving through a temporary file that replaces
// the old one only when complete (keeping its mode, owner and links),
// loading only what passes every check, and the box that reports a file
// that could not be opened.
#include "files/object_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/object_codec.h"
#include "gfx/canvas.h"
#include "gfx/text.h"
#include "platform/platform.h"
#include "ui/editor_state.h"
#include "ui/pointer.h"
#include "ui/status_line.h"

// One buffer for both directions. A load reads one byte more than the
// largest sound file can hold, so anything longer is still seen as a file
// whose counts are satisfied and whose tail is ignored.
static uint8_t file_bytes[max_object_file_size + 1];

bool write_object_file(const char* name) {
  const size_t size = encoded_object_size();
  if (size > max_object_file_size) {
    errno = EFBIG;
    return false;
  }
  encode_object(file_bytes);
  return file_save(name, file_bytes, size);
}

// The box says only that the file could not be opened; the reason goes to
// standard error, where a terminal shows it (a replay has none to give).
void save_object() {
  errno = 0;
  if (!write_object_file(file_name)) {
    const int reason = errno;
    if (reason != 0) {
      std::fprintf(stderr, "kob: cannot save %s: %s\n", file_name, std::strerror(reason));
    } else {
      std::fprintf(stderr, "kob: cannot save %s\n", file_name);
    }
    file_error_box();
    return;
  }
  modified = 0;
}

void load_object() {
  PlatformFile* file = file_open(file_name, "rb");
  if (!file) {
    file_error_box();
    return;
  }
  const size_t size = file_read(file_bytes, 1, sizeof file_bytes, file);
  file_close(file);

  if (!decode_object_file(file_bytes, size)) {
    show_status_text("Wrong file format");
    return;
  }
  modified = 0;
}

struct BoxLine {
  int32_t row;
  const char* text;
};

constexpr BoxLine error_box_lines[] = {
    {84, "Error: could not"},
    {92, "open file."},
    {100, "Press mouse button"},
    {108, "to continue."},
};
static_assert(sizeof error_box_lines / sizeof error_box_lines[0] == 4);

constexpr int32_t error_box_left = 16;
constexpr int32_t error_box_top = 82;
constexpr int32_t error_box_right = 163;
constexpr int32_t error_box_bottom = 117;
constexpr int32_t error_text_column = 18;
constexpr int error_text_color = 12;

// The box is left on the screen: the view refresh of whatever comes next
// paints over it.
void file_error_box() {
  fill_rect(error_box_left, error_box_top, error_box_right, error_box_bottom, 7);
  draw_raised_frame(error_box_left, error_box_top, error_box_right, error_box_bottom);
  for (const BoxLine& line : error_box_lines)
    draw_text(error_text_column, line.row, error_text_color, line.text);
  wait_click();
}
