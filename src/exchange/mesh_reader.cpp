// Walks an assimp scene: each node's meshes through the node's transform,
// faces of three corners as triangles, faces of one as loose points, and
// each triangle's colour from its material, vertex colours or texture.
#include "exchange/mesh_reader.h"

#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <assimp/Importer.hpp>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "exchange/surface_colour.h"

namespace fs = std::filesystem;

namespace {

std::array<double, 3> transformed(const aiMatrix4x4& m, const aiVector3D& v) {
  const double x = v.x, y = v.y, z = v.z;
  return {m.a1 * x + m.a2 * y + m.a3 * z + m.a4, m.b1 * x + m.b2 * y + m.b3 * z + m.b4,
          m.c1 * x + m.c2 * y + m.c3 * z + m.c4};
}

// A transform that mirrors turns the faces inside out; their corners are
// then taken in reverse so that the outside stays the front.
bool mirrors(const aiMatrix4x4& m) { return m.Determinant() < 0.0f; }

void add_mesh(const aiMesh& mesh, const aiMatrix4x4& transform, SurfaceColours& colours,
              SourceMesh& out) {
  const uint32_t base = static_cast<uint32_t>(out.positions.size());
  for (unsigned i = 0; i < mesh.mNumVertices; ++i) {
    out.positions.push_back(transformed(transform, mesh.mVertices[i]));
  }
  out.file_vertices += mesh.mNumVertices;
  const bool reverse = mirrors(transform);
  if (mesh.mNumFaces == 0 && (mesh.mPrimitiveTypes & aiPrimitiveType_POINT) != 0) {
    for (unsigned i = 0; i < mesh.mNumVertices; ++i) out.points.push_back(base + i);
    return;
  }
  for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
    const aiFace& face = mesh.mFaces[f];
    if (face.mNumIndices == 1) {
      out.points.push_back(base + face.mIndices[0]);
    } else if (face.mNumIndices == 3) {
      const uint32_t a = face.mIndices[0], b = face.mIndices[1], c = face.mIndices[2];
      out.triangles.push_back(reverse ? std::array{base + a, base + c, base + b}
                                      : std::array{base + a, base + b, base + c});
      out.triangle_colours.push_back(colours.triangle_colour(mesh, a, b, c));
    }
  }
}

void add_node(const aiScene& scene, const aiNode& node, const aiMatrix4x4& parent,
              SurfaceColours& colours, SourceMesh& out) {
  const aiMatrix4x4 transform = parent * node.mTransformation;
  for (unsigned i = 0; i < node.mNumMeshes; ++i) {
    add_mesh(*scene.mMeshes[node.mMeshes[i]], transform, colours, out);
  }
  for (unsigned i = 0; i < node.mNumChildren; ++i) {
    add_node(scene, *node.mChildren[i], transform, colours, out);
  }
}

// assimp's messages may span lines; kobtool reports one.
std::string one_line(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  while (!text.empty() && (text.back() == ' ' || text.back() == '.')) text.pop_back();
  return text;
}

// What assimp does to every scene it reads: polygons become triangles, and
// its own checks (indices within their tables among them) run first.
constexpr unsigned reading_steps = aiProcess_Triangulate | aiProcess_ValidateDataStructure;

// What assimp's checks would refuse in a scene that reads well: a file of
// points only (a PLY scan) gives meshes of vertices and no faces, so each
// vertex becomes a face of one corner, as other formats give loose points;
// and some readers leave a mesh's primitive types short of the kinds of
// face it has (an OBJ face of one corner), so they are counted again.
void make_checkable(aiScene& scene) {
  for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
    aiMesh* mesh = scene.mMeshes == nullptr ? nullptr : scene.mMeshes[m];
    if (mesh == nullptr) continue;
    if (mesh->mNumFaces == 0 && mesh->mFaces == nullptr &&
        (mesh->mPrimitiveTypes & aiPrimitiveType_POINT) != 0) {
      mesh->mFaces = new aiFace[mesh->mNumVertices];
      mesh->mNumFaces = mesh->mNumVertices;
      for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
        mesh->mFaces[v].mNumIndices = 1;
        mesh->mFaces[v].mIndices = new unsigned[1]{v};
      }
    }
    if (mesh->mFaces == nullptr) continue;
    for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
      const unsigned corners = mesh->mFaces[f].mNumIndices;
      if (corners == 1) mesh->mPrimitiveTypes |= aiPrimitiveType_POINT;
      if (corners == 2) mesh->mPrimitiveTypes |= aiPrimitiveType_LINE;
      if (corners == 3) mesh->mPrimitiveTypes |= aiPrimitiveType_TRIANGLE;
      if (corners > 3) mesh->mPrimitiveTypes |= aiPrimitiveType_POLYGON;
    }
  }
}

// The scene read with no steps (the importer's own, which it lets us
// change before its steps run), made checkable, then checked and
// triangulated.
const aiScene* prepared(Assimp::Importer& importer, const aiScene* scene) {
  if (scene == nullptr) return nullptr;
  make_checkable(*const_cast<aiScene*>(scene));
  return importer.ApplyPostProcessing(reading_steps);
}

bool take_scene(const Assimp::Importer& importer, const aiScene* scene, const std::string& path,
                SourceMesh& mesh, std::string& problem) {
  if (scene == nullptr || scene->mRootNode == nullptr) {
    problem = "not a mesh file that can be read (" + one_line(importer.GetErrorString()) + ")";
    return false;
  }
  mesh = SourceMesh{};
  SurfaceColours colours(*scene, path);
  add_node(*scene, *scene->mRootNode, aiMatrix4x4(), colours, mesh);
  return true;
}

}  // namespace

std::string file_extension(const std::string& path) {
  std::string extension = fs::path(path).extension().string();
  if (!extension.empty()) extension.erase(0, 1);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

bool read_source_mesh(const std::string& path, SourceMesh& mesh, std::string& problem) {
  std::error_code error;
  if (fs::is_directory(path, error)) {
    problem = "it is a folder";
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    problem = std::strerror(errno);
    return false;
  }
  std::fclose(file);
  Assimp::Importer importer;
  return take_scene(importer, prepared(importer, importer.ReadFile(path, 0)), path, mesh, problem);
}

bool read_source_mesh_from_memory(const uint8_t* bytes, size_t size, const std::string& format,
                                  SourceMesh& mesh, std::string& problem) {
  Assimp::Importer importer;
  const aiScene* scene =
      prepared(importer, importer.ReadFileFromMemory(bytes, size, 0, format.c_str()));
  return take_scene(importer, scene, "memory." + format, mesh, problem);
}

std::vector<std::string> readable_extensions() {
  Assimp::Importer importer;
  std::string list;
  importer.GetExtensionList(list);  // "*.3d;*.3ds;..."
  std::vector<std::string> extensions;
  size_t start = 0;
  while (start < list.size()) {
    size_t end = list.find(';', start);
    if (end == std::string::npos) end = list.size();
    std::string item = list.substr(start, end - start);
    if (item.rfind("*.", 0) == 0) item.erase(0, 2);
    if (!item.empty()) extensions.push_back(item);
    start = end + 1;
  }
  return extensions;
}
