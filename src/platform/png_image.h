// Writing pictures as PNG files, for screenshots and rendered views.
#pragma once

#include <cstdint>
#include <vector>

// Encodes width x height pixels of 8-bit r, g, b triples, row-major, top
// row first, as the bytes of an RGB PNG file. False (png empty) when it
// cannot.
bool encode_png_rgb(int width, int height, const uint8_t* rgb, std::vector<uint8_t>& png);

// The same picture written to path as write_whole_file() writes (platform.h): the
// old file stays whole unless the new one is complete. False, with errno
// saying why when the file could not be written.
bool write_png_rgb(const char* path, int width, int height, const uint8_t* rgb);

// Encodes width x height palette indices, row-major, top row first, as the
// bytes of an 8-bit paletted PNG file whose palette is the 256 colours of
// palette_rgb (8-bit r, g, b each): the editor's pictures in a third of the
// bytes an RGB file takes, decoding to the same colours. False (png empty)
// when it cannot.
bool encode_png_paletted(int width, int height, const uint8_t* indices,
                         const uint8_t palette_rgb[256 * 3], std::vector<uint8_t>& png);

// The same picture written to path as write_png_rgb() writes its picture.
bool write_png_paletted(const char* path, int width, int height, const uint8_t* indices,
                        const uint8_t palette_rgb[256 * 3]);

// The 6-bit DAC component as an 8-bit one (0 -> 0, 63 -> 255).
constexpr uint8_t dac_to_8bit(uint8_t component) {
  return static_cast<uint8_t>((component & 63) * 255 / 63);
}
