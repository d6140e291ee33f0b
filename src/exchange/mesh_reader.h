// Reading any mesh file assimp knows into a SourceMesh.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "exchange/source_mesh.h"

// The lowercase extension of path without its dot ("glb"), empty if none.
std::string file_extension(const std::string& path);

// Reads path. False with problem (one line) when the file cannot be read
// or is not a mesh; lines are dropped, polygons triangulated.
// This runs assimp and the texture decoders in the calling process; on a
// file from outside, contained_read.h runs it under limits instead.
bool read_source_mesh(const std::string& path, SourceMesh& mesh, std::string& problem);

// The same from bytes in memory, format being the extension assimp is told
// ("glb"); a texture file a material names is looked for in the current
// folder.
bool read_source_mesh_from_memory(const uint8_t* bytes, size_t size, const std::string& format,
                                  SourceMesh& mesh, std::string& problem);

// The extensions of every format assimp reads, lowercase, without dots, in
// its order.
std::vector<std::string> readable_extensions();
