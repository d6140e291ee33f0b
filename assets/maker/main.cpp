// kob_asset_maker SOURCE_DIR ARTWORK_FILE PALETTE_FILE
//
// Reads palette.txt, icons.txt, pictures.txt and screen.txt from
// SOURCE_DIR and writes the 64000-byte screen image and the 768-byte
// palette. Each file is written beside its destination first and moved
// into place whole, so an interrupted build never leaves a short one.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "asset_maker.h"

static void write_whole(const std::string& path, const uint8_t* bytes, size_t size) {
  std::string part = path + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    if (!out) {
      std::fprintf(stderr, "%s: cannot be written\n", part.c_str());
      std::exit(1);
    }
  }
  std::error_code error;
  std::filesystem::rename(part, path, error);
  if (error) {
    std::fprintf(stderr, "%s: cannot be written: %s\n", path.c_str(), error.message().c_str());
    std::exit(1);
  }
}

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: kob_asset_maker SOURCE_DIR ARTWORK_FILE PALETTE_FILE\n");
    return 2;
  }
  std::string sources = argv[1];
  read_palette(sources + "/palette.txt");
  read_pictures(sources + "/icons.txt");
  read_pictures(sources + "/pictures.txt");
  draw_screen(sources + "/screen.txt");
  write_whole(argv[2], artwork, sizeof artwork);
  write_whole(argv[3], palette_table, sizeof palette_table);
  return 0;
}
