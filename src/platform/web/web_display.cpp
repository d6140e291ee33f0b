// The picture in the page: display memory through the DAC into the
// canvas's red, green, blue and alpha bytes. The conversion runs only when
// the picture changed, and the page draws it at most once per animation
// frame, so a still screen costs one comparison a frame.
#include <cstring>

#include "platform/backend.h"
#include "platform/web/web_page.h"

static uint8_t picture_rgba[display_size * 4];

// What picture_rgba shows.
static uint8_t converted_pixels[display_size];
static DacEntry converted_dac[dac_size];
static bool converted_any = false;

// Whether the n bytes at a and b are the same, compared eight at a time:
// the C library's memcmp compares a byte at a time, which for a still
// screen was most of what a frame cost.
static bool same_bytes(const void* a, const void* b, size_t n) {
  const auto* x = static_cast<const unsigned char*>(a);
  const auto* y = static_cast<const unsigned char*>(b);
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t p = 0;
    uint64_t q = 0;
    std::memcpy(&p, x + i, 8);
    std::memcpy(&q, y + i, 8);
    if (p != q) return false;
  }
  for (; i < n; ++i)
    if (x[i] != y[i]) return false;
  return true;
}

static void convert(const uint8_t* pixels, const DacEntry* dac) {
  const DacColours rgb = dac_colours(dac);
  uint8_t colours[dac_size][4];
  for (int i = 0; i < dac_size; ++i) {
    const Rgb8 colour = rgb[static_cast<size_t>(i)];
    colours[i][0] = colour.r;
    colours[i][1] = colour.g;
    colours[i][2] = colour.b;
    colours[i][3] = 255;
  }
  for (int i = 0; i < display_size; ++i) std::memcpy(&picture_rgba[i * 4], colours[pixels[i]], 4);
  std::memcpy(converted_pixels, pixels, sizeof converted_pixels);
  std::memcpy(converted_dac, dac, sizeof converted_dac);
  converted_any = true;
}

void backend_present(const uint8_t* pixels, const DacEntry* dac) {
  const bool changed = !converted_any ||
                       !same_bytes(converted_pixels, pixels, sizeof converted_pixels) ||
                       !same_bytes(converted_dac, dac, sizeof converted_dac);
  if (changed) convert(pixels, dac);
  web_page_frame(picture_rgba, changed ? 1 : 0);
}

void backend_video_mode_changed(int mode) { web_page_video_mode(mode); }
