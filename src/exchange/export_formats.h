// The mesh formats kobtool export writes, each through one of assimp's
// exporters, and how each carries the editor's colours and dots.
#pragma once

#include <string>
#include <vector>

// How a format stores a triangle's colour.
enum class ColourStore {
  srgb_material,    // one material per palette colour, diffuse colour in sRGB
  linear_material,  // one material per palette colour, base colour in linear light (glTF)
  corner_colours,   // each corner carries its triangle's colour (PLY)
  none,             // geometry only (STL, X: its writer has no materials)
};

struct ExportFormat {
  const char* name;       // for --format
  const char* extension;  // what a file of it is called
  const char* assimp_id;  // the exporter
  ColourStore colours;
  bool points;  // loose vertices go into it as points
  const char* description;
};

const std::vector<ExportFormat>& export_formats();

// The format of that name or extension (lowercase), or nullptr. An
// extension shared by two formats names the first.
const ExportFormat* find_export_format(const std::string& name);

// What a file of the format keeps besides the triangles and their corners:
// "colours, dots", "colours", "dots" or "shape only".
const char* kept_by(const ExportFormat& format);
