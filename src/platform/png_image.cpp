// PNG encoding through libpng's simplified interface, and PNG files written
// as every file of the editor is: complete or not at all.
#include "platform/png_image.h"

#include <png.h>

#include <cstring>

#include "platform/platform.h"

bool encode_png_rgb(int width, int height, const uint8_t* rgb, std::vector<uint8_t>& png) {
  png.clear();
  if (width <= 0 || height <= 0 || rgb == nullptr) return false;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  // The first call only measures; the second fills the buffer it sized.
  png_alloc_size_t size = 0;
  bool encoded = png_image_write_to_memory(&image, nullptr, &size, 0, rgb, width * 3, nullptr) != 0;
  if (encoded) {
    png.resize(size);
    encoded = png_image_write_to_memory(&image, png.data(), &size, 0, rgb, width * 3, nullptr) != 0;
    png.resize(encoded ? size : 0);
  }
  png_image_free(&image);
  return encoded;
}

bool write_png_rgb(const char* path, int width, int height, const uint8_t* rgb) {
  std::vector<uint8_t> png;
  return encode_png_rgb(width, height, rgb, png) && write_whole_file(path, png.data(), png.size());
}
