// Building the 1600 x 1200 screenshot picture.
#include "platform/sdl/screenshot_image.h"

#include <cstdio>
#include <cstring>

// Enlarges the screen without blending, widening each source row once into the first of its output
// rows and copying that down; the file name is formatted separately.
void screenshot_picture(const uint8_t* pixels, const DacEntry* dac, uint8_t* indices,
                        DacColours& colours) {
  colours = dac_colours(dac);
  constexpr size_t row_bytes = size_t{screenshot_width};
  for (int y = 0; y < screen_height; ++y) {
    uint8_t* row = indices + size_t(y) * screenshot_pixel_h * row_bytes;
    uint8_t* out = row;
    for (int x = 0; x < screen_width; ++x) {
      std::memset(out, pixels[y * screen_width + x], screenshot_pixel_w);
      out += screenshot_pixel_w;
    }
    // Output row 0 of the block is already made, so source row 199 copies row 1194 into 1195 to
    // 1199.
    for (int i = 1; i < screenshot_pixel_h; ++i) std::memcpy(row + i * row_bytes, row, row_bytes);
  }
}

bool screenshot_name(int number, char* name, size_t size) {
  if (number < 0 || number >= screenshot_names) return false;
  int written = std::snprintf(name, size, "KOB%04d.PNG", number);
  // snprintf returns the full length without the terminator, so the 11 characters of KOB0042.PNG
  // need a size of at least 12.
  return written > 0 && static_cast<size_t>(written) < size;
}
