// Base-colour textures decoded for sampling: PNG, JPEG and the other
// formats stb_image reads, from a file or from bytes embedded in a mesh.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "exchange/colour_space.h"

struct TextureImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // 8-bit sRGB r, g, b, top row first
};

// False when the bytes or the file are not a picture stb_image decodes.
bool decode_texture(const uint8_t* bytes, size_t size, TextureImage& image);
bool load_texture_file(const std::string& path, TextureImage& image);

// The texel nearest to u, v (v grows upward from the bottom row, as mesh
// files and assimp give it; both wrap around as a repeating texture does).
Rgb sample_texture(const TextureImage& image, double u, double v);
