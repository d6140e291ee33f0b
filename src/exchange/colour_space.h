// Colours between the files and the editor's palette: sRGB and linear
// light, and the nearest palette entry in OKLab, a perceptual colour space
// in which equal distances look like equal differences.
#pragma once

#include <array>
#include <cstdint>

// Components 0..1.
struct Rgb {
  double r, g, b;
};

double srgb_to_linear(double component);
double linear_to_srgb(double component);
Rgb srgb_to_linear(const Rgb& colour);
Rgb linear_to_srgb(const Rgb& colour);

// The editor's palette as 8-bit sRGB r, g, b, entry by entry.
using PaletteRgb = std::array<uint8_t, 768>;

// The colour picker offers colours 16..255, so an imported triangle takes
// one of those.
constexpr int first_pickable_colour = 16;

// The pickable palette entry nearest to colour (sRGB) in OKLab; of equally
// near entries the lowest.
int nearest_palette_entry(const PaletteRgb& palette, const Rgb& colour);

// A palette entry as sRGB 0..1.
Rgb palette_colour(const PaletteRgb& palette, int index);
