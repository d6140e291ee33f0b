// kob_sample_maker PALETTE_SOURCE OUT_DIR
//
// Builds the sample objects shipped with the editor and writes each as an
// object file into OUT_DIR, colouring the faces from the ramps named in
// the palette source.
#include <cstdio>
#include <fstream>
#include <string>

#include "../maker/asset_maker.h"
#include "samples.h"

namespace {

struct Sample {
  const char *file_name;  // as the editor's file dialog lists it
  Mesh (*build)();
};

constexpr int table_capacity = 1000;  // vertices and triangles the editor holds

// The samples are designed within about 320 units of the origin; this
// makes them fill most of the view window at the initial view distance.
constexpr double sample_scale = 1.5;

constexpr Sample samples[] = {
    {"SPACESHP.KOB", build_spaceship}, {"HOUSE.KOB", build_house},   {"TREE.KOB", build_tree},
    {"KING.KOB", build_king},          {"KNOT.KOB", build_knot},     {"CAR.KOB", build_car},
    {"CRYSTAL.KOB", build_crystal},    {"TEAPOT.KOB", build_teapot},
};

}  // namespace

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kob_sample_maker PALETTE_SOURCE OUT_DIR\n");
    return 2;
  }
  read_palette(argv[1]);
  for (const Sample &sample : samples) {
    const Mesh mesh = sample.build();
    if (mesh.points().size() > table_capacity || mesh.faces().size() > table_capacity) {
      std::fprintf(stderr, "%s: %zu vertices and %zu triangles, more than the editor holds\n",
                   sample.file_name, mesh.points().size(), mesh.faces().size());
      return 1;
    }
    const std::vector<unsigned char> bytes = encode_object(mesh, sample_scale);
    const std::string path = std::string(argv[2]) + "/" + sample.file_name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
