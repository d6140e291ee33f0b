// The table of writable formats. Each was checked to read back through
// assimp with its triangles in place before it was listed here.
#include "exchange/export_formats.h"

const std::vector<ExportFormat>& export_formats() {
  static const std::vector<ExportFormat> formats = {
      {"obj", "obj", "obj", ColourStore::srgb_material, true,
       "Wavefront OBJ with a .mtl beside it"},
      {"ply", "ply", "ply", ColourStore::corner_colours, true,
       "PLY (ASCII), colours as red/green/blue bytes"},
      {"stl", "stl", "stlb", ColourStore::none, false, "binary STL, geometry only"},
      {"gltf", "gltf", "gltf2", ColourStore::linear_material, true,
       "glTF 2.0 with a .bin beside it"},
      {"glb", "glb", "glb2", ColourStore::linear_material, true, "glTF 2.0, binary, one file"},
  };
  return formats;
}

const ExportFormat* find_export_format(const std::string& name) {
  for (const ExportFormat& format : export_formats()) {
    if (name == format.name || name == format.extension) return &format;
  }
  return nullptr;
}
