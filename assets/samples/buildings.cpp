// Sample objects with flat walls and blocks: the house and the car.
#include "samples.h"
#include "shapes.h"

Mesh build_house() {
  Mesh mesh;
  const double w = 170, d = 120, floor = -160, eaves = 20;
  const Paint wall = paint("gold", 9, 15);
  const Legend legend = {"wgd", {wall, paint("sky", 5, 13), paint("wood", 3, 9)}};
  const std::vector<double> across = {0, 0.12, 0.3, 0.42, 0.58, 0.7, 0.88, 1};
  const std::vector<double> deep = {0, 0.25, 0.5, 0.75, 1};
  const std::vector<double> high = {0, 0.3, 0.6, 0.85, 1};
  const std::vector<std::string> front = {"wwwwwww", "wgwdwgw", "wgwdwgw", "wwwdwww"};
  const std::vector<std::string> back = {"wwwwwww", "wgwwwgw", "wgwwwgw", "wwwwwww"};
  const std::vector<std::string> side = {"wwww", "wggw", "wggw", "wwww"};
  const std::vector<std::string> plain = {"wwwwwww", "wwwwwww", "wwwwwww", "wwwwwww"};
  const Vec up = {0, eaves - floor, 0};
  mesh.begin_part();
  add_wall(mesh, {{-w, floor, d}, {2 * w, 0, 0}, up, across, high, front}, legend);
  add_wall(mesh, {{w, floor, d}, {0, 0, -2 * d}, up, deep, high, side}, legend);
  add_wall(mesh, {{w, floor, -d}, {-2 * w, 0, 0}, up, across, high, back}, legend);
  add_wall(mesh, {{-w, floor, -d}, {0, 0, 2 * d}, up, deep, high, side}, legend);
  add_wall(mesh, {{-w, floor, -d}, {2 * w, 0, 0}, {0, 0, 2 * d}, across, deep, plain}, legend);
  add_wall(mesh, {{-w, eaves, d}, {2 * w, 0, 0}, {0, 0, -2 * d}, across, deep, plain}, legend);
  mesh.end_part();

  // The roof: a gable reaching past the front and back walls, its underside
  // dark. Its ends stand in the planes of the side walls, so that the wall
  // and the gable above it meet without a seam.
  const double overhang = 22, ridge = 130;
  const Paint tiles = paint("red", 3, 12);
  add_extrusion(mesh,
                {{-w, eaves, -d - overhang}, {-w, eaves, d + overhang}, {-w, eaves + ridge, 0}},
                {2 * w, 0, 0}, {paint("red", 1, 3), tiles, tiles}, wall);

  const Paint bricks = paint("orange", 2, 9);
  add_box(mesh, {95, eaves + 110, -55}, {17, 45, 17}, bricks);
  return mesh;
}

Mesh build_car() {
  Mesh mesh;
  const Paint body = paint("red", 3, 13);
  const Paint dark = paint("grey", 2, 5);
  const Paint glass = paint("sky", 3, 11);
  const double half_width = 100;

  // The side outline from the front bumper round over the bonnet and the
  // boot to the bottom, in (Z, Y) at the car's left side.
  const std::vector<Vec> outline = {{-half_width, -60, 235}, {-half_width, -15, 240},
                                    {-half_width, 15, 215},  {-half_width, 32, 90},
                                    {-half_width, 32, -160}, {-half_width, 22, -225},
                                    {-half_width, -60, -230}};
  add_extrusion(mesh, outline, {2 * half_width, 0, 0},
                {paint("grey", 4, 9), body, body, body, body, body, dark}, body);

  // The cabin, narrower at the roof; all glass but the roof itself.
  const double low = 32, high = 100;
  const Vec cabin[8] = {{-94, low, -150}, {94, low, -150}, {-76, high, -105}, {76, high, -105},
                        {-94, low, 75},   {94, low, 75},   {-76, high, 5},    {76, high, 5}};
  const Paint cabin_paints[6] = {glass, glass, body, body, glass, glass};
  add_block(mesh, cabin, cabin_paints);

  const Paint lamp = paint("gold", 9, 15);
  const Paint tail_lamp = paint("red", 10, 15);
  for (const double x : {-68.0, 68.0}) {
    add_box(mesh, {x, -5, 239}, {20, 9, 4}, lamp);
    add_box(mesh, {x, -5, -231}, {20, 9, 4}, tail_lamp);
  }

  // Wheels: tyres with a light hub on each face.
  const Paint tyre = paint("grey", 1, 4);
  const Paint hub = paint("grey", 8, 13);
  for (const double x : {-1.0, 1.0}) {
    for (const double z : {-145.0, 150.0}) {
      Lathe wheel;
      wheel.origin = {x * 88, -60, z};
      wheel.axis = {x, 0, 0};
      wheel.front = {0, 1, 0};
      wheel.segments = 12;
      wheel.profile = {{0, 0}, {28, 0}, {46, 4}, {50, 18}, {46, 32}, {28, 36}, {0, 36}};
      wheel.bands = {hub, tyre, tyre, tyre, tyre, hub};
      add_lathe(mesh, wheel);
    }
  }
  return mesh;
}
