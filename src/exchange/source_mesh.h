// A mesh as read from a file, before it is fitted into the editor's
// tables: every triangle of every mesh with the node transforms applied,
// in the file's own axes and units, and each triangle's colour.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "exchange/colour_space.h"

struct SourceMesh {
  std::vector<std::array<double, 3>> positions;
  std::vector<std::array<uint32_t, 3>> triangles;  // into positions, counter-clockwise
  std::vector<Rgb> triangle_colours;               // sRGB, one per triangle
  // Per triangle, the palette entry its material names (kob_NNN, as
  // kobtool export writes them), else -1: such a triangle takes exactly
  // that entry, unshaded.
  std::vector<int16_t> palette_entries;
  // The colours are palette entries already (a PLY kobtool wrote): each
  // takes its nearest entry, which is itself, unshaded.
  bool palette_colours = false;
  std::vector<uint32_t> points;  // into positions: a file's loose points
  size_t file_vertices = 0;      // vertices as the file stores them
  // Textures the colours could not come from, a line each saying why.
  std::vector<std::string> unused_textures;
};
