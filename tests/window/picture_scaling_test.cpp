// The processor's sharp enlargement: its tables against the two-step
// enlargement worked out in floating point, and the pixels it writes.
#include "platform/sdl/picture_scaling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace {

// Checks the enlargement of the 320 x 200 picture from its tables to its finished pixels.
// plan_scaling works out a tap for each output column and row, naming a source pixel and the
// weight of the one after it; scale_picture then looks up colours and mixes neighbours by those
// taps. The last tests follow a partial redraw: changed_area finds what differs, scaled_area turns
// that into output pixels, and scale_picture draws only those. In each TapCase the sharp size is a
// whole multiple of the source size.
struct TapCase {
  int source, sharp, output;
};

// Sizes from the windows the editor meets: exact multiples, shrinking by a
// fraction of a block, and enlarging past the largest texture.
constexpr TapCase tap_cases[] = {
    {320, 1280, 1280}, {200, 1200, 1200}, {200, 1000, 960}, {320, 960, 667},
    {200, 600, 500},   {320, 640, 640},   {200, 600, 480},  {320, 1920, 1920},
    {200, 1600, 1440}, {320, 2240, 2133}, {200, 400, 211},  {320, 320, 1000},
};

// What linear smoothing of the exactly enlarged line shows at output pixel
// i, for a line whose source pixel s has the value s.
double smoothed(const TapCase& c, int i) {
  const int block = c.sharp / c.source;
  // Pixel centres are matched, hence the two halves. For 200 to 1000 to 960, output pixel 4 falls
  // at 4.5 * 1000 / 960 - 0.5 = 4.1875 on the enlarged line.
  double position = (i + 0.5) * c.sharp / c.output - 0.5;
  // When enlarging past the sharp size the first and last centres fall outside the line: for 320
  // to 1000, pixel 0 lands at -0.34 and is held at 0.
  position = std::fmin(std::fmax(position, 0.0), c.sharp - 1.0);
  const double left = std::floor(position);
  const double right = std::fmin(left + 1, c.sharp - 1.0);
  const double fraction = position - left;
  // Inside one block both terms name the same source pixel and the fraction cancels out. At 4.1875
  // with blocks of five, enlarged pixels 4 and 5 belong to source pixels 0 and 1, so the result is
  // 0.1875, a weight of 48 in 256.
  return std::floor(left / block) * (1 - fraction) + std::floor(right / block) * fraction;
}

TEST(PictureScaling, TapsFollowTheSmoothedExactEnlargement) {
  for (const TapCase& c : tap_cases) {
    std::vector<ScaleTap> taps(static_cast<size_t>(c.output));
    scale_taps(c.source, c.sharp, c.output, taps.data());
    int blended = 0;
    for (int i = 0; i < c.output; ++i) {
      const ScaleTap t = taps[static_cast<size_t>(i)];
      // Never reads outside the source line.
      ASSERT_LT(t.source, c.source) << c.output << " at " << i;
      // The following source pixel is needed only with a weight above zero, so a tap on the last
      // pixel must have weight 0.
      if (t.next_weight > 0) {
        ASSERT_LT(t.source + 1, c.source) << c.output << " at " << i;
        ++blended;
      }
      // As source pixel s has the value s, a tap reads as a single number. Weights come in steps
      // of 1/256, so correct rounding is off by half a step at most.
      const double shown = t.source + t.next_weight / 256.0;
      ASSERT_NEAR(shown, smoothed(c, i), 0.5 / 256 + 1e-9) << c.output << " at " << i;
    }
    // Shrinking the enlarged line: at most one mixed pixel where two blocks
    // meet.
    if (c.output <= c.sharp) {
      // A line of n source pixels has n - 1 places where blocks meet, so the mixed pixels must
      // number fewer than n.
      EXPECT_LT(blended, c.source) << c.output;
    }
  }
}

TEST(PictureScaling, ExactMultiplesAreBlocksWithoutMixing) {
  const TapCase cases[] = {{320, 1280, 1280}, {200, 1200, 1200}, {200, 600, 600}};
  for (const TapCase& c : cases) {
    std::vector<ScaleTap> taps(static_cast<size_t>(c.output));
    scale_taps(c.source, c.sharp, c.output, taps.data());
    // Sharp and output sizes are equal here, so each source pixel covers exactly this many
    // outputs: with blocks of 4, output 7 shows source pixel 1.
    const int block = c.output / c.source;
    for (int i = 0; i < c.output; ++i) {
      EXPECT_EQ(taps[static_cast<size_t>(i)].source, i / block) << c.output << " at " << i;
      EXPECT_EQ(taps[static_cast<size_t>(i)].next_weight, 0) << c.output << " at " << i;
    }
  }
}

TEST(PictureScaling, RowsOfA1280By960PictureMixOnlyWhereBlocksMeet) {
  ScalePlan plan;
  plan_scaling(PictureRect{0, 0, 1280, 960}, plan);
  for (int x = 0; x < 1280; ++x) {
    ASSERT_EQ(plan.columns[static_cast<size_t>(x)].source, x / 4);
    ASSERT_EQ(plan.columns[static_cast<size_t>(x)].next_weight, 0);
  }
  // Rows come from blocks of five, 1000 shrunk to 960: between two mixed
  // rows lie at least three plain ones, all of one source row.
  int plain_run = 0;
  int mixed = 0;
  for (int y = 0; y < 960; ++y) {
    const ScaleTap t = plan.rows[static_cast<size_t>(y)];
    if (t.next_weight == 0) {
      ++plain_run;
      continue;
    }
    ++mixed;
    // The first mixed row is row 4, after plain rows 0 to 3. Each source row covers 4.8 output
    // rows, so the plain runs vary in length.
    EXPECT_GE(plain_run, 3) << y;
    EXPECT_EQ(plan.rows[static_cast<size_t>(y - 1)].source, t.source) << y;
    EXPECT_EQ(plan.rows[static_cast<size_t>(y + 1)].source, t.source + 1) << y;
    plain_run = 0;
  }
  // Without a mixed row the checks in the loop would never have run.
  EXPECT_GT(mixed, 0);
}

TEST(PictureScaling, MixesEachByteOnItsOwn) {
  struct BlendCase {
    uint32_t a, b, weight, expected;
  };
  // Weights are out of 256 and each byte is truncated: 255 * 128 / 256 = 127.5 gives 0x7F. In the
  // fourth case the bytes come to 191.25 and 63.75, giving 0xBF and 0x3F.
  const BlendCase cases[] = {
      {0x12345678u, 0x9ABCDEF0u, 0, 0x12345678u},
      {0x12345678u, 0x12345678u, 200, 0x12345678u},
      {0x00000000u, 0xFFFFFFFFu, 128, 0x7F7F7F7Fu},
      {0x00FF00FFu, 0xFF00FF00u, 64, 0x3FBF3FBFu},  // no carry between bytes
      {0xFFFFFFFFu, 0xFFFFFFFFu, 255, 0xFFFFFFFFu},
  };
  for (const BlendCase& c : cases) {
    EXPECT_EQ(blend_pixel(c.a, c.b, c.weight), c.expected) << std::hex << c.a << " " << c.b;
  }
}

std::vector<uint8_t> numbered_pixels() {
  std::vector<uint8_t> pixels(display_size);
  // Neighbours in a row differ by 7 and pixels one above the other by 193, modulo 256, so reading
  // the wrong column or row changes the value.
  for (int i = 0; i < display_size; ++i) pixels[static_cast<size_t>(i)] = uint8_t(i * 7 + i / 320);
  return pixels;
}

std::vector<uint32_t> grey_colours() {
  std::vector<uint32_t> colours(dac_size);
  // Each index a pixel byte can hold gets its own grey with a zero top byte, so no drawn pixel can
  // equal the 0xDEADBEEF filler.
  for (int i = 0; i < dac_size; ++i) colours[static_cast<size_t>(i)] = 0x010101u * uint32_t(i);
  return colours;
}

TEST(PictureScaling, ExactMultipleShowsEveryPixelAsItsBlock) {
  const std::vector<uint8_t> pixels = numbered_pixels();
  const std::vector<uint32_t> colours = grey_colours();
  ScalePlan plan;
  plan_scaling(PictureRect{0, 0, 960, 600}, plan);
  std::vector<uint32_t> out(960 * 600, 0xDEADBEEFu);
  scale_picture(plan, pixels.data(), colours.data(), out.data(), 960);
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 960; ++x) {
      ASSERT_EQ(out[size_t(y) * 960 + x], colours[pixels[size_t(y / 3) * 320 + x / 3]])
          << x << "," << y;
    }
  }
}

TEST(PictureScaling, SmoothedPictureFollowsTheTablesAndKeepsToItsRows) {
  const std::vector<uint8_t> pixels = numbered_pixels();
  const std::vector<uint32_t> colours = grey_colours();
  ScalePlan plan;
  plan_scaling(PictureRect{0, 0, 667, 500}, plan);
  // Wider than the picture, so that each output row ends in 33 pixels that must keep their filler.
  const int pitch = 700;
  std::vector<uint32_t> out(size_t(pitch) * 500, 0xDEADBEEFu);
  // Twice over: the second time starts with rows enlarged the first time.
  for (int pass = 0; pass < 2; ++pass) {
    scale_picture(plan, pixels.data(), colours.data(), out.data(), pitch);
  }
  // Works out one output pixel of an enlarged source row from the plan. The expected value mixes
  // across first and down second; each mix truncates, so the other order could differ in the last
  // bit.
  auto row_pixel = [&](int sy, int x) {
    const ScaleTap c = plan.columns[size_t(x)];
    const uint32_t left = colours[pixels[size_t(sy) * 320 + c.source]];
    // Returning here also avoids reading past the end of the row when the tap is on the last
    // column.
    if (c.next_weight == 0) return left;
    return blend_pixel(left, colours[pixels[size_t(sy) * 320 + c.source + 1]], c.next_weight);
  };
  for (int y = 0; y < 500; ++y) {
    const ScaleTap r = plan.rows[size_t(y)];
    for (int x = 0; x < 667; ++x) {
      uint32_t expected = row_pixel(r.source, x);
      if (r.next_weight != 0) {
        expected = blend_pixel(expected, row_pixel(r.source + 1, x), r.next_weight);
      }
      ASSERT_EQ(out[size_t(y) * pitch + x], expected) << x << "," << y;
    }
    for (int x = 667; x < pitch; ++x) ASSERT_EQ(out[size_t(y) * pitch + x], 0xDEADBEEFu);
  }
}

TEST(PictureScaling, ChangedAreaHoldsEveryChangedPixelAndNoMore) {
  struct AreaCase {
    std::vector<std::pair<int, int>> changed;  // column, row
    SourceRect expected;
  };
  // Sizes count both end pixels: columns 10 to 200 make a width of 191 and rows 20 to 120 a height
  // of 101. No change at all gives an empty rectangle.
  const AreaCase cases[] = {
      {{}, {0, 0, 0, 0}},
      {{{0, 0}}, {0, 0, 1, 1}},
      {{{319, 199}}, {319, 199, 1, 1}},
      {{{10, 50}, {200, 20}, {40, 120}}, {10, 20, 191, 101}},
      {{{0, 100}, {319, 100}}, {0, 100, 320, 1}},
  };
  const std::vector<uint8_t> before = numbered_pixels();
  for (const AreaCase& c : cases) {
    std::vector<uint8_t> after = before;
    for (auto [x, y] : c.changed) after[size_t(y) * 320 + size_t(x)] ^= 0x5A;
    const SourceRect got = changed_area(before.data(), after.data(), 0, 200);
    EXPECT_EQ(got.x, c.expected.x) << c.changed.size();
    EXPECT_EQ(got.y, c.expected.y) << c.changed.size();
    EXPECT_EQ(got.w, c.expected.w) << c.changed.size();
    EXPECT_EQ(got.h, c.expected.h) << c.changed.size();
  }
  // The left edge comes from the first rectangle and the top from the second. Columns 10 to 100
  // and rows 2 to 24 make 91 by 23.
  const SourceRect joined = joined_area({10, 20, 5, 5}, {100, 2, 1, 1});
  EXPECT_EQ(joined.x, 10);
  EXPECT_EQ(joined.y, 2);
  EXPECT_EQ(joined.w, 91);
  EXPECT_EQ(joined.h, 23);
}

// Changes limited to rows 20..27: the band's own rectangle, and nothing in
// the bands around it.
TEST(PictureScaling, ChangedAreaKeepsToItsRows) {
  const std::vector<uint8_t> before = numbered_pixels();
  std::vector<uint8_t> after = before;
  // Rows 19 and 28 lie just outside the band. Letting either in would move the left edge to column
  // 5 or widen the area to column 90.
  after[size_t(19) * 320 + 5] ^= 1;
  after[size_t(21) * 320 + 30] ^= 1;
  after[size_t(27) * 320 + 60] ^= 1;
  after[size_t(28) * 320 + 90] ^= 1;
  const SourceRect band = changed_area(before.data(), after.data(), 20, 8);
  EXPECT_EQ(band.x, 30);
  // The row is counted from the top of the picture, not of the band.
  EXPECT_EQ(band.y, 21);
  EXPECT_EQ(band.w, 31);
  EXPECT_EQ(band.h, 7);
  EXPECT_EQ(changed_area(before.data(), after.data(), 0, 19).w, 0);
}

// A picture drawn whole, then display memory changed and only the scaled
// areas of each band's changes drawn again, as the window does: the same
// pixels as drawing the new picture whole, at exact multiples and at sizes
// that mix neighbours.
TEST(PictureScaling, PartialUpdateGivesTheWholePicture) {
  const PictureRect sizes[] = {
      {0, 0, 1920, 1440}, {0, 0, 1280, 960}, {0, 0, 667, 500}, {0, 0, 640, 480}, {0, 0, 1000, 750}};
  struct Change {
    const char* what;
    std::vector<SourceRect> rects;
  };
  const Change changes[] = {
      {"top left pixel", {{0, 0, 1, 1}}},
      {"bottom right pixel", {{319, 199, 1, 1}}},
      {"last row", {{0, 199, 320, 1}}},
      {"one column", {{159, 0, 1, 200}}},
      {"the view window", {{40, 12, 240, 176}}},
      {"a small block", {{101, 77, 3, 5}}},
      {"everything", {{0, 0, 320, 200}}},
      // Across band edges, in other columns in each band.
      {"a staircase", {{10, 6, 4, 3}, {50, 8, 2, 2}, {200, 15, 3, 2}, {300, 16, 5, 9}}},
  };
  const std::vector<uint8_t> before = numbered_pixels();
  const std::vector<uint32_t> colours = grey_colours();
  for (const PictureRect& size : sizes) {
    ScalePlan plan;
    plan_scaling(size, plan);
    const int pitch = size.w + 3;
    for (const Change& change : changes) {
      std::vector<uint8_t> after = before;
      for (const SourceRect& r : change.rects) {
        for (int y = r.y; y < r.y + r.h; ++y) {
          for (int x = r.x; x < r.x + r.w; ++x) {
            // A byte never equals 255 minus itself, so every pixel in the rectangle really
            // changes. The rectangles of one change must not overlap, or the shared pixels would
            // flip back.
            after[size_t(y) * 320 + size_t(x)] = uint8_t(255 - after[size_t(y) * 320 + size_t(x)]);
          }
        }
      }
      std::vector<uint32_t> whole(size_t(pitch) * size_t(size.h), 0xDEADBEEFu);
      scale_picture(plan, after.data(), colours.data(), whole.data(), pitch);
      std::vector<uint32_t> partial(size_t(pitch) * size_t(size.h), 0xDEADBEEFu);
      // Starts from the old picture, so any output pixel the band updates miss stays stale and
      // fails the comparison.
      scale_picture(plan, before.data(), colours.data(), partial.data(), pitch);
      for (int band = 0; band < change_bands; ++band) {
        const SourceRect changed =
            changed_area(before.data(), after.data(), band * change_band_rows, change_band_rows);
        // The area must also take in output pixels that only mix a changed source pixel with an
        // unchanged neighbour.
        const PictureRect area = scaled_area(plan, changed);
        // A band without changes gives an empty area and is skipped.
        if (area.w == 0) continue;
        ASSERT_LE(area.x + area.w, size.w);
        ASSERT_LE(area.y + area.h, size.h);
        // The output pointer must be the area's own top left pixel, while the pitch remains that
        // of the whole picture.
        scale_picture(plan, after.data(), colours.data(),
                      partial.data() + size_t(area.y) * size_t(pitch) + size_t(area.x), pitch,
                      area);
      }
      // Comparing the entire buffers also covers the three filler pixels at the end of each row.
      ASSERT_EQ(partial, whole) << size.w << "x" << size.h << ", " << change.what;
    }
  }
}

}  // namespace
