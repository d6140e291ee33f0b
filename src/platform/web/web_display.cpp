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
                       std::memcmp(converted_pixels, pixels, sizeof converted_pixels) != 0 ||
                       std::memcmp(converted_dac, dac, sizeof converted_dac) != 0;
  if (changed) convert(pixels, dac);
  web_page_frame(picture_rgba, changed ? 1 : 0);
}

void backend_video_mode_changed(int mode) { web_page_video_mode(mode); }
