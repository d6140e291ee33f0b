// Screen-drawing helpers for tests.
#include "support/gfx_support.h"

#include "gfx/canvas.h"
#include "platform/headless/headless.h"

// Restores a known drawing state and scans 320 x 200 images, one byte per pixel, against a
// background value; the image pointers carry no length, so callers must supply all 64000 bytes.
void reset_drawing() {
  headless_reset();
  gfx_power_on();
  build_row_offsets();
}

std::vector<PixelAt> pixels_not(const uint8_t* image, uint8_t background) {
  std::vector<PixelAt> found;
  for (int32_t y = 0; y < screen_height; ++y) {
    for (int32_t x = 0; x < screen_width; ++x) {
      if (image[y * screen_width + x] != background) found.push_back({x, y});
    }
  }
  return found;
}

int count_pixels_not(const uint8_t* image, uint8_t background) {
  int count = 0;
  for (int i = 0; i < display_size; ++i) count += image[i] != background;
  return count;
}
