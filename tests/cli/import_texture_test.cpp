// kobtool import's textures: one picture decoded once for all the
// materials that name it, and a texture that cannot be used (too large,
// not a picture, missing, a size its data does not hold) leaving the
// colours as the materials give them, with the report saying which and why.
#include <assimp/material.h>
#include <assimp/scene.h>
#include <zlib.h>

#include <algorithm>
#include <assimp/Exporter.hpp>
#include <cstring>
#include <sstream>

#include "exchange_support.h"
#include "platform/png_image.h"

namespace fs = std::filesystem;

namespace {

void append(std::string& bytes, const void* data, size_t size) {
  bytes.append(static_cast<const char*>(data), size);
}

void append_big_endian(std::string& bytes, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(value >> shift & 0xFF);
}

void append_chunk(std::string& png, const char* type, const std::string& data) {
  append_big_endian(png, static_cast<uint32_t>(data.size()));
  const std::string typed = type + data;
  png += typed;
  append_big_endian(png,
                    static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                                                static_cast<uInt>(typed.size()))));
}

// A PNG that is all header: it claims width x height RGB pixels and has
// none.
std::string png_claiming(uint32_t width, uint32_t height) {
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  append_big_endian(header, width);
  append_big_endian(header, height);
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, no interlace
  append_chunk(png, "IHDR", header);
  append_chunk(png, "IEND", "");
  return png;
}

// A white PNG of width x height pixels, one bit each: small on disk,
// width x height x 3 bytes decoded.
std::string white_png(uint32_t width, uint32_t height) {
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  append_big_endian(header, width);
  append_big_endian(header, height);
  header += std::string("\x01\x00\x00\x00\x00", 5);  // 1 bit, grey, no interlace
  append_chunk(png, "IHDR", header);
  std::string row(1 + (width + 7) / 8, '\xFF');
  row[0] = 0;  // no filter
  std::string rows;
  for (uint32_t y = 0; y < height; ++y) rows += row;
  uLongf size = compressBound(static_cast<uLong>(rows.size()));
  std::string packed(size, '\0');
  EXPECT_EQ(compress(reinterpret_cast<Bytef*>(packed.data()), &size,
                     reinterpret_cast<const Bytef*>(rows.data()), static_cast<uLong>(rows.size())),
            Z_OK);
  packed.resize(size);
  append_chunk(png, "IDAT", packed);
  append_chunk(png, "IEND", "");
  return png;
}

// mesh.gltf and mesh.bin: each triangle has a material of its own, and
// every material the base-colour texture image_uri, over a white factor.
void write_shared_texture_gltf(const fs::path& folder, const TestMesh& mesh,
                               const std::string& image_uri) {
  std::string buffer;
  for (const auto& p : mesh.positions) append(buffer, p.data(), 12);
  const size_t uv_offset = buffer.size();
  for (const auto& uv : mesh.uvs) append(buffer, uv.data(), 8);
  const size_t index_offset = buffer.size();
  for (const auto& t : mesh.triangles) append(buffer, t.data(), 12);
  write_test_file(folder / "mesh.bin", buffer);

  std::ostringstream primitives, materials, accessors;
  for (size_t k = 0; k < mesh.triangles.size(); ++k) {
    const char* comma = k > 0 ? "," : "";
    primitives << comma << "{\"attributes\":{\"POSITION\":0,\"TEXCOORD_0\":1},\"indices\":" << 2 + k
               << ",\"material\":" << k << "}";
    materials << comma
              << "{\"pbrMetallicRoughness\":{\"baseColorFactor\":[1,1,1,1],"
                 "\"baseColorTexture\":{\"index\":0}}}";
    accessors << ",{\"bufferView\":2,\"byteOffset\":" << 12 * k
              << ",\"componentType\":5125,\"count\":3,\"type\":\"SCALAR\"}";
  }
  std::ostringstream json;
  json << "{\"asset\":{\"version\":\"2.0\"},\"scene\":0,\"scenes\":[{\"nodes\":[0]}],"
       << "\"nodes\":[{\"mesh\":0}],\"meshes\":[{\"primitives\":[" << primitives.str() << "]}],"
       << "\"materials\":[" << materials.str() << "],"
       << "\"textures\":[{\"source\":0}],\"images\":[{\"uri\":\"" << image_uri << "\"}],"
       << "\"buffers\":[{\"byteLength\":" << buffer.size() << ",\"uri\":\"mesh.bin\"}],"
       << "\"bufferViews\":[{\"buffer\":0,\"byteOffset\":0,\"byteLength\":" << uv_offset << "},"
       << "{\"buffer\":0,\"byteOffset\":" << uv_offset
       << ",\"byteLength\":" << index_offset - uv_offset << "},"
       << "{\"buffer\":0,\"byteOffset\":" << index_offset
       << ",\"byteLength\":" << buffer.size() - index_offset << "}],"
       << "\"accessors\":[{\"bufferView\":0,\"componentType\":5126,\"count\":"
       << mesh.positions.size() << ",\"type\":\"VEC3\",\"min\":[0,0,0],\"max\":[9,1,0]},"
       << "{\"bufferView\":1,\"componentType\":5126,\"count\":" << mesh.uvs.size()
       << ",\"type\":\"VEC2\"}" << accessors.str() << "]}";
  write_test_file(folder / "mesh.gltf", json.str());
}

// Four triangles side by side, on the left and right texels of a 2 x 1
// texture in turn.
TestMesh four_triangles() {
  TestMesh mesh;
  for (uint32_t k = 0; k < 4; ++k) {
    const float x = 2.0f * static_cast<float>(k);
    mesh.positions.insert(mesh.positions.end(), {{x, 0, 0}, {x + 1, 0, 0}, {x, 1, 0}});
    const float u = k % 2 == 0 ? 0.2f : 0.8f;
    mesh.uvs.insert(mesh.uvs.end(), {{u, 0.5f}, {u + 0.05f, 0.5f}, {u, 0.55f}});
    mesh.triangles.push_back({3 * k, 3 * k + 1, 3 * k + 2});
  }
  return mesh;
}

// An assimp binary dump of one textured triangle whose material names an
// uncompressed embedded texture of width x height texels: texels is what
// its data holds. Its writer, like its reader, sizes that data in 32 bits.
void write_assbin_texture(const fs::path& path, unsigned width, unsigned height,
                          const std::vector<aiTexel>& texels) {
  aiScene scene;
  scene.mRootNode = new aiNode();
  scene.mRootNode->mNumMeshes = 1;
  scene.mRootNode->mMeshes = new unsigned[1]{0};
  auto* mesh = new aiMesh();
  mesh->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
  mesh->mNumVertices = 3;
  mesh->mVertices = new aiVector3D[3]{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  mesh->mTextureCoords[0] = new aiVector3D[3]{{0.5f, 0.9f, 0}, {0.6f, 0.9f, 0}, {0.5f, 1, 0}};
  mesh->mNumUVComponents[0] = 2;
  mesh->mNumFaces = 1;
  mesh->mFaces = new aiFace[1];
  mesh->mFaces[0].mNumIndices = 3;
  mesh->mFaces[0].mIndices = new unsigned[3]{0, 1, 2};
  scene.mNumMeshes = 1;
  scene.mMeshes = new aiMesh*[1];
  scene.mMeshes[0] = mesh;
  auto* material = new aiMaterial();
  const aiString name("*0");
  material->AddProperty(&name, AI_MATKEY_TEXTURE_DIFFUSE(0));
  const aiColor3D white(1, 1, 1);
  material->AddProperty(&white, 1, AI_MATKEY_COLOR_DIFFUSE);
  scene.mNumMaterials = 1;
  scene.mMaterials = new aiMaterial*[1];
  scene.mMaterials[0] = material;
  auto* texture = new aiTexture();
  texture->mWidth = width;
  texture->mHeight = height;
  texture->pcData = new aiTexel[texels.size()];
  std::copy(texels.begin(), texels.end(), texture->pcData);
  scene.mNumTextures = 1;
  scene.mTextures = new aiTexture*[1];
  scene.mTextures[0] = texture;
  Assimp::Exporter exporter;
  ASSERT_EQ(exporter.Export(&scene, "assbin", path.string()), AI_SUCCESS)
      << exporter.GetErrorString();
}

int colour_of_first(const std::string& object) {
  ReadObject read;
  EXPECT_TRUE(read_object(object, read));
  return read.triangles.empty() ? -1 : read.triangles[0].color;
}

size_t count_of(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

}  // namespace

TEST_F(ExchangeTest, ATextureSharedByEveryMaterialColoursThemAll) {
  const uint8_t texels[6] = {220, 20, 20, 20, 20, 220};
  ASSERT_TRUE(write_png_rgb(path("shared.png").c_str(), 2, 1, texels));
  write_shared_texture_gltf(folder, four_triangles(), "shared.png");
  const ToolRun result = run("import mesh.gltf out.kob");
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out.find("not used"), std::string::npos) << result.out;
  ReadObject object;
  ASSERT_TRUE(read_object(path("out.kob"), object));
  ASSERT_EQ(object.triangles.size(), 4u);
  EXPECT_NE(object.triangles[0].color, object.triangles[1].color);
  for (size_t k = 2; k < 4; ++k)
    EXPECT_EQ(object.triangles[k].color, object.triangles[k % 2].color);
}

// Five materials share a picture of 64 M pixels, the most one may have:
// decoded for each, they would take 320 M pixels, over the 256 M that all
// a file's pictures may take, and the last would be refused.
TEST_F(ExchangeTest, ALargeTextureSharedByFiveMaterialsIsDecodedOnce) {
  write_test_file(path("large.png"), white_png(8192, 8192));
  TestMesh mesh = four_triangles();
  mesh.positions.insert(mesh.positions.end(), {{8, 0, 0}, {9, 0, 0}, {8, 1, 0}});
  mesh.uvs.insert(mesh.uvs.end(), {{0.5f, 0.5f}, {0.6f, 0.5f}, {0.5f, 0.6f}});
  mesh.triangles.push_back({12, 13, 14});
  write_shared_texture_gltf(folder, mesh, "large.png");
  const ToolRun result = run("import mesh.gltf out.kob");
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out.find("not used"), std::string::npos) << result.out;
  ReadObject object;
  ASSERT_TRUE(read_object(path("out.kob"), object));
  ASSERT_EQ(object.triangles.size(), 5u);
  for (const auto& triangle : object.triangles) {
    EXPECT_EQ(triangle.color, object.triangles[0].color);
  }
}

// The colours fall back as if there were no texture, and the report names
// the picture once however many materials name it.
TEST_F(ExchangeTest, ATextureThatCannotBeUsedIsNamedInTheReport) {
  const std::string huge = png_claiming(18000, 18000);
  write_test_file(path("huge.png"), huge);
  // One row over the limit, and exactly at it (its size passes; its
  // missing pixels then fail to decode).
  write_test_file(path("over.png"), png_claiming(8193, 8192));
  write_test_file(path("at.png"), png_claiming(8192, 8192));
  write_test_file(path("broken.png"), "\x89PNG\r\n\x1a\n but nothing after");
  write_test_file(path("empty.png"), "");

  TestMesh one;
  one.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  one.triangles = {{0, 1, 2}};
  one.uvs = {{0.2f, 0.5f}, {0.3f, 0.5f}, {0.2f, 0.6f}};
  write_gltf(path("plain.gltf"), one, {1, 1, 1});
  ASSERT_EQ(run("import plain.gltf plain.kob").status, 0);
  const int fallback = colour_of_first(path("plain.kob"));
  write_gltf(path("embedded.gltf"), one, {1, 1, 1}, {huge.begin(), huge.end()});

  struct UnusedCase {
    std::string image;  // the file the materials name; "" for embedded.gltf
    std::string note;   // what the report says of it
  };
  const UnusedCase cases[] = {
      {"huge.png", "texture huge.png not used: 18000 x 18000 is over the 64 M pixel limit"},
      {"over.png", "texture over.png not used: 8193 x 8192 is over the 64 M pixel limit"},
      {"at.png", "texture at.png not used: not a picture that can be decoded ("},
      {"broken.png", "texture broken.png not used: not a picture that can be decoded ("},
      {"empty.png", "texture empty.png not used: not a picture that can be decoded ("},
      {"missing.png", "texture missing.png not used: No such file or directory"},
      {"", "embedded texture 0 not used: 18000 x 18000 is over the 64 M pixel limit"},
  };
  for (const UnusedCase& c : cases) {
    SCOPED_TRACE(c.note);
    std::string mesh = "embedded.gltf";
    if (!c.image.empty()) {
      write_shared_texture_gltf(folder, four_triangles(), c.image);
      mesh = "mesh.gltf";
    }
    const ToolRun result = run("import " + mesh + " out.kob");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(count_of(result.out, "; " + c.note), 1u) << result.out;
    EXPECT_EQ(count_of(result.out, "not used"), 1u) << result.out;
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 1) << result.out;
    ReadObject object;
    ASSERT_TRUE(read_object(path("out.kob"), object));
    for (const auto& triangle : object.triangles) EXPECT_EQ(triangle.color, fallback);
  }
}

// An uncompressed embedded texture's width x height overflows 32 bits
// into a size its data holds (3 x 0x55555556 texels are 2 in 32 bits):
// sampling it would read far past its two texels.
TEST_F(ExchangeTest, AnEmbeddedTextureLargerThanItsDataIsNotUsed) {
  const aiTexel red{20, 20, 220, 255};
  write_assbin_texture(path("fits.assbin"), 2, 1, {red, red});
  write_assbin_texture(path("overflows.assbin"), 3, 0x55555556, {red, red});
  write_assbin_texture(path("zero.assbin"), 0, 5, {});

  ASSERT_EQ(run("import fits.assbin fits.kob").status, 0);
  const int red_entry = colour_of_first(path("fits.kob"));
  struct SizeCase {
    const char* mesh;
    std::string note;
  };
  const SizeCase cases[] = {
      {"overflows.assbin",
       "embedded texture 0 not used: 3 x 1431655766 is more than its data holds"},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.mesh);
    const ToolRun result = run(std::string("import ") + c.mesh + " out.kob");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(count_of(result.out, "; " + c.note + "\n"), 1u) << result.out;
    EXPECT_NE(colour_of_first(path("out.kob")), red_entry);
  }
  // A picture of no pixels the reader's own checks refuse, with the file,
  // before anything samples it.
  const ToolRun zero = run("import zero.assbin zero.kob");
  EXPECT_EQ(zero.status, 1);
  EXPECT_NE(zero.err.find("mWidth is zero"), std::string::npos) << zero.err;
  EXPECT_FALSE(fs::exists(path("zero.kob")));
}
