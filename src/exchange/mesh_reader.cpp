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

// The problem of a scene whose counts or indices do not hold together,
// so that a SourceMesh only ever holds indices into its own tables.
class SceneChecks {
 public:
  explicit SceneChecks(const aiScene& scene) : scene_(scene) {}

  bool mesh_sound(unsigned index, std::string& problem) const {
    const std::string which = scene_.mNumMeshes > 1 ? " of mesh " + std::to_string(index) : "";
    const aiMesh* mesh = scene_.mMeshes[index];
    if (mesh == nullptr) return fail("mesh " + std::to_string(index) + " is missing", problem);
    if (mesh->mNumVertices > 0 && mesh->mVertices == nullptr) {
      return fail("mesh " + std::to_string(index) + " has no vertex positions", problem);
    }
    if (mesh->mMaterialIndex >= scene_.mNumMaterials && scene_.mNumMaterials > 0) {
      return fail("mesh " + std::to_string(index) + " names material " +
                      std::to_string(mesh->mMaterialIndex) + " of " +
                      std::to_string(scene_.mNumMaterials),
                  problem);
    }
    if (mesh->mNumFaces > 0 && mesh->mFaces == nullptr) {
      return fail("mesh " + std::to_string(index) + " has no faces", problem);
    }
    for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
      const aiFace& face = mesh->mFaces[f];
      if (face.mNumIndices > 0 && face.mIndices == nullptr) {
        return fail("face " + std::to_string(f) + which + " has no corners", problem);
      }
      for (unsigned k = 0; k < face.mNumIndices; ++k) {
        if (face.mIndices[k] >= mesh->mNumVertices) {
          return fail("face " + std::to_string(f) + which + " names vertex " +
                          std::to_string(face.mIndices[k]) + " of " +
                          std::to_string(mesh->mNumVertices),
                      problem);
        }
      }
    }
    return true;
  }

  // Every mesh a node names must be one of the scene's; each is checked
  // once, however many nodes use it.
  bool node_sound(const aiNode& node, std::vector<bool>& checked, std::string& problem) const {
    for (unsigned i = 0; i < node.mNumMeshes; ++i) {
      const unsigned index = node.mMeshes[i];
      if (index >= scene_.mNumMeshes) {
        return fail("node " + std::string(node.mName.C_Str()) + " names mesh " +
                        std::to_string(index) + " of " + std::to_string(scene_.mNumMeshes),
                    problem);
      }
      if (!checked[index] && !mesh_sound(index, problem)) return false;
      checked[index] = true;
    }
    if (node.mNumChildren > 0 && node.mChildren == nullptr) {
      return fail("node " + std::string(node.mName.C_Str()) + " has no children", problem);
    }
    for (unsigned i = 0; i < node.mNumChildren; ++i) {
      if (node.mChildren[i] == nullptr) {
        return fail("node " + std::string(node.mName.C_Str()) + " has a missing child", problem);
      }
      if (!node_sound(*node.mChildren[i], checked, problem)) return false;
    }
    return true;
  }

  bool scene_sound(std::string& problem) const {
    if (scene_.mRootNode == nullptr) return fail("it has no scene", problem);
    if (scene_.mNumMeshes > 0 && scene_.mMeshes == nullptr)
      return fail("it has no meshes", problem);
    if (scene_.mNumMaterials > 0 && scene_.mMaterials == nullptr) {
      return fail("it has no materials", problem);
    }
    for (unsigned i = 0; i < scene_.mNumMaterials; ++i) {
      if (scene_.mMaterials[i] == nullptr) {
        return fail("material " + std::to_string(i) + " is missing", problem);
      }
    }
    std::vector<bool> checked(scene_.mNumMeshes, false);
    return node_sound(*scene_.mRootNode, checked, problem);
  }

 private:
  static bool fail(const std::string& what, std::string& problem) {
    problem = what;
    return false;
  }
  const aiScene& scene_;
};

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
    problem = path + ": it is a folder";
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    problem = path + ": " + std::strerror(errno);
    return false;
  }
  std::fclose(file);
  Assimp::Importer importer;
  const aiScene* scene = importer.ReadFile(path, aiProcess_Triangulate);
  if (scene == nullptr || scene->mRootNode == nullptr) {
    problem =
        path + ": not a mesh file that can be read (" + one_line(importer.GetErrorString()) + ")";
    return false;
  }
  if (!source_mesh_from_scene(*scene, path, mesh, problem)) {
    problem = "cannot read " + path + ": " + problem;
    return false;
  }
  return true;
}

bool source_mesh_from_scene(const aiScene& scene, const std::string& path, SourceMesh& mesh,
                            std::string& problem) {
  mesh = SourceMesh{};
  if (!SceneChecks(scene).scene_sound(problem)) return false;
  SurfaceColours colours(scene, path);
  add_node(scene, *scene.mRootNode, aiMatrix4x4(), colours, mesh);
  return true;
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
