// The glyph table captured from the platform's console font, and text drawn
// from it: transparent (set pixels only) and opaque (whole 8 x 8 cells).
#pragma once

#include <cstdint>

constexpr int glyph_count = 128;
constexpr int glyph_size = 64;  // 8 x 8, one byte per pixel, 1 where a dot

// Glyph c at bytes c * 64 .. c * 64 + 63; only codes 32..126 are filled.
extern uint8_t font_glyphs[glyph_count * glyph_size];

// Every glyph empty, as before the capture (gfx_power_on).
void font_power_on();

// Clears screen, prints codes 32..126 through the console (mode 0x13, text
// cursor at 0, 0) and reads each character's cell back into its glyph.
void capture_font();

// Glyph bytes from the 8 x 8 cell of screen at x, y: 1 where not colour 0.
void capture_glyph(int32_t x, int32_t y, uint8_t* glyph);

// Text through screen, 8 pixels a character, unclipped; only the low byte
// of a colour counts. Transparent text writes the glyph's dots only,
// opaque text the whole cell (fg on the dots, bg elsewhere). Codes outside
// 0..127 draw as blank glyphs.

void draw_char(int32_t x, int32_t y, int color, int ch);
void draw_text(int32_t x, int32_t y, int color, const char* text);
void draw_char_opaque(int32_t x, int32_t y, int fg, int bg, int ch);
void draw_text_opaque(int32_t x, int32_t y, int fg, int bg, const char* text);
