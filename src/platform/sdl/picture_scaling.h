// The sharp enlargement done with the processor, for renderers that draw in
// software: their own linear scaling of a large picture costs more than the
// whole editor. The result is what the two-step enlargement gives (every
// pixel an exact block of a whole multiple, then that smoothed down to the
// picture's size), worked out once per picture size as two tables: for each
// output column and each output row, the source pixel it shows and how much
// of the next one is mixed in. Inside a block nothing is mixed; only where
// two blocks meet does an output pixel take some of each.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/sdl/picture_geometry.h"

// One output column or row.
struct ScaleTap {
  uint16_t source;      // column (0..319) or row (0..199) of display memory
  uint8_t next_weight;  // 256ths of source + 1 mixed in; 0 inside a block
};

// Neighbouring output columns with the same tap: one colour, filled.
struct ColumnRun {
  ScaleTap tap;
  uint16_t length;  // output columns
};

// The tables for one picture size, and two rows of room for the work.
struct ScalePlan {
  int w = 0;
  int h = 0;
  std::vector<ScaleTap> columns;       // w entries
  std::vector<ScaleTap> rows;          // h entries
  std::vector<ColumnRun> column_runs;  // the columns, run by run
  // Two source rows enlarged to w pixels (the even and the odd one), and
  // which source row each holds (-1: none).
  std::vector<uint32_t> enlarged;
  int enlarged_row[2] = {-1, -1};
};

// Taps for output_len pixels from source_len pixels, through an exact
// enlargement to sharp_len (a whole multiple of source_len) and linear
// smoothing from there: output pixel i samples the enlarged line at the
// position of its centre. Fills taps[0..output_len).
void scale_taps(int source_len, int sharp_len, int output_len, ScaleTap* taps);

// Makes the plan for a picture of picture.w x picture.h pixels.
void plan_scaling(PictureRect picture, ScalePlan& plan);

// Two pixels of the window's format mixed, each byte on its own: weight
// 256ths of b, the rest of a.
inline uint32_t blend_pixel(uint32_t a, uint32_t b, uint32_t weight) {
  const uint32_t keep = 256 - weight;
  // Two bytes at a time, each with 16 bits of room for its product.
  uint32_t low = (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight) >> 8) & 0x00FF00FFu;
  uint32_t high =
      (((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight) & 0xFF00FF00u;
  return low | high;
}

// A rectangle of display memory: columns x..x+w-1, rows y..y+h-1; empty
// when w or h is 0.
struct SourceRect {
  int x;
  int y;
  int w;
  int h;
};

// The smallest rectangle holding every pixel of rows first_row ..
// first_row + rows - 1 where two pictures of display memory differ; empty
// when they are the same there.
SourceRect changed_area(const uint8_t* before, const uint8_t* after, int first_row, int rows);

// Changes are kept band by band of rows, each band with the columns that
// changed in it, so that around a round object only its outline's bands'
// corners are drawn again, not the whole rectangle around it.
constexpr int change_band_rows = 8;
constexpr int change_bands = 25;  // 200 rows of display memory

// The smallest rectangle holding both.
SourceRect joined_area(SourceRect a, SourceRect b);

// The output pixels of the plan (0, 0 at the picture's corner) that show
// anything of the source rectangle: where it was changed, nothing else of
// the picture needs drawing again.
PictureRect scaled_area(const ScalePlan& plan, SourceRect changed);

// The whole picture of the plan.
PictureRect whole_picture(const ScalePlan& plan);

// Display memory through colours (the DAC as 256 pixels of the window's
// format) into the output pixels of area, one of the plan's picture: out is
// the area's top left pixel, pitch pixels from one row to the next. Each
// source row is enlarged once; rows inside a block are copies of it.
void scale_picture(ScalePlan& plan, const uint8_t* pixels, const uint32_t* colours, uint32_t* out,
                   int pitch, PictureRect area);

// The same for the whole picture, out its top left pixel.
void scale_picture(ScalePlan& plan, const uint8_t* pixels, const uint32_t* colours, uint32_t* out,
                   int pitch);
