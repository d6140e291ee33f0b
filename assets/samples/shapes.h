// The shapes the samples are put together from. Each adds one closed
// shell to the mesh as one part, so that it comes out facing outward.
#pragma once

#include <string>
#include <vector>

#include "mesh.h"

// A surface of revolution: rings of the profile from one end to the other,
// each at `height` along the axis with `radius` from it (radius 0 closes
// the shell in one point). bands[k] paints the band between ring k and
// ring k + 1; a single paint is used for every band.
struct Ring {
  double radius;
  double height;
};
struct Lathe {
  Vec origin;
  Vec axis = {0, 1, 0};
  Vec front = {0, 0, 1};  // where the first segment starts, square to the axis
  int segments = 12;
  double notch = 1;  // radius factor of every second segment, for a jagged rim
  std::vector<Ring> profile;
  std::vector<Paint> bands;
};
void add_lathe(Mesh &mesh, const Lathe &lathe);

// A six-faced block given by its eight corners, corner[x + 2y + 4z] for x, y,
// z each 0 or 1 (for a box: the low or high end on that axis). Faces
// painted in the order -X, +X, -Y, +Y, -Z, +Z. The block must be convex.
void add_block(Mesh &mesh, const Vec corner[8], const Paint paints[6]);
void add_box(Mesh &mesh, Vec centre, Vec half_size, const Paint paints[6]);
void add_box(Mesh &mesh, Vec centre, Vec half_size, Paint paint);

// A tube along a path of points, `sides` corners round, radius radii[k] at
// point k, its first corner toward `toward[k]` (square to the path or not),
// paints[k] from point k to the next. An open tube is closed at both ends
// by fans; a closed one joins its last ring to its first.
struct Tube {
  std::vector<Vec> path;
  std::vector<double> radii;
  std::vector<Vec> toward;
  std::vector<Paint> paints;
  int sides = 8;
  bool closed = false;
  Paint end_paint;
};
void add_tube(Mesh &mesh, const Tube &tube);

// A flat outline pushed out along `depth`: a star-shaped polygon (every
// corner seen from the centre of its corners), edge_paints[k] painting the
// strip of outline edge k to k + 1, the two outline faces cap_paint.
void add_extrusion(Mesh &mesh, const std::vector<Vec> &outline, Vec depth,
                   const std::vector<Paint> &edge_paints, Paint cap_paint);

// One flat wall of a shell that the caller closes: a grid over the
// rectangle from `corner` along `along` and `up` (outward is along x up),
// cut at the fractions us and vs (each from 0 to 1), cell (i, j) painted by
// the character pattern[rows - 1 - j][i] looked up in `legend` (the pattern
// reads like the picture, top row first). Neighbouring walls with the same
// cuts along their shared edge share its points.
struct Wall {
  Vec corner;
  Vec along;
  Vec up;
  std::vector<double> us;
  std::vector<double> vs;
  std::vector<std::string> pattern;
};
struct Legend {
  std::string characters;
  std::vector<Paint> paints;
};
void add_wall(Mesh &mesh, const Wall &wall, const Legend &legend);
