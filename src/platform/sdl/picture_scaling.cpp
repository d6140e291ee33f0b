// The sharp enlargement's tables and the rows they make.
#include "platform/sdl/picture_scaling.h"

#include <algorithm>
#include <cstring>
#include <utility>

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

static_assert(change_bands * change_band_rows == screen_height);

SourceRect changed_area(const uint8_t* before, const uint8_t* after, int first_row, int rows) {
  int top = screen_height;
  int bottom = -1;
  int left = screen_width;
  int right = -1;
  for (int y = first_row; y < first_row + rows; ++y) {
    const uint8_t* a = before + y * screen_width;
    const uint8_t* b = after + y * screen_width;
    if (std::memcmp(a, b, screen_width) == 0) continue;
    if (top > y) top = y;
    bottom = y;
    int x = 0;
    while (a[x] == b[x]) ++x;
    left = std::min(left, x);
    x = screen_width - 1;
    while (a[x] == b[x]) --x;
    right = std::max(right, x);
  }
  if (bottom < 0) return SourceRect{0, 0, 0, 0};
  return SourceRect{left, top, right - left + 1, bottom - top + 1};
}

SourceRect joined_area(SourceRect a, SourceRect b) {
  if (a.w <= 0 || a.h <= 0) return b;
  if (b.w <= 0 || b.h <= 0) return a;
  const int left = std::min(a.x, b.x);
  const int top = std::min(a.y, b.y);
  const int right = std::max(a.x + a.w, b.x + b.w);
  const int bottom = std::max(a.y + a.h, b.y + b.h);
  return SourceRect{left, top, right - left, bottom - top};
}

// The first and one past the last of taps[0..count) that read any of source
// pixels first..last.
static std::pair<int, int> taps_reading(const std::vector<ScaleTap>& taps, int first, int last) {
  const int count = static_cast<int>(taps.size());
  int begin = 0;
  while (begin < count) {
    const ScaleTap t = taps[static_cast<size_t>(begin)];
    if (t.source + (t.next_weight != 0 ? 1 : 0) >= first) break;
    ++begin;
  }
  int end = begin;
  while (end < count && taps[static_cast<size_t>(end)].source <= last) ++end;
  return {begin, end};
}

PictureRect scaled_area(const ScalePlan& plan, SourceRect changed) {
  if (changed.w <= 0 || changed.h <= 0) return PictureRect{0, 0, 0, 0};
  const auto [x0, x1] = taps_reading(plan.columns, changed.x, changed.x + changed.w - 1);
  const auto [y0, y1] = taps_reading(plan.rows, changed.y, changed.y + changed.h - 1);
  if (x1 <= x0 || y1 <= y0) return PictureRect{0, 0, 0, 0};
  return PictureRect{x0, y0, x1 - x0, y1 - y0};
}

PictureRect whole_picture(const ScalePlan& plan) { return PictureRect{0, 0, plan.w, plan.h}; }

// Fills count pixels with one colour; a plain loop the compiler writes as
// vector stores.
static void fill_pixels(uint32_t* out, int count, uint32_t colour) {
  for (int i = 0; i < count; ++i) out[i] = colour;
}

// Source row y enlarged to columns first..end-1 of the plan's width (kept
// at their own places in the row), made on first use this frame.
static const uint32_t* enlarged_row(ScalePlan& plan, const uint8_t* pixels, const uint32_t* colours,
                                    int y, int first, int end) {
  const int slot = y & 1;
  uint32_t* row = plan.enlarged.data() + static_cast<size_t>(slot) * plan.w;
  if (plan.enlarged_row[slot] == y) return row;
  const uint8_t* source = pixels + y * screen_width;
  int x = 0;
  for (const ColumnRun& run : plan.column_runs) {
    const int run_end = x + run.length;
    if (run_end > first) {
      uint32_t colour = colours[source[run.tap.source]];
      if (run.tap.next_weight != 0) {
        colour = blend_pixel(colour, colours[source[run.tap.source + 1]], run.tap.next_weight);
      }
      const int from = std::max(x, first);
      fill_pixels(row + from, std::min(run_end, end) - from, colour);
    }
    x = run_end;
    if (x >= end) break;
  }
  plan.enlarged_row[slot] = y;
  return row;
}

// Two enlarged rows mixed into one row of the picture, byte by byte in
// 16-bit arithmetic (what blend_pixel gives, as each byte's product fits in
// 16 bits), so that the compiler mixes many bytes per vector instruction.
static void blend_row(const uint32_t* upper, const uint32_t* lower, uint32_t weight, int length,
                      uint32_t* target) {
  const auto* a = reinterpret_cast<const uint8_t*>(upper);
  const auto* b = reinterpret_cast<const uint8_t*>(lower);
  auto* out = reinterpret_cast<uint8_t*>(target);
  const auto keep = static_cast<uint16_t>(256 - weight);
  const auto mix = static_cast<uint16_t>(weight);
  const int bytes = length * 4;
  for (int i = 0; i < bytes; ++i) {
    out[i] = static_cast<uint8_t>((a[i] * keep + b[i] * mix) >> 8);
  }
}

void scale_picture(ScalePlan& plan, const uint8_t* pixels, const uint32_t* colours, uint32_t* out,
                   int pitch, PictureRect area) {
  plan.enlarged_row[0] = plan.enlarged_row[1] = -1;
  const int first = area.x;
  const int end = area.x + area.w;
  const size_t row_bytes = static_cast<size_t>(area.w) * sizeof(uint32_t);
  for (int y = 0; y < area.h; ++y) {
    const ScaleTap tap = plan.rows[static_cast<size_t>(area.y + y)];
    uint32_t* target = out + static_cast<ptrdiff_t>(y) * pitch;
    const uint32_t* upper = enlarged_row(plan, pixels, colours, tap.source, first, end);
    if (tap.next_weight == 0) {
      std::memcpy(target, upper + first, row_bytes);
      continue;
    }
    const uint32_t* lower = enlarged_row(plan, pixels, colours, tap.source + 1, first, end);
    blend_row(upper + first, lower + first, tap.next_weight, area.w, target);
  }
}

void scale_picture(ScalePlan& plan, const uint8_t* pixels, const uint32_t* colours, uint32_t* out,
                   int pitch) {
  scale_picture(plan, pixels, colours, out, pitch, whole_picture(plan));
}
