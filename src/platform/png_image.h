// Writing pictures as PNG files, for screenshots and rendered views.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"

// Encodes width x height pixels of 8-bit r, g, b triples, row-major, top
// row first, as the bytes of an RGB PNG file. False (png empty) when it
// cannot.
bool encode_png_rgb(int width, int height, const uint8_t* rgb, std::vector<uint8_t>& png);

// The same picture written to path as write_whole_file() writes (platform.h): the
// old file stays whole unless the new one is complete. False, with errno
// saying why when the file could not be written.
bool write_png_rgb(const char* path, int width, int height, const uint8_t* rgb);

// Encodes width x height palette indices, row-major, top row first, as the
// bytes of an 8-bit paletted PNG file whose palette is colours: the
// editor's pictures in a third of the bytes an RGB file takes, decoding to
// the same colours. False (png empty) when it cannot.
bool encode_png_paletted(int width, int height, const uint8_t* indices, const DacColours& colours,
                         std::vector<uint8_t>& png);

// The same picture written to path as write_png_rgb() writes its picture.
bool write_png_paletted(const char* path, int width, int height, const uint8_t* indices,
                        const DacColours& colours);
