// Colours from assimp's materials, vertex colours and textures.
#include "exchange/surface_colour.h"

#include <assimp/material.h>
#include <assimp/scene.h>

#include <filesystem>

#include "exchange/mesh_reader.h"

namespace fs = std::filesystem;

namespace {

Rgb clamped(const Rgb& colour) {
  auto unit = [](double c) { return c < 0.0 ? 0.0 : c > 1.0 ? 1.0 : c; };
  return {unit(colour.r), unit(colour.g), unit(colour.b)};
}

}  // namespace

SurfaceColours::SurfaceColours(const aiScene& scene, const std::string& path) : scene_(scene) {
  folder_ = fs::path(path).parent_path().string();
  const std::string extension = file_extension(path);
  linear_ = extension == "gltf" || extension == "glb";
  materials_ = extension != "stl" && extension != "ply";
}

Rgb SurfaceColours::triangle_colour(const aiMesh& mesh, unsigned a, unsigned b, unsigned c) {
  const unsigned corners[3] = {a, b, c};
  const MaterialTexture& texture = texture_of(mesh.mMaterialIndex);
  if (texture.present && mesh.HasTextureCoords(texture.uv_channel)) {
    double u = 0.0, v = 0.0;
    for (unsigned corner : corners) {
      u += mesh.mTextureCoords[texture.uv_channel][corner].x / 3.0;
      v += mesh.mTextureCoords[texture.uv_channel][corner].y / 3.0;
    }
    return sample_texture(texture.image, u, v);
  }
  if (mesh.HasVertexColors(0)) {
    Rgb sum{0.0, 0.0, 0.0};
    for (unsigned corner : corners) {
      sum.r += mesh.mColors[0][corner].r / 3.0;
      sum.g += mesh.mColors[0][corner].g / 3.0;
      sum.b += mesh.mColors[0][corner].b / 3.0;
    }
    return clamped(linear_ ? linear_to_srgb(clamped(sum)) : sum);
  }
  Rgb colour;
  if (mesh.mMaterialIndex < scene_.mNumMaterials &&
      material_colour(*scene_.mMaterials[mesh.mMaterialIndex], colour)) {
    return colour;
  }
  return neutral_grey;
}

const SurfaceColours::MaterialTexture& SurfaceColours::texture_of(unsigned material) {
  auto found = textures_.find(material);
  if (found != textures_.end()) return found->second;
  MaterialTexture& texture = textures_[material];
  if (material < scene_.mNumMaterials) {
    texture.present = load_texture(*scene_.mMaterials[material], texture);
  }
  return texture;
}

bool SurfaceColours::load_texture(const aiMaterial& material, MaterialTexture& texture) const {
  for (aiTextureType type : {aiTextureType_BASE_COLOR, aiTextureType_DIFFUSE}) {
    aiString name;
    unsigned uv_channel = 0;
    if (material.GetTexture(type, 0, &name, nullptr, &uv_channel) != AI_SUCCESS) continue;
    texture.uv_channel = uv_channel;
    if (const aiTexture* embedded = scene_.GetEmbeddedTexture(name.C_Str())) {
      if (embedded->mHeight == 0) {
        return decode_texture(reinterpret_cast<const uint8_t*>(embedded->pcData), embedded->mWidth,
                              texture.image);
      }
      // Uncompressed texels are blue, green, red, alpha.
      texture.image.width = static_cast<int>(embedded->mWidth);
      texture.image.height = static_cast<int>(embedded->mHeight);
      texture.image.rgb.clear();
      for (unsigned i = 0; i < embedded->mWidth * embedded->mHeight; ++i) {
        const aiTexel& texel = embedded->pcData[i];
        texture.image.rgb.insert(texture.image.rgb.end(), {texel.r, texel.g, texel.b});
      }
      return embedded->mWidth > 0 && embedded->mHeight > 0;
    }
    const fs::path file = fs::path(folder_) / name.C_Str();
    return load_texture_file(file.string(), texture.image);
  }
  return false;
}

bool SurfaceColours::material_colour(const aiMaterial& material, Rgb& colour) const {
  if (!materials_) return false;
  // assimp gives a material to every mesh; its stand-in for "none" has no
  // colour of the file's.
  aiString name;
  if (material.Get(AI_MATKEY_NAME, name) == AI_SUCCESS &&
      name == aiString(AI_DEFAULT_MATERIAL_NAME)) {
    return false;
  }
  aiColor4D value;
  if (linear_ && material.Get(AI_MATKEY_BASE_COLOR, value) == AI_SUCCESS) {
    colour = clamped(linear_to_srgb(clamped({value.r, value.g, value.b})));
    return true;
  }
  if (material.Get(AI_MATKEY_COLOR_DIFFUSE, value) == AI_SUCCESS) {
    const Rgb stored = clamped({value.r, value.g, value.b});
    colour = linear_ ? clamped(linear_to_srgb(stored)) : stored;
    return true;
  }
  return false;
}
