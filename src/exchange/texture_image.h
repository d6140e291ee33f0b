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

// The most pixels one texture may have, and all the textures of one mesh
// file together: what decoding takes stays bounded whatever sizes a file
// claims.
constexpr uint64_t max_texture_pixels = uint64_t{64} << 20;
constexpr uint64_t max_texture_pixels_in_all = uint64_t{256} << 20;

// Whether a picture of width x height fits within max_texture_pixels and
// allowance, the pixels the mesh's textures have left; false with problem
// saying which limit it is over ("18000 x 18000 is over the 64 M pixel
// limit").
bool texture_size_fits(uint64_t width, uint64_t height, uint64_t allowance, std::string& problem);

// Decode a picture whose size, read first from its header, fits (as
// texture_size_fits says). False with problem (one line) when it does not
// fit, cannot be read or is not a picture stb_image decodes.
bool decode_texture(const uint8_t* bytes, size_t size, uint64_t allowance, TextureImage& image,
                    std::string& problem);
bool load_texture_file(const std::string& path, uint64_t allowance, TextureImage& image,
                       std::string& problem);

// The texel nearest to u, v (v grows upward from the bottom row, as mesh
// files and assimp give it; both wrap around as a repeating texture does).
Rgb sample_texture(const TextureImage& image, double u, double v);
