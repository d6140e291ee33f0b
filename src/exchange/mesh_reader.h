// Reading any mesh file assimp knows into a SourceMesh.
#pragma once

#include <string>
#include <vector>

#include "exchange/source_mesh.h"

// The lowercase extension of path without its dot ("glb"), empty if none.
std::string file_extension(const std::string& path);

// Reads path. False with problem (one line) when the file cannot be read
// or is not a mesh; lines are dropped, polygons triangulated.
bool read_source_mesh(const std::string& path, SourceMesh& mesh, std::string& problem);

// The extensions of every format assimp reads, lowercase, without dots, in
// its order.
std::vector<std::string> readable_extensions();
