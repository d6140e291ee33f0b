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
