// Reading any mesh file assimp knows into a SourceMesh.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "exchange/source_mesh.h"

struct aiScene;

// The lowercase extension of path without its dot ("glb"), empty if none.
std::string file_extension(const std::string& path);

// Reads path. False with problem when the file cannot be read, is not a
// mesh or its indices do not hold together: one line naming the file,
// "FILE: No such file or directory", "cannot read FILE: face 12 names
// vertex 9000 of 300", "read 12 of the 300 faces FILE declares" (a PLY
// cut short, unless partial: then what is there). Lines are dropped,
// polygons triangulated, a PLY's triangle strips read as their triangles.
// This runs assimp and the texture decoders in the calling process; on a
// file from outside, contained_read.h runs it under limits instead.
bool read_source_mesh(const std::string& path, SourceMesh& mesh, std::string& problem,
                      bool partial = false);

// The scene assimp made of the file at path (whose extension says how its
// colours are stored) as a SourceMesh. False, with problem saying which
// index or count is wrong, when a face names a vertex its mesh lacks, a
// node a mesh the scene lacks, a mesh a material, or a table is missing.
bool source_mesh_from_scene(const aiScene& scene, const std::string& path, SourceMesh& mesh,
                            std::string& problem);

// The same from bytes in memory, format being the extension assimp is told
// ("glb"); a texture file a material names is looked for in the current
// folder.
bool read_source_mesh_from_memory(const uint8_t* bytes, size_t size, const std::string& format,
                                  SourceMesh& mesh, std::string& problem, bool partial = false);

// The extensions of every format assimp reads, lowercase, without dots, in
// its order.
std::vector<std::string> readable_extensions();
