// Colours from assimp's materials, vertex colours and textures.
#include "exchange/surface_colour.h"

#include <assimp/material.h>
#include <assimp/scene.h>

#include <filesystem>

#include "exchange/mesh_reader.h"

namespace fs = std::filesystem;

namespace {

// Finds one colour for each triangle from the best source its mesh offers: a usable texture, then
// vertex colours, then the material's colour, then neutral_grey. The constructor sets from the
// file extension how stored colours are to be read. triangle_colour asks texture_of, which
// remembers the answer for each material, and picture_of, which remembers each decoded picture, so
// materials that share a picture decode it once. decode_picture draws on one pixel allowance for
// the whole scene, so earlier pictures leave less for later ones.
Rgb clamped(const Rgb& colour) {
  auto unit = [](double c) { return c < 0.0 ? 0.0 : c > 1.0 ? 1.0 : c; };
  return {unit(colour.r), unit(colour.g), unit(colour.b)};
}

}  // namespace

SurfaceColours::SurfaceColours(const aiScene& scene, const std::string& path) : scene_(scene) {
  folder_ = fs::path(path).parent_path().string();
  const std::string extension = file_extension(path);
  // glTF stores its colour factors and vertex colours in linear light, so they need converting to
  // sRGB; other formats' values are taken as they stand.
  linear_ = extension == "gltf" || extension == "glb";
  // For STL and PLY, material_colour then refuses every material, and a mesh with no other source
  // turns neutral_grey.
  materials_ = extension != "stl" && extension != "ply";
}

Rgb SurfaceColours::triangle_colour(const aiMesh& mesh, unsigned a, unsigned b, unsigned c) {
  const unsigned corners[3] = {a, b, c};
  const MaterialTexture& texture = texture_of(mesh.mMaterialIndex);
  if (texture.picture != nullptr && mesh.HasTextureCoords(texture.uv_channel)) {
    // One sample at the mean of the corners' coordinates stands for the whole triangle: u of 0,
    // 0.6 and 0.9 samples at 0.5.
    double u = 0.0, v = 0.0;
    for (unsigned corner : corners) {
      u += mesh.mTextureCoords[texture.uv_channel][corner].x / 3.0;
      v += mesh.mTextureCoords[texture.uv_channel][corner].y / 3.0;
    }
    return sample_texture(texture.picture->image, u, v);
  }
  if (mesh.HasVertexColors(0)) {
    Rgb sum{0.0, 0.0, 0.0};
    for (unsigned corner : corners) {
      sum.r += mesh.mColors[0][corner].r / 3.0;
      sum.g += mesh.mColors[0][corner].g / 3.0;
      sum.b += mesh.mColors[0][corner].b / 3.0;
    }
    // The mean is taken before the conversion, so linear colours are averaged in linear light.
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
  // The entry is made even when no picture comes of it, so a failed texture is not looked up again
  // for each triangle.
  MaterialTexture& texture = textures_[material];
  if (material < scene_.mNumMaterials) {
    texture.picture = picture_of(*scene_.mMaterials[material], texture.uv_channel);
  }
  return texture;
}

const SurfaceColours::Picture* SurfaceColours::picture_of(const aiMaterial& material,
                                                          unsigned& uv_channel) {
  // The first of the two slots that names a texture decides, even if its picture proves unusable.
  // GetTexture also sets uv_channel for the caller.
  for (aiTextureType type : {aiTextureType_BASE_COLOR, aiTextureType_DIFFUSE}) {
    aiString name;
    if (material.GetTexture(type, 0, &name, nullptr, &uv_channel) != AI_SUCCESS) continue;
    const aiTexture* embedded = scene_.GetEmbeddedTexture(name.C_Str());
    const std::string file =
        embedded != nullptr ? "" : (fs::path(folder_) / name.C_Str()).lexically_normal().string();
    // An embedded texture is told apart by its pointer, with no file name; one on disk by its
    // normalised path, so that two spellings of the same path share a picture.
    const PictureKey key{embedded, file};
    auto found = pictures_.find(key);
    if (found == pictures_.end()) {
      std::string problem;
      // Failed pictures are stored as well, which keeps the problem to one line however many
      // materials name the texture.
      found = pictures_.emplace(key, decode_picture(embedded, file, problem)).first;
      if (!found->second.usable) {
        const std::string named = name.C_Str();
        const std::string shown = embedded != nullptr && named.rfind('*', 0) == 0
                                      ? "embedded texture " + named.substr(1)
                                      : "texture " + named;
        unused_textures_.push_back(shown + " not used: " + problem);
      }
    }
    return found->second.usable ? &found->second : nullptr;
  }
  return nullptr;
}

SurfaceColours::Picture SurfaceColours::decode_picture(const aiTexture* embedded,
                                                       const std::string& file,
                                                       std::string& problem) {
  Picture picture;
  const uint64_t allowance = max_texture_pixels_in_all - pixels_decoded_;
  if (embedded == nullptr) {
    picture.usable = load_texture_file(file, allowance, picture.image, problem);
  } else if (embedded->pcData == nullptr) {
    problem = "its data is missing";
  } else if (embedded->mHeight == 0) {
    // Compressed: mWidth bytes of a picture file.
    picture.usable = decode_texture(reinterpret_cast<const uint8_t*>(embedded->pcData),
                                    embedded->mWidth, allowance, picture.image, problem);
  } else {
    // Texels, blue, green, red and alpha, in a buffer that the reader sized
    // with 32-bit arithmetic: a size whose product overflows holds less.
    const uint64_t width = embedded->mWidth, height = embedded->mHeight;
    const uint64_t texels = width * height;
    // 65536 x 65536 is 2^32 texels, but the 32-bit product is 0; the mismatch refuses the picture
    // before the loop reads past the buffer.
    if (texels != static_cast<uint32_t>(embedded->mWidth * embedded->mHeight)) {
      problem =
          std::to_string(width) + " x " + std::to_string(height) + " is more than its data holds";
    } else if (texture_size_fits(width, height, allowance, problem)) {
      picture.image.width = static_cast<int>(width);
      picture.image.height = static_cast<int>(height);
      picture.image.rgb.reserve(static_cast<size_t>(texels) * 3);
      for (uint64_t i = 0; i < texels; ++i) {
        const aiTexel& texel = embedded->pcData[i];
        picture.image.rgb.insert(picture.image.rgb.end(), {texel.r, texel.g, texel.b});
      }
      picture.usable = true;
    }
  }
  // Only pictures that were decoded use up the allowance.
  if (picture.usable) {
    pixels_decoded_ +=
        static_cast<uint64_t>(picture.image.width) * static_cast<uint64_t>(picture.image.height);
  }
  return picture;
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
  // The base colour is asked for only in glTF files; without one, the diffuse colour below is
  // used.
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
