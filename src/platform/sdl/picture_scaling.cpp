// The sharp enlargement's tables and the rows they make.
#include "platform/sdl/picture_scaling.h"

#include <cstring>

#include "platform/platform.h"

void scale_taps(int source_len, int sharp_len, int output_len, ScaleTap* taps) {
  const int block = sharp_len / source_len;
  // The centre of output pixel i lies at (i + 0.5) * sharp_len / output_len
  // on the enlarged line, which is between the enlarged pixels around
  // position - 0.5: worked out in units of 1 / (2 * output_len).
  const int64_t unit = int64_t{2} * output_len;
  for (int i = 0; i < output_len; ++i) {
    int64_t position = (int64_t{2} * i + 1) * sharp_len - output_len;
    int64_t left = 0;
    int64_t weight = 0;
    if (position > 0) {
      left = position / unit;
      weight = ((position % unit) * 256 + unit / 2) / unit;
    }
    if (left >= sharp_len - 1) {
      left = sharp_len - 1;
      weight = 0;
    }
    int source = static_cast<int>(left / block);
    // Both neighbours in one block: the block's own colour.
    if ((left + 1) / block == source) weight = 0;
    if (weight == 256) {
      ++source;
      weight = 0;
    }
    taps[i] = ScaleTap{static_cast<uint16_t>(source), static_cast<uint8_t>(weight)};
  }
}

void plan_scaling(PictureRect picture, ScalePlan& plan) {
  PictureSize sharp = sharp_size(picture, 0, 0);
  plan.w = picture.w;
  plan.h = picture.h;
  plan.columns.resize(static_cast<size_t>(picture.w));
  plan.rows.resize(static_cast<size_t>(picture.h));
  scale_taps(screen_width, sharp.w, picture.w, plan.columns.data());
  scale_taps(screen_height, sharp.h, picture.h, plan.rows.data());
  plan.column_runs.clear();
  for (const ScaleTap& tap : plan.columns) {
    if (!plan.column_runs.empty() && plan.column_runs.back().tap.source == tap.source &&
        plan.column_runs.back().tap.next_weight == tap.next_weight &&
        plan.column_runs.back().length < UINT16_MAX) {
      ++plan.column_runs.back().length;
    } else {
      plan.column_runs.push_back(ColumnRun{tap, 1});
    }
  }
  plan.enlarged.assign(static_cast<size_t>(picture.w) * 2, 0);
  plan.enlarged_row[0] = plan.enlarged_row[1] = -1;
}

// Source row y enlarged to the plan's width, made on first use this frame.
static const uint32_t* enlarged_row(ScalePlan& plan, const uint8_t* pixels,
                                    const uint32_t* colours, int y) {
  const int slot = y & 1;
  uint32_t* row = plan.enlarged.data() + static_cast<size_t>(slot) * plan.w;
  if (plan.enlarged_row[slot] == y) return row;
  const uint8_t* source = pixels + y * screen_width;
  uint32_t* out = row;
  for (const ColumnRun& run : plan.column_runs) {
    uint32_t colour = colours[source[run.tap.source]];
    if (run.tap.next_weight != 0) {
      colour = blend_pixel(colour, colours[source[run.tap.source + 1]], run.tap.next_weight);
    }
    for (int i = 0; i < run.length; ++i) out[i] = colour;
    out += run.length;
  }
  plan.enlarged_row[slot] = y;
  return row;
}

// Two enlarged rows mixed into one row of the picture: eight pixels at a
// time, which the compiler turns into vector instructions.
static void blend_row(const uint32_t* upper, const uint32_t* lower, uint32_t weight, int length,
                      uint32_t* target) {
  constexpr int group = 8;
  int x = 0;
  for (; x + group <= length; x += group) {
    uint32_t mixed[group];
    for (int i = 0; i < group; ++i) mixed[i] = blend_pixel(upper[x + i], lower[x + i], weight);
    std::memcpy(target + x, mixed, sizeof mixed);
  }
  for (; x < length; ++x) target[x] = blend_pixel(upper[x], lower[x], weight);
}

void scale_picture(ScalePlan& plan, const uint8_t* pixels, const uint32_t* colours, uint32_t* out,
                   int pitch) {
  plan.enlarged_row[0] = plan.enlarged_row[1] = -1;
  const size_t row_bytes = static_cast<size_t>(plan.w) * sizeof(uint32_t);
  for (int y = 0; y < plan.h; ++y) {
    const ScaleTap tap = plan.rows[static_cast<size_t>(y)];
    uint32_t* target = out + static_cast<ptrdiff_t>(y) * pitch;
    const uint32_t* upper = enlarged_row(plan, pixels, colours, tap.source);
    if (tap.next_weight == 0) {
      std::memcpy(target, upper, row_bytes);
      continue;
    }
    const uint32_t* lower = enlarged_row(plan, pixels, colours, tap.source + 1);
    blend_row(upper, lower, tap.next_weight, plan.w, target);
  }
}
