// Reading OBJ files with tinyobjloader in place of assimp's own OBJ reader,
// which takes several times as long and as much memory on a large file.
// What it reads becomes an assimp scene of the same materials and vertices
// as assimp's reader makes, so that the colours (and, for polygons,
// assimp's triangulation and checks) are shared with every other format.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Assimp {
class Importer;
}
struct aiScene;
struct ObjContent;

// An OBJ file as tinyobjloader's streaming reader reads it.
class ObjFile {
 public:
  ObjFile();
  ~ObjFile();

  // Reads path. False with problem (one line) when it cannot be read or,
  // unless it is left to assimp, a face names a vertex or texture
  // coordinates that the file lacks.
  bool read(const std::string& path, std::string& problem);

  // The same from a file's text, its material libraries looked for in
  // folder ("" for the current one).
  bool read_text(std::string_view text, const std::string& folder, std::string& problem);

  // Whether assimp's reader is to read it instead: it has no faces (a
  // cloud of points, or nothing), points (which the streaming reader
  // skips), or vertices with more than x y z (colours, or a w to divide
  // by).
  bool left_to_assimp() const { return left_to_assimp_; }

  // Whether every face has three corners.
  bool triangles_only() const;

  // The corners of its faces: the vertices assimp's reader makes.
  uint64_t corners() const { return corners_; }

  // Fills scene with its materials, in the order the faces name them, and
  // a mesh for each run of faces under one material, in the file's order:
  // with the faces, or, given triangles (and triangles_only()), without
  // them, which then hold three corners a triangle for each mesh. What was
  // read goes with it.
  void make_scene(aiScene& scene, std::vector<std::vector<uint32_t>>* triangles);

 private:
  std::unique_ptr<ObjContent> content_;
  uint64_t corners_ = 0;
  bool left_to_assimp_ = false;
};

// Puts a reader of file's scene, with its faces, in place of assimp's for
// OBJ files in importer, which owns it from then on; file must outlive its
// use.
void install_obj_reader(Assimp::Importer& importer, ObjFile& file);
