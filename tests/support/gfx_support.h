// Screen-drawing helpers for tests: a freshly powered machine ready to be
// drawn on, and probes of 320 x 200 images.
#pragma once

#include <cstdint>
#include <vector>

// A pixel position in a 320 x 200 image.
struct PixelAt {
  int32_t x;
  int32_t y;
  bool operator==(const PixelAt&) const = default;
};

// Powers the virtual machine and the drawing layer on afresh (screen on
// display memory, the canvas zero) and builds the row table.
void reset_drawing();

// Every pixel of the image that is not background, in row-major order.
std::vector<PixelAt> pixels_not(const uint8_t* image, uint8_t background);

// How many pixels of the image are not background.
int count_pixels_not(const uint8_t* image, uint8_t background);
