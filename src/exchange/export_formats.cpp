// The table of writable formats. Each is listed only because an object
// written in it reads back through assimp with its triangles in order,
// their corners and, where the format keeps them, colours and loose
// vertices; the export tests hold every entry to that. Exporters that
// assimp 5.2 has but that fail it stay out: binary FBX and 3MF (the
// reader refuses the file), binary PLY (its colours are written as floats
// under a header that says bytes), 3DS (the writer turns the axes and the
// reader does not turn them back, and loose vertices are lost), STEP,
// assimp's XML and JSON dumps, pbrt and glTF 1 (nothing reads them back).
#include "exchange/export_formats.h"

const std::vector<ExportFormat>& export_formats() {
  static const std::vector<ExportFormat> formats = {
      {"obj", "obj", "obj", ColourStore::srgb_material, true, "Wavefront OBJ, a .mtl beside it"},
      {"ply", "ply", "ply", ColourStore::corner_colours, true, "PLY (ASCII)"},
      {"stl", "stl", "stlb", ColourStore::none, false, "STL (binary)"},
      {"gltf", "gltf", "gltf2", ColourStore::linear_material, true, "glTF 2.0, a .bin beside it"},
      {"glb", "glb", "glb2", ColourStore::linear_material, true, "glTF 2.0 (binary, one file)"},
      {"dae", "dae", "collada", ColourStore::srgb_material, false, "Collada"},
      {"x3d", "x3d", "x3d", ColourStore::srgb_material, true, "X3D (XML)"},
      {"fbxa", "fbx", "fbxa", ColourStore::srgb_material, true, "FBX (ASCII)"},
      {"x", "x", "x", ColourStore::none, true, "DirectX (text)"},
      {"stla", "stl", "stl", ColourStore::none, false, "STL (ASCII)"},
      {"assbin", "assbin", "assbin", ColourStore::srgb_material, true, "assimp's own binary"},
  };
  return formats;
}

const ExportFormat* find_export_format(const std::string& name) {
  for (const ExportFormat& format : export_formats()) {
    if (name == format.name || name == format.extension) return &format;
  }
  return nullptr;
}

const char* kept_by(const ExportFormat& format) {
  if (format.colours == ColourStore::none) return format.points ? "dots" : "shape only";
  return format.points ? "colours, dots" : "colours";
}
