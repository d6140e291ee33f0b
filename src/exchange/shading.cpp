// Lambert's law with an ambient floor, in linear light.
#include "exchange/shading.h"

#include <algorithm>
#include <cmath>

// Turns a triangle's corners into a unit normal in the Front view's axes, the normal and a unit
// light into a share, and that share into a scaled colour.
bool normalise(Direction& direction) {
  const double length = std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] +
                                  direction[2] * direction[2]);
  if (!std::isfinite(length) || length == 0.0) return false;
  for (double& c : direction) c /= length;
  return true;
}

Direction front_view_direction(const std::array<double, 3>& model) {
  // Model (1, 2, 3) becomes (-1, 3, 2). One flip and one swap make a rotation, so
  // counter-clockwise triangles stay so.
  return {-model[0], model[2], model[1]};
}

Direction front_view_normal(const std::array<double, 3>& a, const std::array<double, 3>& b,
                            const std::array<double, 3>& c) {
  const Direction p = front_view_direction(a), q = front_view_direction(b),
                  r = front_view_direction(c);
  const Direction u{q[0] - p[0], q[1] - p[1], q[2] - p[2]};
  const Direction v{r[0] - p[0], r[1] - p[1], r[2] - p[2]};
  Direction normal{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
  if (!normalise(normal)) return {0.0, 0.0, 0.0};
  return normal;
}

double light_share(const Direction& normal, const Direction& light) {
  const double facing = normal[0] * light[0] + normal[1] * light[1] + normal[2] * light[2];
  // A zero normal gets the ambient share alone; a facing of 0.5 gives 0.35 + 0.65 x 0.5 = 0.675.
  return ambient_share + (1.0 - ambient_share) * std::max(0.0, facing);
}

Rgb lit_colour(const Rgb& base, double share) {
  const Rgb linear = srgb_to_linear(base);
  return linear_to_srgb(Rgb{linear.r * share, linear.g * share, linear.b * share});
}
