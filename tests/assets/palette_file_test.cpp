// The palette in kob20b.pal: the standard colours the editor draws its
// interface with, and the fifteen ramps the colour picker offers.
#include <gtest/gtest.h>

#include "assets/data_files.h"

namespace {

struct Rgb {
  int r, g, b;
};

// The VGA's power-on colours in 6-bit DAC values.
constexpr Rgb standard_colours[16] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};

class PaletteFile : public ::testing::Test {
 protected:
  void SetUp() override {
    bytes = read_data_file("kob20b.pal");
    ASSERT_EQ(bytes.size(), 768u);
  }
  Rgb entry(int i) const { return {bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]}; }
  std::vector<uint8_t> bytes;
};

int luminance(Rgb c) { return 299 * c.r + 587 * c.g + 114 * c.b; }

TEST_F(PaletteFile, FirstSixteenAreTheStandardColours) {
  for (int i = 0; i < 16; ++i) {
    Rgb c = entry(i);
    EXPECT_EQ(c.r, standard_colours[i].r) << i;
    EXPECT_EQ(c.g, standard_colours[i].g) << i;
    EXPECT_EQ(c.b, standard_colours[i].b) << i;
  }
}

// Colour 16 + 16k + r is row r of picker column k: each column a ramp
// from dark at the top to light at the bottom. Only the greys reach black
// and white; the hues keep their colour at both ends.
TEST_F(PaletteFile, EachPickerColumnRunsDarkToLight) {
  for (uint8_t c : bytes) ASSERT_LE(c, 63);  // six bits, as the DAC holds them
  for (int k = 0; k < 15; ++k) {
    int base = 16 + 16 * k;
    for (int r = 1; r < 16; ++r) {
      EXPECT_LT(luminance(entry(base + r - 1)), luminance(entry(base + r)))
          << "column " << k << " row " << r;
    }
    if (k == 0) continue;
    Rgb darkest = entry(base);
    Rgb lightest = entry(base + 15);
    EXPECT_GT(darkest.r + darkest.g + darkest.b, 0) << "column " << k;
    EXPECT_FALSE(lightest.r == 63 && lightest.g == 63 && lightest.b == 63) << "column " << k;
  }
}

}  // namespace
