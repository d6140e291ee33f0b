// Decoding through stb_image, and nearest-texel sampling.
#include "exchange/texture_image.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>

namespace {

bool take_pixels(uint8_t* pixels, int width, int height, TextureImage& image) {
  if (pixels == nullptr) return false;
  image.width = width;
  image.height = height;
  image.rgb.assign(pixels, pixels + static_cast<size_t>(width) * height * 3);
  stbi_image_free(pixels);
  return width > 0 && height > 0;
}

}  // namespace

bool decode_texture(const uint8_t* bytes, size_t size, TextureImage& image) {
  int width = 0, height = 0, channels = 0;
  uint8_t* pixels =
      stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height, &channels, 3);
  return take_pixels(pixels, width, height, image);
}

bool load_texture_file(const std::string& path, TextureImage& image) {
  int width = 0, height = 0, channels = 0;
  uint8_t* pixels = stbi_load(path.c_str(), &width, &height, &channels, 3);
  return take_pixels(pixels, width, height, image);
}

Rgb sample_texture(const TextureImage& image, double u, double v) {
  const double s = u - std::floor(u);
  const double t = 1.0 - (v - std::floor(v));
  const int column = std::clamp(static_cast<int>(s * image.width), 0, image.width - 1);
  const int row = std::clamp(static_cast<int>(t * image.height), 0, image.height - 1);
  const uint8_t* texel = image.rgb.data() + 3 * (static_cast<size_t>(row) * image.width + column);
  return {texel[0] / 255.0, texel[1] / 255.0, texel[2] / 255.0};
}
