// Fuzz target: the import pipeline from assimp's scene onward. The first
// byte picks the format assimp is told, the rest is the file; the scene it
// reads becomes triangles and colours and then an object, as kobtool
// import makes one.
#include <cstddef>
#include <cstdint>
#include <string>

#include "exchange/mesh_import.h"
#include "exchange/mesh_reader.h"
#include "fuzz_target.h"
#include "mesh_formats.h"

namespace {

PaletteRgb grey_ramp() {
  PaletteRgb palette{};
  for (size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<uint8_t>(i / 3);
  return palette;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string format = fuzz_mesh_formats[data[0] % fuzz_mesh_formats.size()];
  SourceMesh mesh;
  std::string problem;
  if (!read_source_mesh_from_memory(data + 1, size - 1, format, mesh, problem)) return 0;
  static const PaletteRgb palette = grey_ramp();
  ImportSummary summary;
  import_mesh(mesh, ImportOptions{}, palette, summary, problem);
  return 0;
}
