// The PC's built-in 8 x 8 character set, which the text console draws in
// mode 0x13. The editor never reads this table: it captures its glyphs
// from what the console draws (src/gfx), as it did on the PC.
#pragma once

#include <cstdint>

constexpr int font_8x8_codes = 256;

// One byte per glyph row, top row first; bit 7 is the leftmost pixel.
// Codes 32..126 are ASCII; 128..255 follow the PC's code page where the
// source font has the character; the rest are blank.
extern const uint8_t font_8x8[font_8x8_codes][8];
