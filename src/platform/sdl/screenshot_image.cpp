// Building the 1600 x 1200 screenshot picture.
#include "platform/sdl/screenshot_image.h"

#include <cstdio>
#include <cstring>

void screenshot_rgb(const uint8_t* pixels, const DacEntry* dac, uint8_t* rgb) {
  const DacColours colours = dac_colours(dac);
  constexpr size_t row_bytes = size_t{screenshot_width} * 3;
  for (int y = 0; y < screen_height; ++y) {
    uint8_t* row = rgb + size_t(y) * screenshot_pixel_h * row_bytes;
    uint8_t* out = row;
    for (int x = 0; x < screen_width; ++x) {
      const Rgb8 colour = colours[pixels[y * screen_width + x]];
      for (int i = 0; i < screenshot_pixel_w; ++i) {
        out[0] = colour.r;
        out[1] = colour.g;
        out[2] = colour.b;
        out += 3;
      }
    }
    for (int i = 1; i < screenshot_pixel_h; ++i) std::memcpy(row + i * row_bytes, row, row_bytes);
  }
}

bool screenshot_name(int number, char* name, size_t size) {
  if (number < 0 || number >= screenshot_names) return false;
  int written = std::snprintf(name, size, "KOB%04d.PNG", number);
  return written > 0 && static_cast<size_t>(written) < size;
}
