// The editor's object (view3d's tables) as a mesh file of another tool:
// an assimp scene in the file's axes and units, written by assimp's
// exporter into memory.
#pragma once

#include <string>
#include <vector>

#include "exchange/axes.h"
#include "exchange/colour_space.h"
#include "exchange/export_formats.h"
#include "exchange/memory_files.h"

struct ExportOptions {
  const ExportFormat* format = nullptr;
  double scale = 1.0;  // file units per model unit
  FileAxis up{1, 1};
};

// The material name of a palette colour: "kob_069".
std::string colour_material_name(int colour);

// Fills files with what the exporter writes for path: the main file first,
// then its companions. False with problem when the exporter fails.
bool export_object(const std::string& path, const ExportOptions& options, const PaletteRgb& palette,
                   std::vector<MemoryFile>& files, std::string& problem);
