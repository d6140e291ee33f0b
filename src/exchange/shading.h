// The light an import bakes into each triangle's colour, since the editor
// draws none: a fixed light from a direction in the Front view's axes
// (X to the right, Y up, Z toward the viewer), in linear light, with an
// ambient share so that no face turns black.
#pragma once

#include <array>

#include "exchange/colour_space.h"

using Direction = std::array<double, 3>;

// From the viewer's upper left front.
constexpr Direction default_light{-1.0, 1.0, 1.0};

// What a face turned away from the light keeps of its colour.
constexpr double ambient_share = 0.35;

// direction scaled to length 1. False when it has no length or is not finite.
bool normalise(Direction& direction);

// The Front view's direction of a model-axes one (model x is the Front
// view's -X, model y its Z, model z its Y).
Direction front_view_direction(const std::array<double, 3>& model);

// The outward normal, length 1, of the counter-clockwise triangle a, b, c
// (model axes) in the Front view's axes; zero when it has no area.
Direction front_view_normal(const std::array<double, 3>& a, const std::array<double, 3>& b,
                            const std::array<double, 3>& c);

// How much of its colour a face of that normal shows under the light
// (length 1): ambient_share + (1 - ambient_share) x max(0, normal . light).
double light_share(const Direction& normal, const Direction& light);

// The sRGB colour base shows at that share of the light, scaled in linear light.
Rgb lit_colour(const Rgb& base, double share);
