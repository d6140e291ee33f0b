// Decoding through stb_image, its header read first, and nearest-texel
// sampling.
#include "exchange/texture_image.h"

#include <stb_image.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

std::string size_text(uint64_t width, uint64_t height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

// Takes over the buffer stb_image allocated: the pixels are copied into image and the buffer is
// freed whether or not they fit. The buffer must hold three bytes per pixel, as both callers ask
// of the decoder. On failure image is left as it was.
bool take_pixels(uint8_t* pixels, int width, int height, uint64_t allowance, TextureImage& image,
                 std::string& problem) {
  if (pixels == nullptr) {
    problem = std::string("not a picture that can be decoded (") + stbi_failure_reason() + ")";
    return false;
  }
  // The header said one size; the decoder's answer is held to the limits too.
  const bool fits = width > 0 && height > 0 &&
                    texture_size_fits(static_cast<uint64_t>(width), static_cast<uint64_t>(height),
                                      allowance, problem);
  if (fits) {
    image.width = width;
    image.height = height;
    image.rgb.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  } else if (problem.empty()) {
    // A width or height that is not positive skips texture_size_fits, so no reason has been
    // written yet.
    problem = "a picture of no pixels";
  }
  stbi_image_free(pixels);
  return fits;
}

}  // namespace

bool texture_size_fits(uint64_t width, uint64_t height, uint64_t allowance, std::string& problem) {
  if (width == 0 || height == 0) {
    problem = "a picture of no pixels";
    return false;
  }
  // Each side is at most 32 bits, so the product cannot overflow.
  const uint64_t pixels = width * height;
  if (pixels > max_texture_pixels) {
    problem = size_text(width, height) + " is over the " +
              std::to_string(max_texture_pixels >> 20) + " M pixel limit";
    return false;
  }
  // A picture within its own limit can still be refused here: 4000 x 3000 is 12,000,000 pixels,
  // too many for an allowance of 10,000,000. A picture that equals the allowance passes.
  if (pixels > allowance) {
    problem = size_text(width, height) + " would take the textures over " +
              std::to_string(max_texture_pixels_in_all >> 20) + " M pixels in all";
    return false;
  }
  return true;
}

bool decode_texture(const uint8_t* bytes, size_t size, uint64_t allowance, TextureImage& image,
                    std::string& problem) {
  // stb_image takes the length as an int, so this must come before the cast below.
  if (size > INT_MAX) {
    problem = "a picture of " + std::to_string(size) + " bytes, too large to decode";
    return false;
  }
  int width = 0, height = 0, channels = 0;
  const int length = static_cast<int>(size);
  if (stbi_info_from_memory(bytes, length, &width, &height, &channels) == 0) {
    problem = std::string("not a picture that can be decoded (") + stbi_failure_reason() + ")";
    return false;
  }
  if (!texture_size_fits(static_cast<uint64_t>(width), static_cast<uint64_t>(height), allowance,
                         problem)) {
    return false;
  }
  // The last argument asks for three channels whatever the file holds; channels still receives the
  // file's own count.
  uint8_t* pixels = stbi_load_from_memory(bytes, length, &width, &height, &channels, 3);
  return take_pixels(pixels, width, height, allowance, image, problem);
}

bool load_texture_file(const std::string& path, uint64_t allowance, TextureImage& image,
                       std::string& problem) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    // errno is read before another library call can change it.
    problem = std::strerror(errno);
    return false;
  }
  int width = 0, height = 0, channels = 0;
  bool done = false;
  if (stbi_info_from_file(file, &width, &height, &channels) == 0) {
    problem = std::string("not a picture that can be decoded (") + stbi_failure_reason() + ")";
  } else if (texture_size_fits(static_cast<uint64_t>(width), static_cast<uint64_t>(height),
                               allowance, problem)) {
    // stbi_info_from_file puts the file position back, so decoding starts at the picture's first
    // byte.
    uint8_t* pixels = stbi_load_from_file(file, &width, &height, &channels, 3);
    done = take_pixels(pixels, width, height, allowance, image, problem);
  }
  std::fclose(file);
  return done;
}

// The image must have at least one texel, or the upper bounds of the clamps would be -1.
Rgb sample_texture(const TextureImage& image, double u, double v) {
  // A coordinate that is not a finite number (a file may hold any bits)
  // is taken as 0.
  if (!std::isfinite(u)) u = 0.0;
  if (!std::isfinite(v)) v = 0.0;
  const double s = u - std::floor(u);
  // Rows are stored top first, so v is flipped: with height 4, v = 0.9 gives t = 0.1 and row 0. A
  // whole v gives t = 1 and row 4, which the clamp brings back to the bottom row, 3.
  const double t = 1.0 - (v - std::floor(v));
  const int column = std::clamp(static_cast<int>(s * image.width), 0, image.width - 1);
  const int row = std::clamp(static_cast<int>(t * image.height), 0, image.height - 1);
  const uint8_t* texel = image.rgb.data() + 3 * (static_cast<size_t>(row) * image.width + column);
  return {texel[0] / 255.0, texel[1] / 255.0, texel[2] / 255.0};
}
