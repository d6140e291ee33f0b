// tinyobjloader's streaming reader hands over each line's numbers; they
// are kept in flat tables, then made into one assimp mesh for each run of
// faces under one material, in the file's order, as assimp's reader does.
#include "exchange/obj_reader.h"

#include <assimp/BaseImporter.h>
#include <assimp/material.h>
#include <assimp/scene.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <tiny_obj_loader.h>
#include <unistd.h>

#include <algorithm>
#include <assimp/Importer.hpp>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "exchange/mesh_reader.h"

namespace fs = std::filesystem;

namespace {

constexpr uint32_t no_index = std::numeric_limits<uint32_t>::max();

// A material as a run of faces names it: one of the material library's,
// or only a name (the library lacks it, or there is none).
struct NamedMaterial {
  std::string name;
  int library_index = -1;
  // The material in force where a piece of the file starts, which the
  // piece itself cannot know.
  bool before_piece = false;
};

// Faces from first_face on, up to the next run's, under one material.
struct Run {
  size_t first_face = 0;
  unsigned material = 0;
};

}  // namespace

// What the file holds, as read line by line.
struct ObjContent {
  std::vector<float> positions;  // x y z of each vertex
  std::vector<float> texcoords;  // u v of each
  // Per corner, in face order: its vertex and its texture coordinates
  // (no_index for none), counted from 0; checked once every line is read.
  // The texture coordinates only from the first corner that has some on
  // (none before), as most large files have none.
  std::vector<uint32_t> corner_positions, corner_texcoords;

  uint32_t texcoord_of(size_t corner) const {
    return corner < corner_texcoords.size() ? corner_texcoords[corner] : no_index;
  }
  std::vector<uint32_t> face_sizes;
  std::vector<Run> runs;
  std::vector<NamedMaterial> materials;  // in the order the faces use them
  std::vector<tinyobj::material_t> library;
  std::set<std::string> without_diffuse;  // names of the library's with no Kd
  bool more_than_xyz = false;             // vertex colours, or a w other than 1
  bool has_points = false;
  bool bad_index = false;
  uint64_t bad_face = 0;
  // A piece of the file after its first (read at the same time as the
  // others), and whether it holds an index counted back from the last
  // vertex, which it cannot resolve.
  bool later_piece = false;
  bool counted_back = false;
  std::string error;  // what tinyobjloader said when it could not read it
};

namespace {

// An OBJ index (1 first, -1 the last so far, 0 none) counted from 0,
// no_index for none or one before the first.
uint32_t from_zero(int index, size_t count) {
  if (index > 0) return static_cast<uint32_t>(index - 1);
  if (index < 0 && static_cast<size_t>(-static_cast<int64_t>(index)) <= count) {
    return static_cast<uint32_t>(count - static_cast<size_t>(-static_cast<int64_t>(index)));
  }
  return no_index;
}

ObjContent& content_of(void* user) { return *static_cast<ObjContent*>(user); }

void on_vertex(void* user, float x, float y, float z, float w) {
  ObjContent& content = content_of(user);
  content.positions.insert(content.positions.end(), {x, y, z});
  if (w != 1.0f) content.more_than_xyz = true;
}

void on_texcoord(void* user, float u, float v, float) {
  ObjContent& content = content_of(user);
  content.texcoords.insert(content.texcoords.end(), {u, v});
}

void on_face(void* user, tinyobj::index_t* corners, int count) {
  ObjContent& content = content_of(user);
  if (content.runs.empty()) {
    content.materials.push_back({AI_DEFAULT_MATERIAL_NAME, -1, content.later_piece});
    content.runs.push_back({0, 0});
  }
  for (int i = 0; i < count; ++i) {
    if (content.later_piece && (corners[i].vertex_index < 0 || corners[i].texcoord_index < 0)) {
      content.counted_back = true;
    }
    const uint32_t position = from_zero(corners[i].vertex_index, content.positions.size() / 3);
    if (position == no_index && !content.bad_index) {
      content.bad_index = true;
      content.bad_face = content.face_sizes.size();
    }
    content.corner_positions.push_back(position);
    if (corners[i].texcoord_index != 0 && content.corner_texcoords.empty()) {
      content.corner_texcoords.assign(content.corner_positions.size() - 1, no_index);
    }
    if (!content.corner_texcoords.empty()) {
      content.corner_texcoords.push_back(
          corners[i].texcoord_index == 0
              ? no_index
              : from_zero(corners[i].texcoord_index, content.texcoords.size() / 2));
    }
  }
  content.face_sizes.push_back(static_cast<uint32_t>(count));
}

// The number of the material of that name, added when it is new.
unsigned material_named(ObjContent& content, const NamedMaterial& named) {
  unsigned material = 0;
  while (material < content.materials.size() && content.materials[material].name != named.name) {
    ++material;
  }
  if (material == content.materials.size()) content.materials.push_back(named);
  return material;
}

// Faces from the next face on take material: a run of their own, unless
// the run before them holds no face yet or has that material already.
void start_run(std::vector<Run>& runs, const Run& run) {
  if (!runs.empty() && runs.back().first_face == run.first_face) {
    runs.back().material = run.material;
  } else if (runs.empty() || runs.back().material != run.material) {
    runs.push_back(run);
  }
}

void on_material(void* user, const char* name, int library_index) {
  ObjContent& content = content_of(user);
  const unsigned material = material_named(content, {name, library_index});
  start_run(content.runs, {content.face_sizes.size(), material});
}

void on_library(void* user, const tinyobj::material_t* materials, int count) {
  content_of(user).library.assign(materials, materials + count);
}

// Reads a material library with tinyobjloader, from the OBJ file's folder,
// noting which materials give no diffuse colour: tinyobjloader makes them
// black where assimp's reader gives them a grey.
class LibraryReader : public tinyobj::MaterialReader {
 public:
  LibraryReader(std::string folder, std::set<std::string>& without_diffuse)
      : folder_(std::move(folder)), without_diffuse_(without_diffuse) {}

  bool operator()(const std::string& name, std::vector<tinyobj::material_t>* materials,
                  std::map<std::string, int>* names, std::string* warning,
                  std::string* error) override {
    std::ifstream in(fs::path(folder_) / name, std::ios::binary);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    tinyobj::LoadMtl(names, materials, &text, warning, error);
    text.clear();
    text.seekg(0);
    // Names as tinyobjloader takes them: the rest of the line after the
    // keyword and one space.
    std::string line, material;
    while (std::getline(text, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const size_t start = line.find_first_not_of(" \t");
      if (start == std::string::npos) continue;
      if (line.compare(start, 6, "newmtl") == 0 && line.size() > start + 6 &&
          (line[start + 6] == ' ' || line[start + 6] == '\t')) {
        material = line.substr(start + 7);
        without_diffuse_.insert(material);
      } else if (line.compare(start, 2, "Kd") == 0 && line.size() > start + 2 &&
                 (line[start + 2] == ' ' || line[start + 2] == '\t')) {
        without_diffuse_.erase(material);
      }
    }
    return true;
  }

 private:
  std::string folder_;
  std::set<std::string>& without_diffuse_;
};

// A material as assimp's OBJ reader gives it: its name, its diffuse colour
// (a grey when the library lacks it) and its diffuse texture.
aiMaterial* scene_material(const NamedMaterial& named, const ObjContent& content) {
  auto* material = new aiMaterial;
  const aiString name(named.name);
  material->AddProperty(&name, AI_MATKEY_NAME);
  aiColor3D diffuse(0.6f, 0.6f, 0.6f);
  if (named.library_index >= 0 &&
      static_cast<size_t>(named.library_index) < content.library.size()) {
    const tinyobj::material_t& from = content.library[static_cast<size_t>(named.library_index)];
    if (content.without_diffuse.count(from.name) == 0) {
      diffuse = aiColor3D(from.diffuse[0], from.diffuse[1], from.diffuse[2]);
    }
    if (!from.diffuse_texname.empty()) {
      const aiString texture(from.diffuse_texname);
      material->AddProperty(&texture, AI_MATKEY_TEXTURE_DIFFUSE(0));
    }
  }
  material->AddProperty(&diffuse, 1, AI_MATKEY_COLOR_DIFFUSE);
  return material;
}

// The mesh of the faces first_face to end_face, each corner from the
// corner at first_corner on. A run without texture coordinates gets a
// vertex for each of the file's vertices it uses (in the order it meets
// them, as the later stages would share them); one with them a vertex
// for each corner, as assimp's reader makes.
aiMesh* scene_mesh(const ObjContent& content, size_t first_face, size_t end_face,
                   size_t first_corner, unsigned material, std::vector<uint32_t>& vertex_of,
                   std::vector<uint32_t>& vertex_run, uint32_t run,
                   std::vector<uint32_t>* triangles) {
  size_t end_corner = first_corner;
  for (size_t f = first_face; f < end_face; ++f) end_corner += content.face_sizes[f];
  bool textured = false;
  for (size_t c = first_corner; c < end_corner && !textured; ++c) {
    textured = content.texcoord_of(c) != no_index;
  }
  std::vector<uint32_t> corner_vertex(end_corner - first_corner);
  std::vector<uint32_t> vertex_corner;  // a corner of each vertex
  for (size_t c = first_corner; c < end_corner; ++c) {
    const uint32_t position = content.corner_positions[c];
    if (!textured) {
      if (vertex_run[position] != run) {
        vertex_run[position] = run;
        vertex_of[position] = static_cast<uint32_t>(vertex_corner.size());
        vertex_corner.push_back(static_cast<uint32_t>(c));
      }
      corner_vertex[c - first_corner] = vertex_of[position];
    } else {
      corner_vertex[c - first_corner] = static_cast<uint32_t>(vertex_corner.size());
      vertex_corner.push_back(static_cast<uint32_t>(c));
    }
  }
  auto* mesh = new aiMesh;
  mesh->mMaterialIndex = material;
  mesh->mNumVertices = static_cast<unsigned>(vertex_corner.size());
  mesh->mVertices = new aiVector3D[vertex_corner.size()];
  if (textured) {
    mesh->mTextureCoords[0] = new aiVector3D[vertex_corner.size()];
    mesh->mNumUVComponents[0] = 2;
  }
  for (size_t v = 0; v < vertex_corner.size(); ++v) {
    const size_t position = content.corner_positions[vertex_corner[v]];
    mesh->mVertices[v] =
        aiVector3D(content.positions[3 * position], content.positions[3 * position + 1],
                   content.positions[3 * position + 2]);
    if (textured) {
      const uint32_t texcoord = content.texcoord_of(vertex_corner[v]);
      mesh->mTextureCoords[0][v] =
          texcoord == no_index ? aiVector3D(0.0f, 0.0f, 0.0f)
                               : aiVector3D(content.texcoords[2 * size_t{texcoord}],
                                            content.texcoords[2 * size_t{texcoord} + 1], 0.0f);
    }
  }
  if (triangles != nullptr) {
    *triangles = std::move(corner_vertex);
    mesh->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
    return mesh;
  }
  mesh->mNumFaces = static_cast<unsigned>(end_face - first_face);
  mesh->mFaces = new aiFace[std::max<size_t>(end_face - first_face, 1)];
  size_t corner = 0;
  for (size_t f = first_face; f < end_face; ++f) {
    aiFace& face = mesh->mFaces[f - first_face];
    face.mNumIndices = content.face_sizes[f];
    face.mIndices = new unsigned[face.mNumIndices];
    for (unsigned k = 0; k < face.mNumIndices; ++k) face.mIndices[k] = corner_vertex[corner++];
    mesh->mPrimitiveTypes |= face.mNumIndices == 1   ? aiPrimitiveType_POINT
                             : face.mNumIndices == 2 ? aiPrimitiveType_LINE
                             : face.mNumIndices == 3 ? aiPrimitiveType_TRIANGLE
                                                     : aiPrimitiveType_POLYGON;
  }
  return mesh;
}

// Whether a line begins with the statement keyword (after any blanks).
bool states(std::string_view line, std::string_view keyword) {
  const size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return false;
  line.remove_prefix(first);
  return line.size() > keyword.size() && line.compare(0, keyword.size(), keyword) == 0 &&
         (line[keyword.size()] == ' ' || line[keyword.size()] == '\t');
}

// The numbers on a line after its keyword, up to a comment.
size_t numbers_after_keyword(std::string_view line) {
  line = line.substr(0, line.find('#'));
  size_t count = 0;
  bool in_number = false, keyword = true;
  for (char c : line) {
    const bool blank = c == ' ' || c == '\t' || c == '\r';
    if (!blank && !in_number) {
      if (keyword) {
        keyword = false;
      } else {
        ++count;
      }
    }
    in_number = !blank;
  }
  return count;
}

// What the streaming reader passes over without a word, and assimp's
// reader keeps: points ("p"), and vertex colours after a vertex's x y z.
void note_what_streaming_skips(const char* begin, const char* end, ObjContent& content) {
  const std::string_view text(begin, static_cast<size_t>(end - begin));
  size_t start = 0;
  while (start < text.size()) {
    const size_t newline = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, newline - start);
    start = newline + 1;
    if (states(line, "p")) {
      content.has_points = true;
    } else if (states(line, "v") && numbers_after_keyword(line) > 4) {
      content.more_than_xyz = true;
    }
  }
}

// Every corner's indices against the tables they index.
bool indices_sound(const ObjContent& content, std::string& problem) {
  if (content.bad_index) {
    problem = "face " + std::to_string(content.bad_face) + " names a vertex the file lacks";
    return false;
  }
  const size_t positions = content.positions.size() / 3, texcoords = content.texcoords.size() / 2;
  for (size_t c = 0; c < content.corner_positions.size(); ++c) {
    if (content.corner_positions[c] >= positions) {
      problem = "a face names vertex " + std::to_string(content.corner_positions[c] + uint64_t{1}) +
                " of " + std::to_string(positions);
      return false;
    }
    const uint32_t texcoord = content.texcoord_of(c);
    if (texcoord != no_index && texcoord >= texcoords) {
      problem = "a face names texture coordinates " + std::to_string(texcoord + uint64_t{1}) +
                " of " + std::to_string(texcoords);
      return false;
    }
  }
  return true;
}

void fill_scene(const ObjContent& content, aiScene& scene,
                std::vector<std::vector<uint32_t>>* triangles) {
  scene.mRootNode = new aiNode;
  scene.mNumMaterials = static_cast<unsigned>(content.materials.size());
  scene.mMaterials = new aiMaterial*[content.materials.size()];
  for (size_t m = 0; m < content.materials.size(); ++m) {
    scene.mMaterials[m] = scene_material(content.materials[m], content);
  }
  // Runs that hold no faces (a material named twice over) make no mesh.
  std::vector<Run> runs;
  for (size_t r = 0; r < content.runs.size(); ++r) {
    const size_t end =
        r + 1 < content.runs.size() ? content.runs[r + 1].first_face : content.face_sizes.size();
    if (end > content.runs[r].first_face) runs.push_back(content.runs[r]);
  }
  scene.mNumMeshes = static_cast<unsigned>(runs.size());
  scene.mMeshes = new aiMesh*[runs.size()];
  scene.mRootNode->mNumMeshes = scene.mNumMeshes;
  scene.mRootNode->mMeshes = new unsigned[runs.size()];
  if (triangles != nullptr) triangles->assign(runs.size(), {});
  std::vector<uint32_t> vertex_of(content.positions.size() / 3);
  std::vector<uint32_t> vertex_run(content.positions.size() / 3, no_index);
  size_t corner = 0;
  for (size_t r = 0; r < runs.size(); ++r) {
    const size_t end = r + 1 < runs.size() ? runs[r + 1].first_face : content.face_sizes.size();
    scene.mMeshes[r] = scene_mesh(content, runs[r].first_face, end, corner, runs[r].material,
                                  vertex_of, vertex_run, static_cast<uint32_t>(r),
                                  triangles != nullptr ? &(*triangles)[r] : nullptr);
    scene.mRootNode->mMeshes[r] = static_cast<unsigned>(r);
    for (size_t f = runs[r].first_face; f < end; ++f) corner += content.face_sizes[f];
  }
}

const aiImporterDesc obj_description = {"Wavefront OBJ (tinyobjloader)",
                                        "",
                                        "",
                                        "",
                                        aiImporterFlags_SupportTextFlavour,
                                        0,
                                        0,
                                        0,
                                        0,
                                        "obj"};

// Gives the scene of a file read already, to assimp's steps.
class TinyObjImporter : public Assimp::BaseImporter {
 public:
  explicit TinyObjImporter(ObjFile& file) : file_(file) {}

  bool CanRead(const std::string& file, Assimp::IOSystem*, bool) const override {
    return file_extension(file) == "obj";
  }

  const aiImporterDesc* GetInfo() const override { return &obj_description; }

  void InternReadFile(const std::string&, aiScene* scene, Assimp::IOSystem*) override {
    file_.make_scene(*scene, nullptr);
  }

 private:
  ObjFile& file_;
};

// A file's bytes, mapped into memory rather than copied: the pieces read
// from the system's cache of it directly.
class MappedFile {
 public:
  explicit MappedFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
      size_ = static_cast<size_t>(status.st_size);
      void* start = size_ == 0 ? nullptr : ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
      if (start != MAP_FAILED) {
        start_ = static_cast<const char*>(start);
        mapped_ = true;
      }
    } else {
      errno = EINVAL;
    }
    const int error = errno;
    ::close(fd);
    errno = error;
  }
  ~MappedFile() {
    if (start_ != nullptr) ::munmap(const_cast<char*>(start_), size_);
  }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  bool mapped() const { return mapped_; }
  std::string_view text() const { return {start_ == nullptr ? "" : start_, mapped_ ? size_ : 0}; }

 private:
  const char* start_ = nullptr;
  size_t size_ = 0;
  bool mapped_ = false;
};

// The bytes of a piece of the file, as a stream for tinyobjloader.
class PieceBuffer : public std::streambuf {
 public:
  PieceBuffer(const char* begin, const char* end) {
    char* start = const_cast<char*>(begin);
    setg(start, start, const_cast<char*>(end));
  }
};

void read_piece(const char* begin, const char* end, const std::string& folder,
                ObjContent& content) {
  PieceBuffer buffer(begin, end);
  std::istream in(&buffer);
  LibraryReader library(folder, content.without_diffuse);
  tinyobj::callback_t callbacks;
  callbacks.vertex_cb = on_vertex;
  callbacks.texcoord_cb = on_texcoord;
  callbacks.index_cb = on_face;
  callbacks.usemtl_cb = on_material;
  callbacks.mtllib_cb = on_library;
  std::string warning, error;
  if (!tinyobj::LoadObjWithCallback(in, callbacks, &content, &library, &warning, &error)) {
    content.error = error.empty() ? "it is not an OBJ file" : error;
  }
  note_what_streaming_skips(begin, end, content);
}

// Pieces a large file is read in at the same time: each a few megabytes
// at least.
unsigned pieces_for(size_t bytes) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  return static_cast<unsigned>(std::clamp<size_t>(bytes >> 23, 1, std::min(cores, 4u)));
}

// text read in count pieces, each ending at a line's end, at the same
// time; in one when no thread can be started.
std::vector<ObjContent> read_pieces(std::string_view text, const std::string& folder,
                                    unsigned count) {
  std::vector<size_t> starts{0};
  for (unsigned k = 1; k < count; ++k) {
    const size_t newline = text.find('\n', std::max(starts.back(), text.size() / count * k));
    if (newline == std::string_view::npos) break;
    starts.push_back(newline + 1);
  }
  starts.push_back(text.size());
  std::vector<ObjContent> pieces(starts.size() - 1);
  for (size_t k = 1; k < pieces.size(); ++k) pieces[k].later_piece = true;
  std::vector<std::thread> threads;
  try {
    for (size_t k = 1; k < pieces.size(); ++k) {
      threads.emplace_back(read_piece, text.data() + starts[k], text.data() + starts[k + 1],
                           std::cref(folder), std::ref(pieces[k]));
    }
  } catch (const std::system_error&) {
    for (std::thread& thread : threads) thread.join();
    std::vector<ObjContent> whole(1);
    read_piece(text.data(), text.data() + text.size(), folder, whole[0]);
    return whole;
  }
  read_piece(text.data() + starts[0], text.data() + starts[1], folder, pieces[0]);
  for (std::thread& thread : threads) thread.join();
  return pieces;
}

// The library's first material of that name (as tinyobjloader keeps the
// first of a name given twice), else -1.
int library_index_of(const std::vector<tinyobj::material_t>& library, const std::string& name) {
  for (size_t i = 0; i < library.size(); ++i) {
    if (library[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// The pieces as one, as the whole file read at once would be; the pieces
// are emptied. Materials are found in the libraries by name.
ObjContent joined(std::vector<ObjContent>& pieces) {
  if (pieces.size() == 1) {
    ObjContent all = std::move(pieces[0]);
    for (NamedMaterial& named : all.materials) {
      if (!named.before_piece) named.library_index = library_index_of(all.library, named.name);
    }
    return all;
  }
  ObjContent all;
  for (ObjContent& piece : pieces) {
    all.library.insert(all.library.end(), piece.library.begin(), piece.library.end());
    all.without_diffuse.insert(piece.without_diffuse.begin(), piece.without_diffuse.end());
    all.more_than_xyz = all.more_than_xyz || piece.more_than_xyz;
    all.has_points = all.has_points || piece.has_points;
  }
  const bool textured = std::any_of(pieces.begin(), pieces.end(), [](const ObjContent& piece) {
    return !piece.corner_texcoords.empty();
  });
  for (ObjContent& piece : pieces) {
    const size_t face_base = all.face_sizes.size();
    if (piece.bad_index && !all.bad_index) {
      all.bad_index = true;
      all.bad_face = face_base + piece.bad_face;
    }
    std::vector<unsigned> material_of(piece.materials.size());
    for (size_t m = 0; m < piece.materials.size(); ++m) {
      NamedMaterial named = piece.materials[m];
      if (named.before_piece) {
        material_of[m] = all.runs.empty() ? material_named(all, {AI_DEFAULT_MATERIAL_NAME, -1})
                                          : all.runs.back().material;
        continue;
      }
      named.library_index = library_index_of(all.library, named.name);
      material_of[m] = material_named(all, named);
    }
    for (const Run& run : piece.runs) {
      start_run(all.runs, {face_base + run.first_face, material_of[run.material]});
    }
    all.positions.insert(all.positions.end(), piece.positions.begin(), piece.positions.end());
    all.texcoords.insert(all.texcoords.end(), piece.texcoords.begin(), piece.texcoords.end());
    if (textured) {
      if (piece.corner_texcoords.empty()) {
        all.corner_texcoords.insert(all.corner_texcoords.end(), piece.corner_positions.size(),
                                    no_index);
      } else {
        all.corner_texcoords.insert(all.corner_texcoords.end(), piece.corner_texcoords.begin(),
                                    piece.corner_texcoords.end());
      }
    }
    all.corner_positions.insert(all.corner_positions.end(), piece.corner_positions.begin(),
                                piece.corner_positions.end());
    all.face_sizes.insert(all.face_sizes.end(), piece.face_sizes.begin(), piece.face_sizes.end());
    piece = ObjContent{};
  }
  return all;
}

}  // namespace

ObjFile::ObjFile() = default;
ObjFile::~ObjFile() = default;

bool ObjFile::read(const std::string& path, std::string& problem) {
  const MappedFile file(path);
  if (!file.mapped()) {
    problem = std::string("it cannot be read (") + std::strerror(errno) + ")";
    return false;
  }
  return read_text(file.text(), fs::path(path).parent_path().string(), problem);
}

bool ObjFile::read_text(std::string_view text, const std::string& folder, std::string& problem) {
  std::vector<ObjContent> pieces = read_pieces(text, folder, pieces_for(text.size()));
  if (std::any_of(pieces.begin(), pieces.end(),
                  [](const ObjContent& piece) { return piece.counted_back; })) {
    pieces = read_pieces(text, folder, 1);
  }
  for (const ObjContent& piece : pieces) {
    if (!piece.error.empty()) {
      problem = piece.error;
      return false;
    }
  }
  content_ = std::make_unique<ObjContent>(joined(pieces));
  corners_ = content_->corner_positions.size();
  left_to_assimp_ = content_->more_than_xyz || content_->has_points || content_->face_sizes.empty();
  return left_to_assimp_ || indices_sound(*content_, problem);
}

bool ObjFile::triangles_only() const {
  return std::all_of(content_->face_sizes.begin(), content_->face_sizes.end(),
                     [](uint32_t size) { return size == 3; });
}

void ObjFile::make_scene(aiScene& scene, std::vector<std::vector<uint32_t>>* triangles) {
  fill_scene(*content_, scene, triangles);
  content_ = std::make_unique<ObjContent>();
}

void install_obj_reader(Assimp::Importer& importer, ObjFile& file) {
  Assimp::BaseImporter* assimps = importer.GetImporter("obj");
  if (assimps != nullptr && importer.UnregisterLoader(assimps) == AI_SUCCESS) delete assimps;
  importer.RegisterLoader(new TinyObjImporter(file));
}
