// Writing an animated GIF of palette-index frames, one at a time: one
// colour table for the whole picture holding the palette's colours that
// the frames show, so every frame keeps the editor's colours exactly.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/platform.h"

struct GifFileType;
struct ColorMapObject;

class GifWriter {
 public:
  GifWriter() = default;
  GifWriter(const GifWriter &) = delete;
  GifWriter &operator=(const GifWriter &) = delete;
  ~GifWriter();

  // Starts a picture that loops for ever, its bytes collected in memory.
  // shown: the palette indices the frames will take, each true one given
  // its place in the file's colour table.
  bool open(int width, int height, const DacColours &palette, const std::array<bool, 256> &shown);
  // indices: width x height, row-major; shown for delay_cs hundredths of a
  // second. False, and the picture failed, when it takes an index open()
  // was not told of.
  bool add_frame(const uint8_t *indices, int delay_cs);
  // Ends the picture: the whole GIF file, or nothing when some part of it
  // could not be encoded.
  std::vector<uint8_t> close();

 private:
  GifFileType *gif_ = nullptr;
  ColorMapObject *colours_ = nullptr;  // the file's table, also for measuring frames
  int width_ = 0;
  int height_ = 0;
  bool failed_ = false;
  std::array<int16_t, 256> slot_{};  // each palette index's place in the table, -1: none
  std::vector<uint8_t> previous_;    // as table places; empty before the first frame
  std::vector<uint8_t> bytes_;       // the file so far
};
