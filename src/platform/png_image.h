// Writing pictures as PNG files, for screenshots and rendered views.
#pragma once

#include <cstdint>

// Writes width x height pixels of 8-bit r, g, b triples, row-major, top row
// first, to path as an RGB PNG. False (and no file left behind) when it
// cannot be written.
bool write_png_rgb(const char* path, int width, int height, const uint8_t* rgb);

// The 6-bit DAC component as an 8-bit one (0 -> 0, 63 -> 255).
constexpr uint8_t dac_to_8bit(uint8_t component) {
  return static_cast<uint8_t>((component & 63) * 255 / 63);
}
