// Walks an assimp scene: each node's meshes through the node's transform,
// faces of three corners as triangles, faces of one as loose points, and
// each triangle's colour from its material, vertex colours or texture.
#include "exchange/mesh_reader.h"

#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <meshoptimizer.h>

#include <algorithm>
#include <assimp/Importer.hpp>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

#include "exchange/obj_reader.h"
#include "exchange/ply_lists.h"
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

// The palette entry of a material named kob_NNN (NNN 000..255), else -1.
int16_t named_palette_entry(const aiScene& scene, const aiMesh& mesh) {
  if (mesh.mMaterialIndex >= scene.mNumMaterials) return -1;
  aiString name;
  if (scene.mMaterials[mesh.mMaterialIndex]->Get(AI_MATKEY_NAME, name) != AI_SUCCESS) return -1;
  const std::string text = name.C_Str();
  if (text.size() != 7 || text.compare(0, 4, "kob_") != 0) return -1;
  int entry = 0;
  for (size_t i = 4; i < 7; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return -1;
    entry = entry * 10 + (text[i] - '0');
  }
  return entry <= 255 ? static_cast<int16_t>(entry) : int16_t{-1};
}

// The positions of mesh's vertices added to out, through transform, and
// which of them each vertex has.
std::vector<uint32_t> add_positions(const aiMesh& mesh, const aiMatrix4x4& transform,
                                    SourceMesh& out) {
  const uint32_t base = static_cast<uint32_t>(out.positions.size());
  // Some readers (OBJ's) make a vertex of every corner: vertices at the
  // same place share one position, a sixth of the positions of a closed
  // mesh, all the later stages (which weld them anyway) see. Their
  // colours and texture coordinates stay the vertices' own.
  std::vector<uint32_t> shared(mesh.mNumVertices);
  static_assert(sizeof(aiVector3D) == 3 * sizeof(float));
  const size_t unique =
      meshopt_generateVertexRemap(shared.data(), nullptr, mesh.mNumVertices, mesh.mVertices,
                                  mesh.mNumVertices, sizeof(aiVector3D));
  out.positions.reserve(out.positions.size() + unique);
  for (unsigned i = 0; i < mesh.mNumVertices; ++i) {
    if (shared[i] == out.positions.size() - base) {
      out.positions.push_back(transformed(transform, mesh.mVertices[i]));
    }
    shared[i] += base;
  }
  out.file_vertices += mesh.mNumVertices;
  return shared;
}

void add_mesh(const aiScene& scene, const aiMesh& mesh, const aiMatrix4x4& transform,
              SurfaceColours& colours, SourceMesh& out) {
  const int16_t entry = named_palette_entry(scene, mesh);
  const std::vector<uint32_t> shared = add_positions(mesh, transform, out);
  const bool reverse = mirrors(transform);
  if (mesh.mNumFaces == 0 && (mesh.mPrimitiveTypes & aiPrimitiveType_POINT) != 0) {
    for (unsigned i = 0; i < mesh.mNumVertices; ++i) out.points.push_back(shared[i]);
    return;
  }
  for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
    const aiFace& face = mesh.mFaces[f];
    if (face.mNumIndices == 1) {
      out.points.push_back(shared[face.mIndices[0]]);
    } else if (face.mNumIndices == 3) {
      const uint32_t a = face.mIndices[0], b = face.mIndices[1], c = face.mIndices[2];
      out.triangles.push_back(reverse ? std::array{shared[a], shared[c], shared[b]}
                                      : std::array{shared[a], shared[b], shared[c]});
      out.triangle_colours.push_back(colours.triangle_colour(mesh, a, b, c));
      out.palette_entries.push_back(entry);
    }
  }
}

// The same for a mesh whose triangles are held apart from it, three
// corners each.
void add_triangles(const aiScene& scene, const aiMesh& mesh, const std::vector<uint32_t>& corners,
                   SurfaceColours& colours, SourceMesh& out) {
  const int16_t entry = named_palette_entry(scene, mesh);
  const std::vector<uint32_t> shared = add_positions(mesh, aiMatrix4x4(), out);
  const size_t count = corners.size() / 3;
  out.triangles.reserve(out.triangles.size() + count);
  out.triangle_colours.reserve(out.triangle_colours.size() + count);
  out.palette_entries.reserve(out.palette_entries.size() + count);
  // Without texture coordinates or vertex colours every triangle has its
  // material's colour.
  const bool colour_per_triangle = mesh.GetNumUVChannels() > 0 || mesh.GetNumColorChannels() > 0;
  const Rgb mesh_colour =
      count > 0 ? colours.triangle_colour(mesh, corners[0], corners[1], corners[2]) : neutral_grey;
  for (size_t t = 0; t < count; ++t) {
    const uint32_t a = corners[3 * t], b = corners[3 * t + 1], c = corners[3 * t + 2];
    out.triangles.push_back({shared[a], shared[b], shared[c]});
    out.triangle_colours.push_back(colour_per_triangle ? colours.triangle_colour(mesh, a, b, c)
                                                       : mesh_colour);
    out.palette_entries.push_back(entry);
  }
}

void add_node(const aiScene& scene, const aiNode& node, const aiMatrix4x4& parent,
              SurfaceColours& colours, SourceMesh& out) {
  const aiMatrix4x4 transform = parent * node.mTransformation;
  for (unsigned i = 0; i < node.mNumMeshes; ++i) {
    add_mesh(scene, *scene.mMeshes[node.mMeshes[i]], transform, colours, out);
  }
  for (unsigned i = 0; i < node.mNumChildren; ++i) {
    add_node(scene, *node.mChildren[i], transform, colours, out);
  }
}

// Whether a file's first bytes are a PLY header's.
bool starts_as_ply(const uint8_t* start, size_t size) {
  return size >= 4 && std::memcmp(start, "ply", 3) == 0 && (start[3] == '\n' || start[3] == '\r');
}

uint32_t primitive_types(const aiMesh& mesh) {
  uint32_t types = 0;
  for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
    const unsigned n = mesh.mFaces[f].mNumIndices;
    types |= n == 1   ? aiPrimitiveType_POINT
             : n == 2 ? aiPrimitiveType_LINE
             : n == 3 ? aiPrimitiveType_TRIANGLE
                      : aiPrimitiveType_POLYGON;
  }
  return types;
}

// Puts right what assimp's PLY reader makes of a file's faces: the strips'
// triangles in place of the one it makes, and none of the faces it invents
// past the end of a file cut short. Refuses a file cut short unless
// partial.
bool mend_ply_faces(aiScene& scene, const PlyLists& ply, bool partial, const std::string& path,
                    std::string& problem) {
  const uint64_t declared = ply.faces_declared + ply.strips_declared;
  const uint64_t present = ply.faces_present + ply.strips_present;
  if (present < declared && !partial) {
    problem = "read " + std::to_string(present) + " of the " + std::to_string(declared) +
              " faces " + path + " declares";
    return false;
  }
  if (present == declared && ply.strips_declared == 0) return true;
  if (scene.mNumMeshes != 1 || scene.mMeshes[0] == nullptr ||
      scene.mMeshes[0]->mNumVertices != ply.vertices) {
    problem = "cannot read " + path + ": its faces do not come in as one mesh of its vertices";
    return false;
  }
  aiMesh& mesh = *scene.mMeshes[0];
  if (ply.strips_declared == 0) {
    // Past the faces present, assimp's are made up.
    mesh.mNumFaces = static_cast<unsigned>(std::min<uint64_t>(mesh.mNumFaces, ply.faces_present));
  } else {
    const size_t count = ply.faces.size() + ply.strip_triangles.size();
    if (count > UINT32_MAX) {
      problem = "cannot read " + path + ": it has more faces than can be held";
      return false;
    }
    aiFace* faces = new aiFace[std::max<size_t>(count, 1)];
    size_t next = 0;
    for (const std::vector<uint32_t>& corners : ply.faces) {
      faces[next].mNumIndices = static_cast<unsigned>(corners.size());
      faces[next].mIndices = new unsigned[std::max<size_t>(corners.size(), 1)];
      std::copy(corners.begin(), corners.end(), faces[next++].mIndices);
    }
    for (const std::array<uint32_t, 3>& corners : ply.strip_triangles) {
      faces[next].mNumIndices = 3;
      faces[next].mIndices = new unsigned[3]{corners[0], corners[1], corners[2]};
      ++next;
    }
    delete[] mesh.mFaces;
    mesh.mFaces = faces;
    mesh.mNumFaces = static_cast<unsigned>(count);
  }
  mesh.mPrimitiveTypes = primitive_types(mesh);
  return true;
}

// assimp's readers of some formats (OFF) allocate the faces a header
// declares and leave those the file does not hold without corners. Such
// a read is refused unless partial, and then they go.
bool drop_missing_faces(aiScene& scene, bool partial, const std::string& path,
                        std::string& problem) {
  uint64_t declared = 0, held = 0;
  for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
    const aiMesh* mesh = scene.mMeshes[m];
    if (mesh == nullptr || mesh->mFaces == nullptr) continue;
    declared += mesh->mNumFaces;
    for (unsigned f = 0; f < mesh->mNumFaces; ++f) held += mesh->mFaces[f].mNumIndices > 0;
  }
  if (held == declared) return true;
  if (!partial) {
    problem = "read " + std::to_string(held) + " of the " + std::to_string(declared) + " faces " +
              path + " declares";
    return false;
  }
  for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
    aiMesh* mesh = scene.mMeshes[m];
    if (mesh == nullptr || mesh->mFaces == nullptr) continue;
    unsigned kept = 0;
    for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
      aiFace& face = mesh->mFaces[f];
      if (face.mNumIndices == 0 || kept == f) {
        kept += face.mNumIndices > 0;
        continue;
      }
      aiFace& into = mesh->mFaces[kept++];
      std::swap(into.mNumIndices, face.mNumIndices);
      std::swap(into.mIndices, face.mIndices);
    }
    mesh->mNumFaces = kept;
    mesh->mPrimitiveTypes = primitive_types(*mesh);
  }
  return true;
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
    if (mesh->mFaces != nullptr) mesh->mPrimitiveTypes |= primitive_types(*mesh);
  }
}

// What reading a file gives up when the importer could not read it.
bool unreadable(const Assimp::Importer& importer, const std::string& path, std::string& problem) {
  problem =
      path + ": not a mesh file that can be read (" + one_line(importer.GetErrorString()) + ")";
  return false;
}

// The scene read with no steps (the importer's own, which it lets us
// change before its steps run) put right where assimp reads it wrong (a
// PLY's faces and strips, from ply when the file is one; faces a reader
// left without corners), made checkable, then checked and triangulated,
// and taken as a SourceMesh.
bool take_scene(Assimp::Importer& importer, const aiScene* read, const std::string& path,
                std::FILE* ply, bool partial, SourceMesh& mesh, std::string& problem) {
  if (read == nullptr || read->mRootNode == nullptr) return unreadable(importer, path, problem);
  aiScene& scene = *const_cast<aiScene*>(read);
  bool palette_colours = false;
  if (ply != nullptr) {
    PlyLists lists;
    if (!read_ply_lists(ply, lists, problem)) {
      problem = "cannot read " + path + ": " + problem;
      return false;
    }
    if (!mend_ply_faces(scene, lists, partial, path, problem)) return false;
    palette_colours = lists.palette_colours;
  } else if (!drop_missing_faces(scene, partial, path, problem)) {
    return false;
  }
  make_checkable(scene);
  const aiScene* checked = importer.ApplyPostProcessing(reading_steps);
  if (checked == nullptr || checked->mRootNode == nullptr) {
    return unreadable(importer, path, problem);
  }
  if (!source_mesh_from_scene(*checked, path, mesh, problem)) {
    problem = "cannot read " + path + ": " + problem;
    return false;
  }
  mesh.palette_colours = mesh.palette_colours || palette_colours;
  return true;
}

// An OBJ file of triangles only, its scene made without faces: the
// triangles are sound already, and nothing in assimp's steps changes them.
bool take_obj_triangles(ObjFile& obj, const std::string& path, SourceMesh& mesh) {
  std::vector<std::vector<uint32_t>> triangles;
  aiScene scene;
  obj.make_scene(scene, &triangles);
  mesh = SourceMesh{};
  SurfaceColours colours(scene, path);
  for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
    add_triangles(scene, *scene.mMeshes[m], triangles[m], colours, mesh);
    std::vector<uint32_t>().swap(triangles[m]);
  }
  mesh.unused_textures = colours.unused_textures();
  mesh.file_vertices = static_cast<size_t>(obj.corners());
  return true;
}

// An OBJ file read by obj: its triangles taken directly, or its polygons
// through assimp's steps in importer, whose reading (read) then gives the
// scene of obj.
template <typename Read>
bool take_obj(ObjFile& obj, Assimp::Importer& importer, const Read& read, const std::string& path,
              bool partial, SourceMesh& mesh, std::string& problem) {
  if (obj.triangles_only()) return take_obj_triangles(obj, path, mesh);
  install_obj_reader(importer, obj);
  if (!take_scene(importer, read(), path, nullptr, partial, mesh, problem)) return false;
  mesh.file_vertices = static_cast<size_t>(obj.corners());
  return true;
}

}  // namespace

std::string file_extension(const std::string& path) {
  std::string extension = fs::path(path).extension().string();
  if (!extension.empty()) extension.erase(0, 1);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

bool read_source_mesh(const std::string& path, SourceMesh& mesh, std::string& problem,
                      bool partial) {
  std::error_code error;
  if (fs::is_directory(path, error)) {
    problem = path + ": it is a folder";
    return false;
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) {
    problem = path + ": " + std::strerror(errno);
    return false;
  }
  uint8_t start[4] = {};
  const bool ply = starts_as_ply(start, std::fread(start, 1, sizeof start, file.get()));
  std::rewind(file.get());
  Assimp::Importer importer;
  if (!ply && file_extension(path) == "obj") {
    file.reset();
    ObjFile obj;
    if (!obj.read(path, problem)) {
      problem = "cannot read " + path + ": " + problem;
      return false;
    }
    if (!obj.left_to_assimp()) {
      return take_obj(
          obj, importer, [&] { return importer.ReadFile(path, 0); }, path, partial, mesh, problem);
    }
  }
  return take_scene(importer, importer.ReadFile(path, 0), path, ply ? file.get() : nullptr, partial,
                    mesh, problem);
}

bool source_mesh_from_scene(const aiScene& scene, const std::string& path, SourceMesh& mesh,
                            std::string& problem) {
  mesh = SourceMesh{};
  if (!SceneChecks(scene).scene_sound(problem)) return false;
  SurfaceColours colours(scene, path);
  add_node(scene, *scene.mRootNode, aiMatrix4x4(), colours, mesh);
  mesh.unused_textures = colours.unused_textures();
  aiString said;
  mesh.palette_colours = scene.mMetaData != nullptr &&
                         scene.mMetaData->Get(kob_palette_key, said) &&
                         said == aiString(kob_palette_comment);
  return true;
}

bool read_source_mesh_from_memory(const uint8_t* bytes, size_t size, const std::string& format,
                                  SourceMesh& mesh, std::string& problem, bool partial) {
  Assimp::Importer importer;
  const std::string path = "memory." + format;
  if (!starts_as_ply(bytes, size) && format == "obj") {
    ObjFile obj;
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    if (!obj.read_text(text, "", problem)) {
      problem = "cannot read " + path + ": " + problem;
      return false;
    }
    if (!obj.left_to_assimp()) {
      return take_obj(
          obj, importer, [&] { return importer.ReadFileFromMemory(bytes, size, 0, "obj"); }, path,
          partial, mesh, problem);
    }
  }
  const aiScene* scene = importer.ReadFileFromMemory(bytes, size, 0, format.c_str());
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> ply(
      starts_as_ply(bytes, size) ? fmemopen(const_cast<uint8_t*>(bytes), size, "rb") : nullptr,
      std::fclose);
  return take_scene(importer, scene, path, ply.get(), partial, mesh, problem);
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
