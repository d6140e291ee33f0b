// The colour of each triangle of a mesh file, in this order: its
// base-colour texture at the triangle's centre, else the mean of its
// vertex colours, else its material's colour, else a light grey.
#pragma once

#include <map>
#include <string>

#include "exchange/colour_space.h"
#include "exchange/texture_image.h"

struct aiMesh;
struct aiScene;
struct aiMaterial;

// The grey of triangles that carry no colour of their own.
constexpr Rgb neutral_grey{0.75, 0.75, 0.75};

class SurfaceColours {
 public:
  // path is the mesh file's: its extension says how colours are stored,
  // its folder is where texture files named by the materials lie.
  SurfaceColours(const aiScene& scene, const std::string& path);

  // sRGB colour of the triangle of corners a, b, c of mesh.
  Rgb triangle_colour(const aiMesh& mesh, unsigned a, unsigned b, unsigned c);

 private:
  struct MaterialTexture {
    bool present = false;
    unsigned uv_channel = 0;
    TextureImage image;
  };
  const MaterialTexture& texture_of(unsigned material);
  bool load_texture(const aiMaterial& material, MaterialTexture& texture) const;
  bool material_colour(const aiMaterial& material, Rgb& colour) const;

  const aiScene& scene_;
  std::string folder_;
  bool linear_;     // glTF stores colour factors and vertex colours in linear light
  bool materials_;  // the format has materials (STL and PLY have none)
  std::map<unsigned, MaterialTexture> textures_;
};
