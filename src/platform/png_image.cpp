// PNG encoding through libpng's simplified interface, RGB or paletted, and
// PNG files written as every file of the editor is: complete or not at all.
#include "platform/png_image.h"

#include <png.h>

#include <cstring>

#include "platform/platform.h"

namespace {

// libpng's simplified writer, once to measure and once into the buffer it
// sized. image says the size and format; colormap is for paletted ones.
bool encode_png(png_image& image, const uint8_t* pixels, int row_stride, const void* colormap,
                std::vector<uint8_t>& png) {
  png_alloc_size_t size = 0;
  bool encoded =
      png_image_write_to_memory(&image, nullptr, &size, 0, pixels, row_stride, colormap) != 0;
  if (encoded) {
    png.resize(size);
    encoded =
        png_image_write_to_memory(&image, png.data(), &size, 0, pixels, row_stride, colormap) != 0;
    png.resize(encoded ? size : 0);
  }
  png_image_free(&image);
  return encoded;
}

png_image image_of_size(int width, int height) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  return image;
}

}  // namespace

bool encode_png_rgb(int width, int height, const uint8_t* rgb, std::vector<uint8_t>& png) {
  png.clear();
  if (width <= 0 || height <= 0 || rgb == nullptr) return false;
  png_image image = image_of_size(width, height);
  image.format = PNG_FORMAT_RGB;
  return encode_png(image, rgb, width * 3, nullptr, png);
}

bool write_png_rgb(const char* path, int width, int height, const uint8_t* rgb) {
  std::vector<uint8_t> png;
  return encode_png_rgb(width, height, rgb, png) && write_whole_file(path, png.data(), png.size());
}

bool encode_png_paletted(int width, int height, const uint8_t* indices, const DacColours& colours,
                         std::vector<uint8_t>& png) {
  static_assert(sizeof(DacColours) == dac_size * 3, "libpng reads the colours as r, g, b bytes");
  png.clear();
  if (width <= 0 || height <= 0 || indices == nullptr) return false;
  png_image image = image_of_size(width, height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 256;
  return encode_png(image, indices, width, colours.data(), png);
}

bool write_png_paletted(const char* path, int width, int height, const uint8_t* indices,
                        const DacColours& colours) {
  std::vector<uint8_t> png;
  return encode_png_paletted(width, height, indices, colours, png) &&
         write_whole_file(path, png.data(), png.size());
}
