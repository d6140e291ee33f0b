// Building the assimp scene of the object: runs of same-coloured triangles
// as meshes (so the file keeps the triangles' order), one material per
// colour, the loose vertices as a mesh of points.
#include "exchange/mesh_export.h"

#include <assimp/material.h>
#include <assimp/scene.h>

#include <algorithm>
#include <assimp/Exporter.hpp>
#include <cstdio>
#include <map>
#include <memory>

#include "exchange/ply_lists.h"
#include "view3d/fixed.h"
#include "view3d/object_model.h"

namespace {

// Colour 0 stands in for a format without colours.
int colour_of(const Polygon& polygon, const ExportFormat& format) {
  // The mask keeps the colour within 0 to 255, so that three times it plus 2 reaches at most byte
  // 767 of the palette.
  return format.colours == ColourStore::none ? 0 : polygon.color & 0xff;
}

// Goes from the tables to the file: 16.16 to units, model axes back to the file's, then the scale.
// The sums stay in double and are narrowed once at the end, to the float that assimp stores.
aiVector3D file_position(const Vertex& vertex, const ExportOptions& options) {
  const AxisRotation rotation = file_to_model(options.up);
  const std::array<double, 3> model{units_from_fixed(vertex.x), units_from_fixed(vertex.y),
                                    units_from_fixed(vertex.z)};
  const std::array<double, 3> file = rotate_back(rotation, model);
  return aiVector3D(static_cast<float>(file[0] * options.scale),
                    static_cast<float>(file[1] * options.scale),
                    static_cast<float>(file[2] * options.scale));
}

// Makes a material that the caller must hand to a scene, whose destructor frees it. A format with
// corner colours gets the name alone, since its colours travel with the vertices.
aiMaterial* colour_material(int colour, const ExportFormat& format, const PaletteRgb& palette) {
  aiMaterial* material = new aiMaterial;
  const aiString name(format.colours == ColourStore::none ? std::string("kob")
                                                          : colour_material_name(colour));
  material->AddProperty(&name, AI_MATKEY_NAME);
  if (format.colours == ColourStore::srgb_material ||
      format.colours == ColourStore::linear_material) {
    Rgb rgb = palette_colour(palette, colour);
    if (format.colours == ColourStore::linear_material) rgb = srgb_to_linear(rgb);
    const aiColor4D value(static_cast<float>(rgb.r), static_cast<float>(rgb.g),
                          static_cast<float>(rgb.b), 1.0f);
    material->AddProperty(&value, 1, AI_MATKEY_COLOR_DIFFUSE);
    if (format.colours == ColourStore::linear_material) {
      // The linear colour goes under the base colour key as well as the diffuse one, with no metal
      // and full roughness, so that a physically based renderer shows a plain matt surface.
      material->AddProperty(&value, 1, AI_MATKEY_BASE_COLOR);
      const float metallic = 0.0f, roughness = 1.0f;
      material->AddProperty(&metallic, 1, AI_MATKEY_METALLIC_FACTOR);
      material->AddProperty(&roughness, 1, AI_MATKEY_ROUGHNESS_FACTOR);
    }
  }
  return material;
}

// A mesh of the triangles first..last-1 over the vertices they use, in
// vertex table order. Corner colours give each corner its own vertex.
aiMesh* triangle_mesh(int32_t first, int32_t last, unsigned material, const ExportOptions& options,
                      const PaletteRgb& palette) {
  const bool corner_colours = options.format->colours == ColourStore::corner_colours;
  // Maps a vertex table index to its place in this mesh. The map iterates in ascending order, so a
  // single triangle with corners 7, 2, 9 gets places 1, 0, 2: the first pass collects each index
  // once, the second numbers them. With corner colours it stays empty and the loop over it further
  // down places nothing.
  std::map<int32_t, unsigned> slot;
  if (!corner_colours) {
    for (int32_t p = first; p < last; ++p) {
      for (int32_t v : {polygons[p].a, polygons[p].b, polygons[p].c}) slot.emplace(v, 0);
    }
    unsigned next = 0;
    for (auto& [v, index] : slot) index = next++;
  }
  aiMesh* mesh = new aiMesh;
  mesh->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
  mesh->mMaterialIndex = material;
  mesh->mNumFaces = static_cast<unsigned>(last - first);
  mesh->mFaces = new aiFace[mesh->mNumFaces];
  mesh->mNumVertices = corner_colours ? 3 * mesh->mNumFaces : static_cast<unsigned>(slot.size());
  mesh->mVertices = new aiVector3D[mesh->mNumVertices];
  if (corner_colours) mesh->mColors[0] = new aiColor4D[mesh->mNumVertices];
  for (const auto& [v, index] : slot) mesh->mVertices[index] = file_position(vertices[v], options);
  for (int32_t p = first; p < last; ++p) {
    aiFace& face = mesh->mFaces[p - first];
    face.mNumIndices = 3;
    face.mIndices = new unsigned[3];
    const int32_t corners[3] = {polygons[p].a, polygons[p].b, polygons[p].c};
    for (int k = 0; k < 3; ++k) {
      if (!corner_colours) {
        face.mIndices[k] = slot[corners[k]];
        continue;
      }
      // Corners are numbered straight through the mesh: the last corner of its second triangle is
      // 3 * 1 + 2 = 5. No two triangles share a vertex, so each can have its own colour.
      const unsigned index = 3 * static_cast<unsigned>(p - first) + k;
      face.mIndices[k] = index;
      mesh->mVertices[index] = file_position(vertices[corners[k]], options);
      // Stored as bytes by truncating value x 255: the half keeps each byte.
      const int colour = polygons[p].color & 0xff;
      // For 200 this gives 200.5 / 255, which times 255 truncates to 200 even after float
      // rounding. For 255 it is slightly above 1 and still truncates to 255.
      auto byte = [](uint8_t c) { return static_cast<float>((c + 0.5) / 255.0); };
      mesh->mColors[0][index] = aiColor4D(byte(palette[3 * colour]), byte(palette[3 * colour + 1]),
                                          byte(palette[3 * colour + 2]), 1.0f);
    }
  }
  return mesh;
}

// The vertices no triangle uses, as single-corner faces.
aiMesh* point_mesh(const std::vector<int32_t>& loose, const ExportOptions& options) {
  aiMesh* mesh = new aiMesh;
  mesh->mPrimitiveTypes = aiPrimitiveType_POINT;
  // Points have no colour of their own and borrow the first material. It exists even for an object
  // without triangles, because build_scene then adds one for colour 0.
  mesh->mMaterialIndex = 0;
  mesh->mNumVertices = static_cast<unsigned>(loose.size());
  mesh->mVertices = new aiVector3D[mesh->mNumVertices];
  mesh->mNumFaces = mesh->mNumVertices;
  mesh->mFaces = new aiFace[mesh->mNumFaces];
  // Where triangles carry corner colours, points carry them too, so that
  // every vertex record of the file has the same fields.
  if (options.format->colours == ColourStore::corner_colours) {
    mesh->mColors[0] = new aiColor4D[mesh->mNumVertices];
  }
  for (unsigned i = 0; i < mesh->mNumVertices; ++i) {
    mesh->mVertices[i] = file_position(vertices[loose[i]], options);
    if (mesh->mColors[0] != nullptr) mesh->mColors[0][i] = aiColor4D(1.0f, 1.0f, 1.0f, 1.0f);
    mesh->mFaces[i].mNumIndices = 1;
    mesh->mFaces[i].mIndices = new unsigned[1]{i};
  }
  return mesh;
}

// Where assimp's reader of the format loses the kob_NNN material names
// (PLY has none, X3D's drops them), the file says in its header that its
// colours are the palette's, so that importing it keeps them as they are:
// a PLY comment, an X3D meta that assimp reads into the scene's metadata.
void mark_palette_colours(const ExportFormat& format, std::vector<uint8_t>& bytes) {
  std::string after, mark;
  if (format.name == std::string("ply")) {
    // The leading newline lets this match only at the start of a line. The search below then runs
    // on to the newline that ends the format line, and the mark, which brings its own leading
    // newline, goes in just before it, so the comment becomes the next header line.
    after = "\nformat ";
    mark = std::string("\ncomment ") + kob_palette_comment;
  } else if (format.name == std::string("x3d")) {
    after = "<head>";
    mark = std::string("\n\t<meta name='") + kob_palette_key + "' content='" + kob_palette_comment +
           "'/>";
  } else {
    return;
  }
  auto at = std::search(bytes.begin(), bytes.end(), after.begin(), after.end());
  // Without the expected header text the bytes stay as they are and the export still succeeds.
  if (at == bytes.end()) return;
  at = after[0] == '\n' ? std::find(at + 1, bytes.end(), '\n') : at + after.size();
  if (at == bytes.end()) return;
  bytes.insert(at, mark.begin(), mark.end());
}

// Turns the polygon and vertex tables into a scene that owns all its meshes and materials. The
// tables are only read.
std::unique_ptr<aiScene> build_scene(const ExportOptions& options, const PaletteRgb& palette) {
  const ExportFormat& format = *options.format;
  std::vector<aiMaterial*> materials;
  std::map<int, unsigned> material_of;
  std::vector<aiMesh*> meshes;
  // Neither kind of format needs a material per colour, so all triangles form a single run.
  const bool one_mesh =
      format.colours == ColourStore::corner_colours || format.colours == ColourStore::none;
  for (int32_t first = 0; first < polygon_count;) {
    const int colour = colour_of(polygons[first], format);
    int32_t last = first + 1;
    // A run ends where the colour changes, and a colour that returns later starts a new mesh but
    // reuses its material. Colours 5, 5, 9, 5 give three meshes of 2, 1 and 1 triangles with
    // materials 0, 1 and 0. Merging both runs of 5 would change the triangles' order in the file.
    while (last < polygon_count && (one_mesh || colour_of(polygons[last], format) == colour)) {
      ++last;
    }
    if (!material_of.count(colour)) {
      material_of[colour] = static_cast<unsigned>(materials.size());
      materials.push_back(colour_material(colour, format, palette));
    }
    meshes.push_back(triangle_mesh(first, last, material_of[colour], options, palette));
    first = last;
  }
  if (materials.empty()) materials.push_back(colour_material(0, format, palette));
  std::vector<bool> used(vertex_count, false);
  for (int32_t p = 0; p < polygon_count; ++p) {
    used[polygons[p].a] = used[polygons[p].b] = used[polygons[p].c] = true;
  }
  std::vector<int32_t> loose;
  for (int32_t v = 0; v < vertex_count; ++v) {
    if (!used[v]) loose.push_back(v);
  }
  // The points come last, after every triangle mesh. A format that cannot hold them loses the
  // loose vertices here without a message.
  if (format.points && !loose.empty()) meshes.push_back(point_mesh(loose, options));

  // From here the scene takes over the raw pointers; its destructor deletes the materials, the
  // meshes and the node tree.
  auto scene = std::make_unique<aiScene>();
  scene->mRootNode = new aiNode("kob_object");
  scene->mNumMaterials = static_cast<unsigned>(materials.size());
  scene->mMaterials = new aiMaterial*[materials.size()];
  std::copy(materials.begin(), materials.end(), scene->mMaterials);
  scene->mNumMeshes = static_cast<unsigned>(meshes.size());
  scene->mMeshes = new aiMesh*[std::max<size_t>(meshes.size(), 1)];
  std::copy(meshes.begin(), meshes.end(), scene->mMeshes);
  scene->mRootNode->mNumMeshes = scene->mNumMeshes;
  scene->mRootNode->mMeshes = new unsigned[std::max<size_t>(meshes.size(), 1)];
  // The root node refers to each mesh by index, in the order they were built, which carries the
  // triangles' order over to the exporter.
  for (unsigned i = 0; i < scene->mNumMeshes; ++i) scene->mRootNode->mMeshes[i] = i;
  return scene;
}

}  // namespace

std::string colour_material_name(int colour) {
  char name[16];
  // Pads to three digits, so colour 7 becomes kob_007.
  std::snprintf(name, sizeof name, "kob_%03d", colour);
  return name;
}

// Builds the scene, lets assimp write it into memory, marks the main file and puts it first. When
// the exporter fails, files is left untouched and only problem is set.
bool export_object(const std::string& path, const ExportOptions& options, const PaletteRgb& palette,
                   std::vector<MemoryFile>& files, std::string& problem) {
  const std::unique_ptr<aiScene> scene = build_scene(options, palette);
  // Shared with the file system, so the bytes can still be reached here whatever becomes of the
  // handler.
  auto written = std::make_shared<std::vector<MemoryFile>>();
  Assimp::Exporter exporter;
  // The exporter takes ownership of the handler and deletes it, so it must be allocated with new
  // and not freed here.
  exporter.SetIOHandler(new MemoryFileSystem(written));
  if (exporter.Export(scene.get(), options.format->assimp_id, path) != AI_SUCCESS) {
    problem = exporter.GetErrorString();
    return false;
  }
  for (MemoryFile& file : *written) {
    // The main file is the one opened under exactly the path given to Export; companions are not
    // marked.
    if (file.name == path) mark_palette_colours(*options.format, file.bytes);
  }
  // The main file first: it is the one that names the others.
  std::stable_partition(written->begin(), written->end(),
                        [&](const MemoryFile& file) { return file.name == path; });
  files = *written;
  return true;
}
