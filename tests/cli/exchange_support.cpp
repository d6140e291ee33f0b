// Fixtures for the import and export tests.
#include "exchange_support.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "files/object_codec.h"
#include "platform/platform.h"
#include "view3d/object_model.h"

namespace fs = std::filesystem;

// Gives the import and export tests a temporary folder for each test, runs kobtool inside it and
// compares what the tool printed and left there. The mesh writers turn a TestMesh held in memory
// into small files for kobtool to read. In the other direction, read_object decodes an object file
// through the editor's own codec and copies the result out of the global model tables. The folder
// must exist before a command is run, so setup makes it and teardown removes it with whatever the
// test left.
void ExchangeTest::SetUp() { folder = make_temp_folder("kob-exchange-"); }

void ExchangeTest::TearDown() { remove_folder(folder); }

// The command changes into the scratch folder first, so tests can name files without a path and
// the tool's output lands there. KOB_DATA_DIR has to be absolute for the tool to be found after
// that change. The paths and arguments go into the command unquoted, so a space in the folder name
// would split it.
ToolRun ExchangeTest::run(const std::string& arguments) const {
  const fs::path tool = fs::path(KOB_DATA_DIR) / "kobtool";
  const fs::path out = folder / "..stdout";
  const fs::path err = folder / "..stderr";
  ToolRun result = kobtool_test::run_caught(
      "cd " + folder.string() + " && " + tool.string() + " " + arguments, out, err);
  // The two capture files lie in the same folder the tests list; left there, they would show up in
  // entries() as if kobtool had written them.
  fs::remove(out);
  fs::remove(err);
  return result;
}

std::vector<std::string> ExchangeTest::entries() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // A directory iterator gives no fixed order, so the names are sorted to let two listings be
  // compared with ==. Subfolders are listed by name but not entered.
  std::sort(names.begin(), names.end());
  return names;
}

// The caller takes the before listing after its last fixture file is written; a file added later
// would count as a change made by kobtool.
void ExchangeTest::expect_refusal(const std::string& verb, const RefusalCase& refusal,
                                  const std::vector<std::string>& before) const {
  const ToolRun result = run(verb + " " + refusal.arguments);
  EXPECT_EQ(result.status, refusal.status);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test; the rest of the line may vary.
  EXPECT_EQ(result.err.rfind(refusal.message, 0), 0u) << result.err;
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(entries(), before);
}

void write_obj(const fs::path& path, const TestMesh& mesh) {
  std::ostringstream text;
  for (const auto& p : mesh.positions) text << "v " << p[0] << " " << p[1] << " " << p[2] << "\n";
  for (const auto& t : mesh.triangles) {
    // OBJ counts vertices from 1, so triangle {0, 1, 2} is written as "f 1 2 3".
    text << "f " << t[0] + 1 << " " << t[1] + 1 << " " << t[2] + 1 << "\n";
  }
  write_test_file(path, text.str());
}

// Colours are written whenever the mesh has some, and then there must be one for each position.
// With points set, both the face element in the header and the face rows are left out, since the
// two must agree.
void write_ascii_ply(const fs::path& path, const TestMesh& mesh, bool points) {
  const bool colours = !mesh.vertex_colours.empty();
  std::ostringstream text;
  text << "ply\nformat ascii 1.0\nelement vertex " << mesh.positions.size()
       << "\nproperty float x\nproperty float y\nproperty float z\n";
  if (colours) text << "property uchar red\nproperty uchar green\nproperty uchar blue\n";
  if (!points) {
    text << "element face " << mesh.triangles.size()
         << "\nproperty list uchar int vertex_indices\n";
  }
  text << "end_header\n";
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    const auto& p = mesh.positions[i];
    text << p[0] << " " << p[1] << " " << p[2];
    if (colours) {
      // Without the conversion to int, a uint8_t would be streamed as a character: 65 would come
      // out as "A".
      for (uint8_t c : mesh.vertex_colours[i]) text << " " << int{c};
    }
    text << "\n";
  }
  if (!points) {
    for (const auto& t : mesh.triangles) text << "3 " << t[0] << " " << t[1] << " " << t[2] << "\n";
  }
  write_test_file(path, text.str());
}

namespace {

// Copies the value's bytes as they lie in memory, so the binary files get the little-endian order
// their formats want only on a little-endian machine.
void append(std::string& bytes, const void* data, size_t size) {
  bytes.append(static_cast<const char*>(data), size);
}

// Each three bytes form a 24-bit group that is cut into four 6-bit digits. A short last group is
// filled with zero bits and its unused digits become '='. The single byte "M" (0x4D) gives the
// group 0x4D0000, digits 19 and 16, and so "TQ==".
std::string base64(const std::string& bytes) {
  static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    uint32_t group = 0;
    for (size_t k = 0; k < 3; ++k) {
      // The cast keeps bytes from 0x80 up from being sign-extended over the bytes already in the
      // group.
      group = group << 8 | (k < n ? static_cast<uint8_t>(bytes[i + k]) : 0u);
    }
    text += digits[group >> 18 & 63];
    text += digits[group >> 12 & 63];
    text += n > 1 ? digits[group >> 6 & 63] : '=';
    text += n > 2 ? digits[group & 63] : '=';
  }
  return text;
}

}  // namespace

// After the 80-byte header and the count, each triangle takes 12 + 36 + 2 = 50 bytes, so two
// triangles make 184. STL has no index list: shared corners are written out again for each
// triangle.
void write_binary_stl(const fs::path& path, const TestMesh& mesh) {
  std::string bytes(80, ' ');
  const uint32_t count = static_cast<uint32_t>(mesh.triangles.size());
  append(bytes, &count, 4);
  for (const auto& t : mesh.triangles) {
    const float normal[3] = {0, 0, 0};
    append(bytes, normal, 12);
    for (uint32_t v : t) append(bytes, mesh.positions[v].data(), 12);
    const uint16_t attributes = 0;
    append(bytes, &attributes, 2);
  }
  write_test_file(path, bytes);
}

// The buffer holds positions, then UVs if there is a texture, then indices. Four textured vertices
// and two triangles put the UVs at 48 and the indices at 80, with 104 bytes in all. With a
// texture, the mesh needs one UV for each position.
void write_gltf(const fs::path& path, const TestMesh& mesh, const std::array<float, 3>& base_colour,
                const std::vector<uint8_t>& png) {
  std::string buffer;
  for (const auto& p : mesh.positions) append(buffer, p.data(), 12);
  const size_t uv_offset = buffer.size();
  const bool textured = !png.empty();
  if (textured) {
    for (const auto& uv : mesh.uvs) append(buffer, uv.data(), 8);
  }
  const size_t index_offset = buffer.size();
  for (const auto& t : mesh.triangles) append(buffer, t.data(), 12);
  // glTF requires the position accessor to state its bounds, so they are gathered here, starting
  // from values any ordinary coordinate replaces.
  std::array<float, 3> low{1e30f, 1e30f, 1e30f}, high{-1e30f, -1e30f, -1e30f};
  for (const auto& p : mesh.positions) {
    for (int k = 0; k < 3; ++k) {
      low[k] = std::min(low[k], p[k]);
      high[k] = std::max(high[k], p[k]);
    }
  }
  std::ostringstream json;
  // Views and accessors are numbered positions 0, indices 1, UVs 2, although the UVs lie before
  // the indices in the buffer. Keeping the optional one last leaves the other numbers the same
  // with or without a texture.
  json << "{\"asset\":{\"version\":\"2.0\"},\"scene\":0,\"scenes\":[{\"nodes\":[0]}],"
       << "\"nodes\":[{\"mesh\":0}],\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":0"
       << (textured ? ",\"TEXCOORD_0\":2" : "") << "},\"indices\":1,\"material\":0}]}],"
       << "\"materials\":[{\"pbrMetallicRoughness\":{\"baseColorFactor\":[" << base_colour[0] << ","
       << base_colour[1] << "," << base_colour[2] << ",1]"
       << (textured ? ",\"baseColorTexture\":{\"index\":0}" : "") << "}}],"
       << "\"buffers\":[{\"byteLength\":" << buffer.size()
       << ",\"uri\":\"data:application/octet-stream;base64," << base64(buffer) << "\"}],"
       << "\"bufferViews\":[{\"buffer\":0,\"byteOffset\":0,\"byteLength\":" << uv_offset << "},"
       << "{\"buffer\":0,\"byteOffset\":" << index_offset
       << ",\"byteLength\":" << buffer.size() - index_offset << "}"
       << (textured ? ",{\"buffer\":0,\"byteOffset\":" + std::to_string(uv_offset) +
                          ",\"byteLength\":" + std::to_string(index_offset - uv_offset) + "}"
                    : "")
       << "],\"accessors\":[{\"bufferView\":0,\"componentType\":5126,\"count\":"
       << mesh.positions.size() << ",\"type\":\"VEC3\",\"min\":[" << low[0] << "," << low[1] << ","
       << low[2] << "],\"max\":[" << high[0] << "," << high[1] << "," << high[2] << "]},"
       << "{\"bufferView\":1,\"componentType\":5125,\"count\":" << 3 * mesh.triangles.size()
       << ",\"type\":\"SCALAR\"}"
       << (textured ? ",{\"bufferView\":2,\"componentType\":5126,\"count\":" +
                          std::to_string(mesh.uvs.size()) + ",\"type\":\"VEC2\"}"
                    : "")
       << "]";
  if (textured) {
    json << ",\"textures\":[{\"source\":0}],\"images\":[{\"uri\":\"data:image/png;base64,"
         << base64(std::string(png.begin(), png.end())) << "\"}]";
  }
  json << "}";
  write_test_file(path, json.str());
}

// Decoding fills the global model tables, so a model a test has built there is replaced; encode it
// first. On failure the caller's object is left untouched.
bool read_object(const fs::path& path, ReadObject& object) {
  const std::string text = read_test_file(path);
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  if (!decode_object_file(bytes, text.size())) return false;
  object = ReadObject{};
  for (int32_t i = 0; i < vertex_count; ++i) {
    // Coordinates are 16.16 fixed point: 5914624 / 65536 = 90.25. The division is exact in a
    // double, so tests may compare with ==.
    object.vertices.push_back(
        {vertices[i].x / 65536.0, vertices[i].y / 65536.0, vertices[i].z / 65536.0});
  }
  for (int32_t i = 0; i < polygon_count; ++i) {
    object.triangles.push_back({polygons[i].a, polygons[i].b, polygons[i].c, polygons[i].color});
  }
  return true;
}

// A missing or short palette file raises no error here; the entries it does not reach stay 0.
std::array<uint8_t, 768> shipped_palette() {
  const std::string dac = read_test_file(fs::path(KOB_DATA_DIR) / "kob20b.pal");
  std::array<uint8_t, 768> palette{};
  for (size_t i = 0; i < palette.size() && i < dac.size(); ++i) {
    palette[i] = dac_to_8bit(static_cast<uint8_t>(dac[i]));
  }
  return palette;
}

// The poles lie on the y axis, the top one first and the bottom one last, with rings - 1 circles
// of vertices between them. 4 rings and 8 segments give 3 * 8 + 2 = 26 vertices and 48 triangles.
// It needs at least 2 rings and 3 segments.
TestMesh sphere_mesh(double r, int rings, int segments) {
  TestMesh mesh;
  const double pi = std::acos(-1.0);
  mesh.positions.push_back({0, static_cast<float>(r), 0});
  for (int i = 1; i < rings; ++i) {
    const double theta = pi * i / rings;
    for (int j = 0; j < segments; ++j) {
      const double phi = 2 * pi * j / segments;
      mesh.positions.push_back({static_cast<float>(r * std::sin(theta) * std::cos(phi)),
                                static_cast<float>(r * std::cos(theta)),
                                static_cast<float>(-r * std::sin(theta) * std::sin(phi))});
    }
  }
  mesh.positions.push_back({0, static_cast<float>(-r), 0});
  const uint32_t bottom = static_cast<uint32_t>(mesh.positions.size() - 1);
  // Rings count from 1 because index 0 is the top pole. The remainder closes each circle: with 8
  // segments, at(1, 8) is vertex 1 again, and at(2, 3) is 12.
  auto at = [&](int ring, int j) { return 1 + (ring - 1) * segments + (j % segments); };
  for (int j = 0; j < segments; ++j) {
    mesh.triangles.push_back(
        {0, static_cast<uint32_t>(at(1, j)), static_cast<uint32_t>(at(1, j + 1))});
    // Splits each quad between two neighbouring circles into two triangles. With 2 rings there is
    // a single circle, and only the pole triangles are made.
    for (int i = 1; i + 1 < rings; ++i) {
      const uint32_t a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
      mesh.triangles.push_back({a, b, c});
      mesh.triangles.push_back({a, c, d});
    }
    mesh.triangles.push_back({static_cast<uint32_t>(at(rings - 1, j)), bottom,
                              static_cast<uint32_t>(at(rings - 1, j + 1))});
  }
  // Counter-clockwise seen from outside: the normal points away from the centre.
  for (auto& t : mesh.triangles) {
    const auto& a = mesh.positions[t[0]];
    const auto& b = mesh.positions[t[1]];
    const auto& c = mesh.positions[t[2]];
    const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                         u[0] * v[1] - u[1] * v[0]};
    // The sphere is centred on the origin, so the sum of the three corners points outward. A
    // negative dot product with the normal means the triangle is turned inward, and swapping two
    // corners reverses it.
    if (n[0] * (a[0] + b[0] + c[0]) + n[1] * (a[1] + b[1] + c[1]) + n[2] * (a[2] + b[2] + c[2]) <
        0) {
      std::swap(t[1], t[2]);
    }
  }
  return mesh;
}
