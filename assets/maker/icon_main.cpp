// kob_icon_maker SOURCE_DIR OUT_DIR SIZE...
//
// Draws the editor's application icon from app_icon.txt in the palette of
// palette.txt as OUT_DIR/kob-SIZE.png for each SIZE, a whole multiple of
// the 16-pixel picture, every source pixel a sharp square; and the same
// picture as OUT_DIR/app_icon_pixels.inc, its pixels as 0xAARRGGBB
// numbers row by row, which the editor's window compiles in as its icon.
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "asset_maker.h"

// One pixel of the picture as red, green, blue, alpha.
static void icon_pixel(const Picture &picture, int x, int y, uint8_t *rgba) {
  const int colour = picture.pixels[y * picture.width + x];
  if (colour == transparent) return;
  for (int c = 0; c < 3; ++c) {
    // As the editor turns a DAC step of 0..63 into 0..255.
    rgba[c] = static_cast<uint8_t>(palette_table[3 * colour + c] * 255 / 63);
  }
  rgba[3] = 255;
}

static bool write_window_icon(const Picture &picture, const std::string &path) {
  std::FILE *out = std::fopen(path.c_str(), "w");
  if (out == nullptr) return false;
  std::fprintf(out, "// Made by kob_icon_maker from assets/app_icon.txt: %d x %d, 0xAARRGGBB.\n",
               picture.width, picture.height);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      uint8_t p[4] = {0, 0, 0, 0};
      icon_pixel(picture, x, y, p);
      std::fprintf(out, "0x%02X%02X%02X%02Xu,%s", p[3], p[0], p[1], p[2],
                   x + 1 == picture.width ? "\n" : " ");
    }
  }
  return std::fclose(out) == 0;
}

static bool write_icon(const Picture &picture, int size, const std::string &path) {
  const int factor = size / picture.width;
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4, 0);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      icon_pixel(picture, x / factor, y / factor, &rgba[(static_cast<size_t>(y) * size + x) * 4]);
    }
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size);
  image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_RGBA;
  return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

int main(int argc, char **argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: kob_icon_maker SOURCE_DIR OUT_DIR SIZE...\n");
    return 2;
  }
  const std::string sources = argv[1];
  read_palette(sources + "/palette.txt");
  read_pictures(sources + "/app_icon.txt");
  const Picture &icon = pictures.at("application");
  if (icon.width != icon.height) {
    std::fprintf(stderr, "app_icon.txt: the icon must be square\n");
    return 1;
  }
  const std::string window_icon = std::string(argv[2]) + "/app_icon_pixels.inc";
  if (!write_window_icon(icon, window_icon)) {
    std::fprintf(stderr, "%s: cannot be written\n", window_icon.c_str());
    return 1;
  }
  for (int a = 3; a < argc; ++a) {
    const int size = std::stoi(argv[a]);
    if (size % icon.width != 0) {
      std::fprintf(stderr, "%d is not a whole multiple of %d\n", size, icon.width);
      return 1;
    }
    const std::string path = std::string(argv[2]) + "/kob-" + argv[a] + ".png";
    if (!write_icon(icon, size, path)) {
      std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
