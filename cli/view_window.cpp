// The view window's pixels and colours, shared by every picture kobtool
// render writes.
#include "view_window.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "gfx/canvas.h"
#include "object_input.h"
#include "platform/platform.h"
#include "platform/png_image.h"

// The file counts only when fread delivers the whole table. A path not found, a failed open and a
// short read all leave loaded false, and the fallback loop then overwrites every entry, including
// those a short read had already filled.
DacColours load_palette() {
  DacEntry dac[dac_size];
  static_assert(sizeof dac == dac_size * 3, "the file holds the DAC's bytes as they are");
  bool loaded = false;
  const std::string path = find_shipped_file("kob20b.pal");
  if (!path.empty()) {
    if (std::FILE *file = std::fopen(path.c_str(), "rb")) {
      loaded = std::fread(dac, 1, sizeof dac, file) == sizeof dac;
      std::fclose(file);
    }
  }
  if (!loaded) {
    for (int i = 0; i < dac_size; ++i) dac[i] = dac_read(i);
  }
  return dac_colours(dac);
}

void copy_view_window_indices(uint8_t *out) {
  for (int row = 0; row < window_height; ++row) {
    // Canvas rows are found through row_offset while out is packed without gaps, so each row is
    // copied by itself; out must have room for window_width * window_height bytes.
    std::memcpy(out + row * window_width, canvas + row_offset[window_first_row + row],
                window_width);
  }
}

std::vector<uint8_t> view_window_png(int left, int columns, int width, int height) {
  const DacColours colours = load_palette();
  std::vector<uint8_t> indices(static_cast<size_t>(width) * height);
  uint8_t *out = indices.data();
  for (int y = 0; y < height; ++y) {
    // Samples at the middle of each output row. With height 88 and 176 window rows, y = 0 reads
    // window row 1 and y = 87 reads row 175; since 2 * y + 1 stays below 2 * height, the row never
    // leaves the window.
    const int row = window_first_row + (2 * y + 1) * window_height / (2 * height);
    for (int x = 0; x < width; ++x) {
      const int column = left + (2 * x + 1) * columns / (2 * width);
      *out++ = canvas[row_offset[row] + column];
    }
  }
  std::vector<uint8_t> png;
  encode_png_paletted(width, height, indices.data(), colours, png);
  return png;
}
