// What a PLY file's header declares and how much of its face lists the
// file holds, read beside assimp: assimp's PLY reader turns an `element
// tristrips` into a single triangle, and it pads a face list cut short
// with copies of the last face (ASCII) or garbage (binary) instead of
// saying so. This reads only the header and the vertex_indices lists of
// the face and tristrips elements, checking every count and index.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The comment kobtool export writes into a PLY whose vertex colours are
// its palette's entries ("comment kob palette colours"), and the X3D meta
// of the same meaning (name kob_palette_key, content kob_palette_comment).
constexpr const char* kob_palette_comment = "kob palette colours";
constexpr const char* kob_palette_key = "kob";

struct PlyLists {
  uint64_t vertices = 0;         // declared
  uint64_t faces_declared = 0;   // records of element face
  uint64_t faces_present = 0;    // of those, complete in the file
  uint64_t strips_declared = 0;  // records of element tristrips
  uint64_t strips_present = 0;
  bool palette_colours = false;  // the header carries kob_palette_comment
  // When the file has strips: the face element's polygons and the strips'
  // triangles (alternating winding along each strip, restarted at -1,
  // with the strips' joining triangles of repeated corners left out).
  std::vector<std::vector<uint32_t>> faces;
  std::vector<std::array<uint32_t, 3>> strip_triangles;
};

// Reads the header and face lists of the PLY file open at its start. False with problem when the
// header is not a PLY header this understands or a list names a vertex past the declared ones; a
// file cut short is not a problem here (see the counts).
bool read_ply_lists(std::FILE* file, PlyLists& lists, std::string& problem);
