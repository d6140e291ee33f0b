// Sample objects turned on a lathe: the tree, the chess king, the crystal
// cluster and the teapot.
#include <cmath>

#include "samples.h"
#include "shapes.h"

namespace {

// Builds four objects by filling in profiles, paths and paints and handing them to the shape
// functions, which append to one local mesh that is then returned. Each object is several closed
// shells that overlap instead of being joined, so a part's base is usually sunk into its neighbour
// to leave no gap. Moving or resizing one part therefore means checking the overlap with the next.
constexpr double pi = 3.14159265358979323846;

// Angles run counter-clockwise from +X in the XY plane, as seen from the front.
Vec along_angle(double degrees, double length) {
  const double a = degrees * pi / 180;
  return {std::cos(a) * length, std::sin(a) * length, 0};
}

}  // namespace

Mesh build_tree() {
  Mesh mesh;
  Lathe trunk;
  trunk.origin = {0, -200, 0};
  trunk.segments = 8;
  // Starting and ending at radius 0 gives the trunk its two end discs. Its top is at y = -200 +
  // 110 = -90, inside the lowest tier, which spans -130 to 40.
  trunk.profile = {{0, 0}, {30, 0}, {22, 40}, {20, 110}, {0, 110}};
  trunk.bands = {paint("wood", 2, 10)};
  add_lathe(mesh, trunk);

  // Three jagged tiers, each smaller, higher and lighter than the last.
  struct Tier {
    double base, top, radius;
    int dark, light;
  };
  constexpr Tier tiers[] = {{-130, 40, 170, 1, 9}, {-50, 120, 135, 2, 11}, {30, 190, 95, 3, 13}};
  for (const Tier &tier : tiers) {
    Lathe cone;
    cone.origin = {0, tier.base, 0};
    cone.segments = 16;
    cone.notch = 0.72;
    const double height = tier.top - tier.base;
    // The underside rises to 12 at its centre, and the middle ring bends the slope. For the first
    // tier, height is 170, so that ring has radius 85 at 71.4, and the notch pulls every second
    // rim corner in from 170 to 122.4. Four rings need the three paints below: underside, lower
    // slope, upper slope.
    cone.profile = {{0, 12}, {tier.radius, 0}, {tier.radius * 0.5, height * 0.42}, {0, height}};
    cone.bands = {paint("green", 0, 3), paint("green", tier.dark, tier.light),
                  paint("lime", tier.dark, tier.light)};
    add_lathe(mesh, cone);
  }
  return mesh;
}

Mesh build_king() {
  Mesh mesh;
  const Paint ivory = paint("skin", 5, 15);
  Lathe piece;
  piece.origin = {0, -215, 0};
  piece.segments = 16;
  piece.profile = {{0, 0},    {105, 0},  {108, 18}, {92, 30},  {96, 44},  {70, 60},
                   {52, 110}, {42, 180}, {40, 228}, {66, 240}, {66, 252}, {46, 262},
                   {58, 318}, {68, 330}, {58, 342}, {30, 352}, {0, 355}};
  piece.bands = {ivory};
  add_lathe(mesh, piece);

  // The cross, facing the viewer.
  const double t = 12, z = -14, foot = 132;
  // The corners average to y = foot + 50.7, between the arm edges at 38 and 62. From there every
  // corner is in view, as the cap fans need.
  std::vector<Vec> cross;
  for (const auto &[x, y] : std::initializer_list<std::pair<double, double>>{{t, 0},
                                                                             {t, 38},
                                                                             {3 * t, 38},
                                                                             {3 * t, 38 + 2 * t},
                                                                             {t, 38 + 2 * t},
                                                                             {t, 104},
                                                                             {-t, 104},
                                                                             {-t, 38 + 2 * t},
                                                                             {-3 * t, 38 + 2 * t},
                                                                             {-3 * t, 38},
                                                                             {-t, 38},
                                                                             {-t, 0}}) {
    cross.push_back({x, foot + y, z});
  }
  add_extrusion(mesh, cross, {0, 0, 2 * -z}, {paint("gold", 4, 14)}, paint("gold", 6, 15));
  return mesh;
}

Mesh build_crystal() {
  Mesh mesh;
  Lathe rock;
  rock.origin = {0, -170, 0};
  rock.segments = 10;
  rock.notch = 0.78;
  rock.profile = {{0, 0}, {170, 0}, {185, 30}, {120, 65}, {0, 80}};
  rock.bands = {paint("grey", 2, 5), paint("grey", 3, 8), paint("grey", 4, 10),
                paint("grey", 4, 10)};
  add_lathe(mesh, rock);

  // Hexagonal prisms with pointed tips, leaning out of the rock.
  struct Point {
    double x, z, lean_x, lean_z, radius, length;
    const char *ramp;
  };
  constexpr Point crystals[] = {{0, 0, 0, 0, 48, 250, "violet"},
                                {-75, 30, -0.55, 0.2, 34, 170, "plum"},
                                {80, 20, 0.6, 0.25, 36, 180, "cyan"},
                                {20, 75, 0.15, 0.7, 28, 120, "sky"},
                                {-30, -70, -0.2, -0.6, 32, 150, "violet"}};
  for (const Point &c : crystals) {
    Lathe prism;
    // The rock spans y = -170 to -90, so bases at -140 stay buried in it.
    prism.origin = {c.x, -140, c.z};
    // The axis need not be a unit vector because add_lathe normalizes it. Length is measured along
    // the lean: the plum crystal's 170 rises only about 147.
    prism.axis = {c.lean_x, 1, c.lean_z};
    prism.front = {0, 0, 1};
    prism.segments = 6;
    prism.profile = {{0, 0}, {c.radius, 0}, {c.radius, c.length}, {0, c.length + c.radius * 1.6}};
    prism.bands = {paint(c.ramp, 1, 4), paint(c.ramp, 4, 13), paint(c.ramp, 6, 15)};
    add_lathe(mesh, prism);
  }
  return mesh;
}

Mesh build_teapot() {
  Mesh mesh;
  const Paint glaze = paint("sea", 3, 13);
  const Paint rim = paint("gold", 6, 15);
  Lathe body;
  body.origin = {0, -140, 0};
  body.segments = 16;
  body.profile = {{0, 0},     {95, 0},    {135, 30}, {158, 90},
                  {150, 150}, {118, 196}, {86, 208}, {0, 208}};
  body.bands = {glaze, glaze, glaze, rim, glaze, glaze, glaze};
  add_lathe(mesh, body);

  Lathe lid;
  // The body's top is at y = 68, so the lid starts 4 units below it. The body's radius there is
  // about 97, which hides the lid's edge of 92.
  lid.origin = {0, 64, 0};
  lid.segments = 16;
  lid.profile = {{0, 0}, {92, 0}, {74, 22}, {30, 34}, {12, 36}, {24, 52}, {14, 66}, {0, 68}};
  lid.bands = {glaze, glaze, glaze, rim, rim, rim, rim};
  add_lathe(mesh, lid);

  // The spout, curving up from low on the right side and thinning out.
  Tube spout;
  constexpr int spout_points = 8;
  for (int k = 0; k < spout_points; ++k) {
    const double t = static_cast<double>(k) / (spout_points - 1);
    // The path runs from (110, -70) to (260, 80) while the radius shrinks from 34 to 14. The first
    // point is inside the body, whose radius at that height is about 150, so the dark end paint
    // shows only at the mouth.
    spout.path.push_back({110 + 150 * t, -70 + 60 * t + 90 * t * t, 0});
    spout.radii.push_back(34 - 20 * t);
    spout.toward.push_back({0, 0, 1});
  }
  spout.paints = {glaze};
  spout.end_paint = paint("sea", 0, 2);
  add_tube(mesh, spout);

  // The handle on the left, a bent bar.
  Tube handle;
  constexpr int handle_points = 9;
  for (int k = 0; k < handle_points; ++k) {
    // Nine points go from 95 to 265 degrees, passing 180 at k = 4, where x = -200. Both ends come
    // back to x = -131.5, close to the body's wall.
    const double degrees = 95 + 170.0 * k / (handle_points - 1);
    handle.path.push_back(Vec{-125, -35, 0} + along_angle(degrees, 75));
    handle.radii.push_back(16);
    handle.toward.push_back({0, 0, 1});
  }
  handle.paints = {glaze};
  handle.end_paint = glaze;
  add_tube(mesh, handle);
  return mesh;
}
