// Sample objects swept and assembled: the torus knot and the spaceship.
#include <cmath>

#include "samples.h"
#include "shapes.h"

namespace {

constexpr double pi = 3.14159265358979323846;

}  // namespace

Mesh build_knot() {
  // A (2, 3) torus knot facing the viewer, its tube passing through the
  // colours of the picker from red round to rose.
  constexpr int p = 2, q = 3, points = 60;
  constexpr double ring = 150, swing = 70, thickness = 30;
  constexpr const char *ramps[] = {"red",  "orange", "gold", "lime",   "green", "sea",
                                   "cyan", "sky",    "blue", "violet", "plum",  "rose"};
  constexpr int ramp_count = sizeof ramps / sizeof ramps[0];
  Tube tube;
  tube.closed = true;
  tube.sides = 8;
  for (int k = 0; k < points; ++k) {
    const double t = 2 * pi * k / points;
    const Vec core = {ring * std::cos(p * t), ring * std::sin(p * t), 0};
    const double out = swing * std::cos(q * t);
    const Vec centre = {(ring + out) * std::cos(p * t), (ring + out) * std::sin(p * t),
                        swing * std::sin(q * t)};
    tube.path.push_back(centre);
    tube.radii.push_back(thickness);
    tube.toward.push_back(centre - core);
    tube.paints.push_back(paint(ramps[k * ramp_count / points], 3, 14));
  }
  Mesh mesh;
  add_tube(mesh, tube);
  return mesh;
}

Mesh build_spaceship() {
  Mesh mesh;
  const Paint hull = paint("grey", 5, 14);
  const Paint stripe = paint("red", 4, 13);

  // The hull runs along Z, its nose toward the viewer.
  Lathe body;
  body.origin = {0, 0, -230};
  body.axis = {0, 0, 1};
  body.front = {0, 1, 0};
  body.segments = 8;
  body.profile = {{0, 0}, {40, 0}, {50, 40}, {56, 150}, {50, 290}, {30, 380}, {12, 440}, {0, 455}};
  body.bands = {paint("grey", 2, 6), hull, hull, hull, stripe, hull, stripe};
  add_lathe(mesh, body);

  Lathe canopy;
  canopy.origin = {0, 36, 20};
  canopy.axis = {0, 0, 1};
  canopy.front = {0, 1, 0};
  canopy.segments = 8;
  canopy.profile = {{0, 0}, {20, 15}, {26, 70}, {16, 125}, {0, 150}};
  canopy.bands = {paint("cyan", 4, 14)};
  add_lathe(mesh, canopy);

  // Swept wings, thinner at the tips, and a fin on the back.
  const Paint wing = paint("blue", 3, 12);
  const Paint wing_paints[6] = {wing, wing, wing, wing, wing, stripe};
  for (const double side : {-1.0, 1.0}) {
    Vec corner[8];
    for (int k = 0; k < 8; ++k) {
      const bool tip = k & 1, top = k & 2, front = k & 4;
      const double x = tip ? 240 : 40;
      const double thickness = tip ? 3 : 10;
      const double z = tip ? (front ? -110 : -200) : (front ? 60 : -190);
      corner[k] = {side * x, top ? thickness : -thickness - 4, z};
    }
    add_block(mesh, corner, wing_paints);
  }
  Vec fin[8];
  for (int k = 0; k < 8; ++k) {
    const bool right = k & 1, tip = k & 2, front = k & 4;
    const double z = tip ? (front ? -160 : -215) : (front ? -90 : -200);
    fin[k] = {right ? (tip ? 2.0 : 6.0) : (tip ? -2.0 : -6.0), tip ? 140.0 : 30.0, z};
  }
  add_block(mesh, fin, wing_paints);

  // Two engines under the wings, glowing at the back.
  for (const double side : {-1.0, 1.0}) {
    Lathe engine;
    engine.origin = {side * 100, -16, -225};
    engine.axis = {0, 0, 1};
    engine.front = {0, 1, 0};
    engine.segments = 8;
    engine.profile = {{0, 0}, {22, 0}, {26, 14}, {26, 100}, {16, 125}, {0, 130}};
    engine.bands = {paint("orange", 11, 15), hull, hull, hull, hull};
    add_lathe(mesh, engine);
  }
  return mesh;
}
