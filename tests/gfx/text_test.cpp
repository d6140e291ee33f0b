// The font captured from the console, and transparent and opaque text
// drawn from it.
#include "gfx/text.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/canvas.h"
#include "platform/headless/headless.h"
#include "support/gfx_support.h"

namespace {

constexpr uint8_t untouched = 0xEE;

using Image = std::array<uint8_t, display_size>;

Image display_now() {
  Image image;
  std::memcpy(image.data(), display_memory, display_size);
  return image;
}

bool blank_glyph(int code) {
  for (int i = 0; i < glyph_size; ++i) {
    if (font_glyphs[code * glyph_size + i] != 0) return false;
  }
  return true;
}

// Captures the font the way start-up does, on a freshly powered machine.
class Text : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_drawing();
    std::memset(font_glyphs, 0, sizeof font_glyphs);
    set_video_mode(0x13);
    capture_font();
  }
};

TEST_F(Text, CaptureFillsThePrintableCodesOnly) {
  for (int code = 0; code < glyph_count; ++code) {
    EXPECT_EQ(blank_glyph(code), code <= 32 || code >= 127) << code;
  }
  for (int i = 0; i < glyph_count * glyph_size; ++i) ASSERT_LE(font_glyphs[i], 1) << i;
}

// The captured glyphs, drawn in the console's colour 15, reproduce what
// the console itself draws for the same characters, cell for cell.
TEST_F(Text, CapturedGlyphsDrawWhatTheConsoleDraws) {
  std::string printable;
  for (int code = 32; code <= 126; ++code) printable += static_cast<char>(code);

  set_video_mode(0x13);
  console_print(printable.c_str());
  const Image by_console = display_now();

  fill_screen(0);
  for (size_t start = 0, row = 0; start < printable.size(); start += 40, ++row) {
    draw_text(0, static_cast<int32_t>(8 * row), 15, printable.substr(start, 40).c_str());
  }
  EXPECT_EQ(display_now(), by_console);
  EXPECT_GT(count_pixels_not(display_memory, 0), 95 * 4);
}

// What a string should leave on a screen of untouched pixels, built from
// the glyph table: opaque text fills whole cells, transparent text only
// the dots; codes outside the table are blank cells.
Image expected_text(int32_t x, int32_t y, uint8_t fg, uint8_t bg, bool opaque, const char* text) {
  Image image;
  image.fill(untouched);
  for (int k = 0; text[k] != '\0'; ++k) {
    const int code = static_cast<unsigned char>(text[k]);
    for (int j = 0; j < 8; ++j) {
      for (int i = 0; i < 8; ++i) {
        const bool dot = code < glyph_count && font_glyphs[code * glyph_size + j * 8 + i] == 1;
        uint8_t& pixel = image[(y + j) * screen_width + x + 8 * k + i];
        if (dot) {
          pixel = fg;
        } else if (opaque) {
          pixel = bg;
        }
      }
    }
  }
  return image;
}

const char* const sample_texts[] = {
    "",                   // nothing at all
    " ",                  // a blank glyph
    "Wrong file format",  //
    "X:   -12 Y:     7",  //
    "\x01\x1f\x7f",       // control codes and 127: blank
    "\x80\xff",           // beyond the table: blank, never read past it
    "_~g|",               //
};

TEST_F(Text, TransparentTextWritesOnlyGlyphDots) {
  for (const char* text : sample_texts) {
    std::memset(display_memory, untouched, display_size);
    draw_text(13, 101, 0x30C, text);
    EXPECT_EQ(display_now(), expected_text(13, 101, 0x0C, 0, false, text)) << '"' << text << '"';
  }
}

TEST_F(Text, OpaqueTextWritesWholeCells) {
  for (const char* text : sample_texts) {
    std::memset(display_memory, untouched, display_size);
    draw_text_opaque(13, 101, 0x10A, 0x207, text);
    EXPECT_EQ(display_now(), expected_text(13, 101, 0x0A, 0x07, true, text)) << '"' << text << '"';
    EXPECT_EQ(count_pixels_not(display_memory, untouched), 64 * static_cast<int>(std::strlen(text)))
        << '"' << text << '"';
  }
}

TEST_F(Text, OpaqueStatusTextCoversItsCells) {
  std::memset(display_memory, untouched, display_size);
  draw_text_opaque(2, 190, 0, 7, "Wrong file format");
  const auto pixels = pixels_not(display_memory, untouched);
  ASSERT_EQ(pixels.size(), 17u * 64u);
  EXPECT_EQ(pixels.front(), (PixelAt{2, 190}));
  EXPECT_EQ(pixels.back(), (PixelAt{137, 197}));
}

TEST_F(Text, CharactersOutsideTheTableAreBlank) {
  for (int code : {-1, -128, 128, 255, 100000}) {
    std::memset(display_memory, untouched, display_size);
    draw_char(40, 50, 9, code);
    EXPECT_EQ(count_pixels_not(display_memory, untouched), 0) << code;
    draw_char_opaque(40, 50, 9, 4, code);
    EXPECT_EQ(pixels_not(display_memory, 4).size(), size_t{display_size - 64}) << code;
    EXPECT_EQ(count_pixels_not(display_memory, untouched), 64) << code;
  }
}

}  // namespace
