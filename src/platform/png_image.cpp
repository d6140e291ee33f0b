// PNG writing through libpng's simplified interface.
#include "platform/png_image.h"

#include <png.h>

#include <cstdio>
#include <cstring>

bool write_png_rgb(const char* path, int width, int height, const uint8_t* rgb) {
  if (width <= 0 || height <= 0 || rgb == nullptr) return false;
  std::FILE* stream = std::fopen(path, "wb");
  if (stream == nullptr) return false;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  bool written = png_image_write_to_stdio(&image, stream, 0, rgb, width * 3, nullptr) != 0;
  png_image_free(&image);
  written = std::fclose(stream) == 0 && written;
  // A half-written picture is worse than none.
  if (!written) std::remove(path);
  return written;
}
