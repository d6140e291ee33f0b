// What the import and export tests share: a scratch folder, running the
// real kobtool, small mesh files written on the spot (text OBJ and MTL,
// ASCII PLY, binary STL, glTF with its buffer and pictures embedded) and
// the object files kobtool writes, read back.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "kobtool_run.h"
#include "support/scratch_files.h"

using kobtool_test::ToolRun;

// Positions in the file's units and triangles of three indices.
struct TestMesh {
  std::vector<std::array<float, 3>> positions;
  std::vector<std::array<uint32_t, 3>> triangles;
  std::vector<std::array<float, 2>> uvs;               // glTF only, per position
  std::vector<std::array<uint8_t, 3>> vertex_colours;  // PLY only, per position
};

// The object of a .KOB file, in model units.
struct ReadObject {
  std::vector<std::array<double, 3>> vertices;
  struct Triangle {
    int a, b, c, color;
  };
  std::vector<Triangle> triangles;
};

// A command line kobtool must refuse, and how.
struct RefusalCase {
  std::string arguments;  // after the verb
  int status;
  std::string message;  // stderr starts with it
};

class ExchangeTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  ToolRun run(const std::string& arguments) const;
  std::string path(const std::string& name) const { return (folder / name).string(); }
  std::vector<std::string> entries() const;  // names in the folder, sorted
  // Runs "verb arguments" and expects the refusal: its status, one line on
  // stderr starting with its message, nothing on stdout, and the folder's
  // entries still those of before.
  void expect_refusal(const std::string& verb, const RefusalCase& refusal,
                      const std::vector<std::string>& before) const;

  std::filesystem::path folder;
};

void write_obj(const std::filesystem::path& path, const TestMesh& mesh);
void write_ascii_ply(const std::filesystem::path& path, const TestMesh& mesh, bool points = false);
void write_binary_stl(const std::filesystem::path& path, const TestMesh& mesh);
// A glTF with one primitive: base colour factor (linear) and, when png is
// not empty, a base-colour texture of those bytes.
void write_gltf(const std::filesystem::path& path, const TestMesh& mesh,
                const std::array<float, 3>& base_colour, const std::vector<uint8_t>& png = {});

// False when the file is not an object file the editor loads.
bool read_object(const std::filesystem::path& path, ReadObject& object);

// The shipped palette as 8-bit sRGB.
std::array<uint8_t, 768> shipped_palette();

// A UV sphere of radius r with rings x segments quads.
TestMesh sphere_mesh(double r, int rings, int segments);
