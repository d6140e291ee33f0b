// The colour of each triangle of a mesh file, in this order: its
// base-colour texture at the triangle's centre, else the mean of its
// vertex colours, else its material's colour, else a light grey.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "exchange/colour_space.h"
#include "exchange/texture_image.h"

struct aiMesh;
struct aiScene;
struct aiMaterial;
struct aiTexture;

// The grey of triangles that carry no colour of their own.
constexpr Rgb neutral_grey{0.75, 0.75, 0.75};

class SurfaceColours {
 public:
  // path is the mesh file's: its extension says how colours are stored,
  // its folder is where texture files named by the materials lie.
  SurfaceColours(const aiScene& scene, const std::string& path);

  // sRGB colour of the triangle of corners a, b, c of mesh.
  Rgb triangle_colour(const aiMesh& mesh, unsigned a, unsigned b, unsigned c);

  // One line for each texture a material named but whose colours were not
  // used, saying why ("texture wood.png not used: 18000 x 18000 is over
  // the 64 M pixel limit"), in the order the triangles met them.
  const std::vector<std::string>& unused_textures() const { return unused_textures_; }

 private:
  // A picture as decoded once for every material that names it.
  struct Picture {
    bool usable = false;
    TextureImage image;
  };
  // An embedded texture, or else the path of a texture file.
  using PictureKey = std::pair<const aiTexture*, std::string>;
  struct MaterialTexture {
    const Picture* picture = nullptr;  // nullptr when the material has none usable
    unsigned uv_channel = 0;
  };
  const MaterialTexture& texture_of(unsigned material);
  const Picture* picture_of(const aiMaterial& material, unsigned& uv_channel);
  Picture decode_picture(const aiTexture* embedded, const std::string& file, std::string& problem);
  bool material_colour(const aiMaterial& material, Rgb& colour) const;

  const aiScene& scene_;
  std::string folder_;
  bool linear_;     // glTF stores colour factors and vertex colours in linear light
  bool materials_;  // the format has materials (STL and PLY have none)
  std::map<unsigned, MaterialTexture> textures_;
  std::map<PictureKey, Picture> pictures_;
  uint64_t pixels_decoded_ = 0;  // of all pictures, against max_texture_pixels_in_all
  std::vector<std::string> unused_textures_;
};
