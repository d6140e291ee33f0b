// Turning a mesh read from a file into the editor's object: axes, size,
// 16.16 coordinates, welding, the 1000 + 1000 limits and palette colours.
// The result replaces the object in memory (view3d's tables).
#pragma once

#include <cstddef>
#include <string>

#include "exchange/axes.h"
#include "exchange/colour_space.h"
#include "exchange/shading.h"
#include "exchange/source_mesh.h"

struct ImportOptions {
  bool fit = true;            // centre and scale to fit_radius, else multiply by scale
  double fit_radius = 400.0;  // model units from the origin to the farthest vertex
  double scale = 1.0;
  FileAxis up{1, 1};
  size_t max_triangles = 1000;
  bool shade = true;                // light each triangle's colour, else keep it
  Direction light = default_light;  // toward the light, Front view axes, any length
};

// What was read and what was made, for the one-line report.
struct ImportSummary {
  size_t file_triangles = 0;
  size_t file_vertices = 0;
  int triangles = 0;
  int vertices = 0;
  int loose_vertices = 0;      // vertices of no triangle, among vertices
  int colours = 0;             // distinct palette entries the triangles use
  size_t simplified_from = 0;  // triangles before simplification, 0 when not simplified
  size_t thinned_from = 0;     // loose points before thinning, 0 when not thinned
  int shaded = 0;              // triangles whose colour the light changed
  FileAxis up{1, 1};           // the file's up axis it was read with
  // The file's axis along the object's depth when it is much deeper than
  // tall (it may lie on its back), else -1.
  int depth_axis = -1;
};

// The largest coordinate the editor's 16.16 tables hold, in model units.
constexpr double max_model_coordinate = 32767.0;

// False, with the object unchanged and problem saying why, when there is
// nothing to make an object of or a coordinate does not fit. The mesh is
// taken, so that its positions and triangles can go once they are welded.
bool import_mesh(SourceMesh mesh, const ImportOptions& options, const PaletteRgb& palette,
                 ImportSummary& summary, std::string& problem);

// "967 triangles, 2872 vertices -> 967 triangles, 505 vertices, 4 colours,
// shaded, +y up".
std::string describe_import(const ImportSummary& summary);
