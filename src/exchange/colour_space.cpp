// sRGB transfer curves and OKLab (Bjorn Ottosson's matrices).
#include "exchange/colour_space.h"

#include <cmath>

namespace {

struct Lab {
  double l, a, b;
};

// The matrices apply to linear light, so the transfer curve is undone first. White gives cube
// roots of about 1, hence l near 1 and a and b near 0.
Lab to_oklab(const Rgb& srgb) {
  const Rgb c = srgb_to_linear(srgb);
  const double l = std::cbrt(0.4122214708 * c.r + 0.5363325363 * c.g + 0.0514459929 * c.b);
  const double m = std::cbrt(0.2119034982 * c.r + 0.6806995451 * c.g + 0.1073969566 * c.b);
  const double s = std::cbrt(0.0883024619 * c.r + 0.2817188376 * c.g + 0.6299787005 * c.b);
  return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
          1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
          0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

}  // namespace

double srgb_to_linear(double component) {
  // The straight piece near black also takes negative input, keeping it out of pow. Its end,
  // 0.04045 / 12.92, is about 0.0031308, where linear_to_srgb switches, so the two undo each
  // other. On the curve, 0.5 becomes about 0.214.
  if (component <= 0.04045) return component / 12.92;
  return std::pow((component + 0.055) / 1.055, 2.4);
}

double linear_to_srgb(double component) {
  if (component <= 0.0031308) return component * 12.92;
  return 1.055 * std::pow(component, 1.0 / 2.4) - 0.055;
}

Rgb srgb_to_linear(const Rgb& colour) {
  return {srgb_to_linear(colour.r), srgb_to_linear(colour.g), srgb_to_linear(colour.b)};
}

Rgb linear_to_srgb(const Rgb& colour) {
  return {linear_to_srgb(colour.r), linear_to_srgb(colour.g), linear_to_srgb(colour.b)};
}

Rgb palette_colour(const PaletteRgb& palette, int index) {
  // index must be 0..255 and is not checked here; entry 16 reads bytes 48, 49 and 50.
  return {palette[3 * index] / 255.0, palette[3 * index + 1] / 255.0,
          palette[3 * index + 2] / 255.0};
}

int nearest_palette_entry(const PaletteRgb& palette, const Rgb& colour) {
  const Lab target = to_oklab(colour);
  int best = first_pickable_colour;
  double best_distance = INFINITY;
  for (int i = first_pickable_colour; i < 256; ++i) {
    const Lab entry = to_oklab(palette_colour(palette, i));
    const double dl = entry.l - target.l, da = entry.a - target.a, db = entry.b - target.b;
    // The squared distance ranks entries just as its root would, so no square root is taken.
    const double distance = dl * dl + da * da + db * db;
    // Strictly less keeps the lowest of equally near entries. A NaN in colour makes each
    // comparison false, and the result stays first_pickable_colour.
    if (distance < best_distance) {
      best_distance = distance;
      best = i;
    }
  }
  return best;
}
