// Reading OBJ files with tinyobjloader in place of assimp's own OBJ reader,
// which takes several times as long and as much memory on a large file.
// The scene it makes is the importer's like any other, so that assimp's
// steps (triangulation and its checks) and every later one are shared.
#pragma once

#include <cstdint>

namespace Assimp {
class Importer;
}

// What the reader found that the scene does not say.
struct ObjReadNotes {
  // The file is left to assimp's reader: it has no faces (a cloud of
  // points, or nothing), a vertex no face uses (it may be a loose point),
  // or its vertices carry more than x y z (colours, or a w to divide by).
  bool left_to_assimp = false;
  // The corners of the faces: the vertices assimp's reader would make.
  uint64_t corners = 0;
};

// Puts the reader in place of assimp's for OBJ files in importer, which
// owns it from then on; each reading of an OBJ file fills notes, which
// must outlive importer.
void install_obj_reader(Assimp::Importer& importer, ObjReadNotes& notes);
