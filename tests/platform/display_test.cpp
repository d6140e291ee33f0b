// The VGA adapter: mode sets, the DAC, and the text console drawing into
// display memory in mode 0x13.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/font8x8.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace {

// Drives the platform's mode sets, DAC and console, then checks the outcome in display memory, in
// DAC reads and in what the headless machine recorded. The fixture resets that machine before each
// of its tests, so write counts and recorded text start afresh. Console tests set mode 0x13,
// print, and compare whole character cells with the font table. The colour conversion and font
// tests use no fixture, since they work only on values and tables.
class Display : public ::testing::Test {
 protected:
  void SetUp() override { headless_reset(); }
};

// Whether the 8 x 8 cell at text column, row holds code's glyph in colour
// 15 on 0.
bool cell_shows(int column, int row, unsigned char code) {
  for (int j = 0; j < 8; ++j) {
    for (int i = 0; i < 8; ++i) {
      const uint8_t pixel = display_memory[(row * 8 + j) * screen_width + column * 8 + i];
      // Bit 7 is the leftmost dot: i = 0 tests 0x80 and i = 7 tests 0x01. Background pixels must
      // be exactly 0, so stray colour fails the cell too.
      const uint8_t expected = (font_8x8[code][j] & (0x80 >> i)) ? 15 : 0;
      if (pixel != expected) return false;
    }
  }
  return true;
}

TEST_F(Display, ModeSetClearsMemoryAndLoadsThePowerOnColours) {
  set_video_mode(0x13);
  // Memory and DAC are both dirtied first, so that the second mode set has something to undo.
  std::memset(display_memory, 9, display_size);
  for (int i = 0; i < dac_size; ++i) dac_write(i, 1, 2, 3);
  set_video_mode(0x13);
  EXPECT_EQ(video_mode(), 0x13);
  for (int i = 0; i < display_size; ++i) ASSERT_EQ(display_memory[i], 0) << i;

  struct Expected {
    int index;
    DacEntry colour;
  };
  // The text colours, the grey ramp, the three brightness bands of hue
  // rings, and the black tail.
  constexpr Expected samples[] = {
      {0, {0, 0, 0}},     {1, {0, 0, 42}},     {6, {42, 21, 0}},    {7, {42, 42, 42}},
      {8, {21, 21, 21}},  {11, {21, 63, 63}},  {15, {63, 63, 63}},  {16, {0, 0, 0}},
      {23, {24, 24, 24}}, {31, {63, 63, 63}},  {32, {0, 0, 63}},    {36, {63, 0, 63}},
      {40, {63, 0, 0}},   {44, {63, 63, 0}},   {48, {0, 63, 0}},    {52, {0, 63, 63}},
      {55, {0, 16, 63}},  {56, {31, 31, 63}},  {80, {45, 45, 63}},  {103, {45, 49, 63}},
      {104, {0, 0, 28}},  {128, {14, 14, 28}}, {152, {20, 20, 28}}, {176, {0, 0, 16}},
      {200, {8, 8, 16}},  {224, {11, 11, 16}}, {247, {11, 12, 16}}, {248, {0, 0, 0}},
      {255, {0, 0, 0}},
  };
  for (const Expected& sample : samples) {
    const DacEntry got = dac_read(sample.index);
    EXPECT_EQ(got.r, sample.colour.r) << "index " << sample.index;
    EXPECT_EQ(got.g, sample.colour.g) << "index " << sample.index;
    EXPECT_EQ(got.b, sample.colour.b) << "index " << sample.index;
  }
}

TEST_F(Display, DacKeepsSixBitsAndCountsWrites) {
  // Only the low six bits stay: 69 becomes 5 and 255 becomes 63. The three components together
  // count as one write.
  dac_write(200, 64 + 5, 255, 63);
  const DacEntry entry = dac_read(200);
  EXPECT_EQ(entry.r, 5);
  EXPECT_EQ(entry.g, 63);
  EXPECT_EQ(entry.b, 63);
  EXPECT_EQ(headless_dac_writes(), 1);
  EXPECT_EQ(headless_dac()[200].r, 5);
}

TEST(DacColour, WidensSixBitsToEightEvenly) {
  struct Case {
    uint8_t component;
    uint8_t widened;
  };
  // The scale is component * 255 / 63, rounded down: 62 gives 250. Repeating the top bits instead
  // would give 251, and 130 for 32.
  constexpr Case cases[] = {
      {0, 0},         {1, 4},    {32, 129},  // 129.5 truncated
      {62, 250},      {63, 255}, {64, 0},    // bits above the low six are not colour
      {64 + 32, 129},
  };
  for (const Case& c : cases) {
    const Rgb8 colour = dac_colour(DacEntry{c.component, 0, 63});
    EXPECT_EQ(colour.r, c.widened) << "component " << int{c.component};
    EXPECT_EQ(colour.g, 0);
    EXPECT_EQ(colour.b, 255);
    const Rgb8 swapped = dac_colour(DacEntry{63, 0, c.component});
    EXPECT_EQ(swapped.b, c.widened) << "component " << int{c.component};
  }
}

TEST(DacColour, TableHoldsEachEntryAtItsIndex) {
  DacEntry dac[dac_size] = {};
  dac[1] = DacEntry{63, 0, 32};
  dac[255] = DacEntry{1, 62, 63};
  const DacColours colours = dac_colours(dac);
  EXPECT_EQ(colours[0].r + colours[0].g + colours[0].b, 0);
  EXPECT_EQ(colours[1].r, 255);
  EXPECT_EQ(colours[1].g, 0);
  EXPECT_EQ(colours[1].b, 129);
  EXPECT_EQ(colours[255].r, 4);
  EXPECT_EQ(colours[255].g, 250);
  EXPECT_EQ(colours[255].b, 255);
}

TEST_F(Display, TextModeConsoleGoesToTheRecord) {
  console_print("KOB\n");
  set_video_mode(0x13);
  console_print("not recorded");
  // Going back to text mode must resume the record without dropping its earlier text.
  set_video_mode(0x03);
  console_print("bye\n");
  EXPECT_EQ(headless_console_output(), "KOB\nbye\n");
}

TEST_F(Display, GraphicsConsoleDrawsGlyphsFromTheCursor) {
  set_video_mode(0x13);
  console_print("AB\nC");
  EXPECT_TRUE(cell_shows(0, 0, 'A'));
  EXPECT_TRUE(cell_shows(1, 0, 'B'));
  EXPECT_TRUE(cell_shows(0, 1, 'C'));
  // The glyphs are the real ones: 'A' has dots, the space none.
  int dots = 0;
  for (int j = 0; j < 8; ++j) dots += __builtin_popcount(font_8x8['A'][j]);
  EXPECT_GT(dots, 10);
  for (int j = 0; j < 8; ++j) EXPECT_EQ(font_8x8[' '][j], 0);
  // A new mode set homes the cursor.
  set_video_mode(0x13);
  // The cursor was left at column 1, row 1, after the C, so without homing the Z would land there.
  console_print("Z");
  EXPECT_TRUE(cell_shows(0, 0, 'Z'));
}

TEST_F(Display, GraphicsConsoleWrapsAtColumnFortyAndScrollsPastRowTwentyFour) {
  set_video_mode(0x13);
  console_print(std::string(41, 'x').c_str());
  EXPECT_TRUE(cell_shows(39, 0, 'x'));
  EXPECT_TRUE(cell_shows(0, 1, 'x'));
  EXPECT_TRUE(cell_shows(1, 1, ' '));

  set_video_mode(0x13);
  console_print("top\n");
  // The feed after "top" reaches row 1, the next 23 reach row 24, and the last one scrolls.
  for (int row = 1; row < 25; ++row) console_print("\n");
  // 25 line feeds: "top" has scrolled off; the cursor stays on row 24.
  for (int i = 0; i < display_size; ++i) ASSERT_EQ(display_memory[i], 0) << i;
  // Each feed on row 24 scrolls by one, so the 2 rises two rows and the 1 rises one.
  console_print("2\n1\nend");
  EXPECT_TRUE(cell_shows(0, 22, '2'));
  EXPECT_TRUE(cell_shows(0, 23, '1'));
  EXPECT_TRUE(cell_shows(0, 24, 'e'));
  EXPECT_TRUE(cell_shows(2, 24, 'd'));

  // A full last row scrolls as soon as its fortieth character is drawn.
  set_video_mode(0x13);
  // These 24 feeds only reach the last row; the scroll comes from the text that follows.
  for (int row = 0; row < 24; ++row) console_print("\n");
  console_print(std::string(40, 'y').c_str());
  EXPECT_TRUE(cell_shows(0, 23, 'y'));
  EXPECT_TRUE(cell_shows(39, 23, 'y'));
  EXPECT_TRUE(cell_shows(0, 24, ' '));
}

TEST_F(Display, GraphicsConsoleHonoursReturnAndBackspace) {
  set_video_mode(0x13);
  // The return puts c over a, the first backspace goes back to column 0, and the second stays
  // there, so d replaces c. The b is never overwritten.
  console_print("ab\rc\b\bd");
  EXPECT_TRUE(cell_shows(0, 0, 'd'));
  EXPECT_TRUE(cell_shows(1, 0, 'b'));
}

TEST(Font, PrintableAsciiHasGlyphs) {
  for (int code = 33; code <= 126; ++code) {
    int dots = 0;
    // This sums row bytes rather than counting dots, which is enough: the sum is zero only when
    // all eight rows are blank.
    for (int j = 0; j < 8; ++j) dots += font_8x8[code][j];
    EXPECT_GT(dots, 0) << "code " << code;
  }
}

}  // namespace
