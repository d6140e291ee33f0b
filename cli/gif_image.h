// Writing an animated GIF of palette-index frames, one at a time: one
// 256-colour table for the whole picture, so every frame keeps the
// editor's colours exactly.
#pragma once

#include <cstdint>
#include <vector>

struct GifFileType;
struct ColorMapObject;

class GifWriter {
 public:
  GifWriter() = default;
  GifWriter(const GifWriter &) = delete;
  GifWriter &operator=(const GifWriter &) = delete;
  ~GifWriter();

  // Starts a picture that loops for ever, its bytes collected in memory.
  bool open(int width, int height, const uint8_t palette_rgb[256 * 3]);
  // indices: width x height, row-major; shown for delay_cs hundredths of a
  // second.
  bool add_frame(const uint8_t *indices, int delay_cs);
  // Ends the picture: the whole GIF file, or nothing when some part of it
  // could not be encoded.
  std::vector<uint8_t> close();

 private:
  GifFileType *gif_ = nullptr;
  ColorMapObject *colours_ = nullptr;  // the 256 colours, for measuring frames too
  int width_ = 0;
  int height_ = 0;
  bool failed_ = false;
  std::vector<uint8_t> previous_;  // empty before the first frame
  std::vector<uint8_t> bytes_;     // the file so far
};
