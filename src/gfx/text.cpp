// The glyph table, captured from what the platform's console draws into
// display memory, and transparent and opaque text drawn from it.
#include "gfx/text.h"

#include <cstring>
#include <iterator>

#include "gfx/canvas.h"
#include "platform/platform.h"

uint8_t font_glyphs[glyph_count * glyph_size];

void font_power_on() { std::memset(font_glyphs, 0, sizeof font_glyphs); }

constexpr int32_t cell = 8;  // pixels a side of a character cell

// The printable codes 32..126 go onto five console lines, one 8 x 8 text
// cell each, from the top-left corner that the mode switch leaves.
struct CaptureLine {
  int first_code;
  int count;
};
constexpr CaptureLine capture_lines[] = {{32, 20}, {52, 20}, {72, 20}, {92, 20}, {112, 15}};
constexpr int longest_capture_line = 20;

constexpr bool capture_lines_cover_printable_codes() {
  int next = 32;
  for (const CaptureLine& line : capture_lines) {
    if (line.first_code != next || line.count > longest_capture_line) return false;
    next += line.count;
  }
  return next == 127;
}
static_assert(capture_lines_cover_printable_codes());
static_assert(longest_capture_line * cell <= screen_width);

void capture_glyph(int32_t x, int32_t y, uint8_t* glyph) {
  for (int32_t j = 0; j < cell; ++j) {
    const uint8_t* row = screen + row_offset[y + j] + x;
    for (int32_t i = 0; i < cell; ++i) glyph[j * cell + i] = row[i] != 0 ? 1 : 0;
  }
}

// The screen is cleared first so that only the console's dots are set;
// the palette is black meanwhile, so none of it shows.
void capture_font() {
  fill_screen(0);
  for (const CaptureLine& line : capture_lines) {
    char text[longest_capture_line + 2] = {};
    for (int k = 0; k < line.count; ++k) text[k] = static_cast<char>(line.first_code + k);
    text[line.count] = '\n';
    console_print(text);
  }
  for (int32_t r = 0; r < static_cast<int32_t>(std::size(capture_lines)); ++r) {
    for (int32_t k = 0; k < capture_lines[r].count; ++k) {
      const int code = capture_lines[r].first_code + k;
      capture_glyph(k * cell, r * cell, font_glyphs + code * glyph_size);
    }
  }
}

// The glyph of a code, or none for a code outside 0..127 (a string's bytes
// from 128 up, or a negative code): those draw as blank cells.
static const uint8_t* glyph_of(int ch) {
  if (ch < 0 || ch >= glyph_count) return nullptr;
  return font_glyphs + ch * glyph_size;
}

void draw_char(int32_t x, int32_t y, int color, int ch) {
  const uint8_t* glyph = glyph_of(ch);
  if (glyph == nullptr) return;
  const uint8_t index = static_cast<uint8_t>(color);
  for (int32_t j = 0; j < cell; ++j) {
    uint8_t* row = screen + row_offset[y + j] + x;
    for (int32_t i = 0; i < cell; ++i) {
      if (glyph[j * cell + i]) row[i] = index;
    }
  }
}

void draw_char_opaque(int32_t x, int32_t y, int fg, int bg, int ch) {
  const uint8_t* glyph = glyph_of(ch);
  const uint8_t fore = static_cast<uint8_t>(fg);
  const uint8_t back = static_cast<uint8_t>(bg);
  for (int32_t j = 0; j < cell; ++j) {
    uint8_t* row = screen + row_offset[y + j] + x;
    for (int32_t i = 0; i < cell; ++i)
      row[i] = glyph != nullptr && glyph[j * cell + i] ? fore : back;
  }
}

void draw_text(int32_t x, int32_t y, int color, const char* text) {
  for (int32_t k = 0; text[k] != '\0'; ++k) {
    draw_char(x + cell * k, y, color, static_cast<unsigned char>(text[k]));
  }
}

void draw_text_opaque(int32_t x, int32_t y, int fg, int bg, const char* text) {
  for (int32_t k = 0; text[k] != '\0'; ++k) {
    draw_char_opaque(x + cell * k, y, fg, bg, static_cast<unsigned char>(text[k]));
  }
}
