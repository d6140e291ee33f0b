// kobtool import of a mesh of about a million triangles (a finely divided
// sphere, as binary STL and binary PLY) down to the editor's 1000: wall
// time and the peak memory of the kobtool process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Measures kobtool as a separate process importing a generated sphere from disk. The first request
// for the mesh folder builds the sphere and writes it in both formats; each iteration then forks a
// child that runs the import, and the parent waits for it and reads its memory use. Everything
// written goes into that one folder, which main deletes after the last benchmark.
constexpr int rings = 708, segments = 708;  // 2 x 708 x 707 = 1001112 triangles

struct Sphere {
  std::vector<float> positions;  // x, y, z
  std::vector<uint32_t> triangles;
};

Sphere make_sphere() {
  Sphere s;
  const double pi = std::acos(-1.0);
  for (int i = 0; i <= rings; ++i) {
    for (int j = 0; j < segments; ++j) {
      const double theta = pi * i / rings, phi = 2 * pi * j / segments;
      s.positions.insert(s.positions.end(), {static_cast<float>(std::sin(theta) * std::cos(phi)),
                                             static_cast<float>(std::sin(theta) * std::sin(phi)),
                                             static_cast<float>(std::cos(theta))});
    }
  }
  for (uint32_t i = 0; i < rings; ++i) {
    for (uint32_t j = 0; j < segments; ++j) {
      const uint32_t a = i * segments + j, b = i * segments + (j + 1) % segments;
      const uint32_t c = a + segments, d = b + segments;
      // Each pole is a whole row of vertices at one position, so the triangle with two corners
      // there would have no area. Skipping it in the first and last rows leaves 2 x 708 x 708 - 2
      // x 708 triangles. The corner order a, c, b faces outward.
      if (i > 0) s.triangles.insert(s.triangles.end(), {a, c, b});
      if (i + 1 < rings) s.triangles.insert(s.triangles.end(), {b, c, d});
    }
  }
  return s;
}

// Binary STL has no shared vertices: each triangle takes 12 + 36 + 2 = 50 bytes, with its corners
// written out in full. Numbers are written in the machine's byte order, so it must be
// little-endian, as both formats here expect.
void write_stl(const fs::path& path, const Sphere& s) {
  std::ofstream out(path, std::ios::binary);
  const std::string header(80, ' ');
  out.write(header.data(), 80);
  const uint32_t count = static_cast<uint32_t>(s.triangles.size() / 3);
  out.write(reinterpret_cast<const char*>(&count), 4);
  for (size_t t = 0; t < s.triangles.size(); t += 3) {
    const float normal[3] = {0, 0, 0};
    out.write(reinterpret_cast<const char*>(normal), 12);
    for (int k = 0; k < 3; ++k) {
      out.write(reinterpret_cast<const char*>(&s.positions[3 * s.triangles[t + k]]), 12);
    }
    const uint16_t attributes = 0;
    out.write(reinterpret_cast<const char*>(&attributes), 2);
  }
}

// Vertices are shared here, so a face takes 13 bytes: a count and three indices. The indices are
// far below 2^31, so unsigned values read correctly as the declared int.
void write_ply(const fs::path& path, const Sphere& s) {
  std::ofstream out(path, std::ios::binary);
  out << "ply\nformat binary_little_endian 1.0\nelement vertex " << s.positions.size() / 3
      << "\nproperty float x\nproperty float y\nproperty float z\nelement face "
      << s.triangles.size() / 3 << "\nproperty list uchar int vertex_indices\nend_header\n";
  out.write(reinterpret_cast<const char*>(s.positions.data()), s.positions.size() * 4);
  for (size_t t = 0; t < s.triangles.size(); t += 3) {
    const uint8_t three = 3;
    out.write(reinterpret_cast<const char*>(&three), 1);
    out.write(reinterpret_cast<const char*>(&s.triangles[t]), 12);
  }
}

const fs::path& mesh_folder() {
  // The static initializer runs once, so later calls reuse the same files. The process id keeps
  // simultaneous runs apart.
  static const fs::path folder = [] {
    const fs::path f = fs::temp_directory_path() / ("kob_bench_import_" + std::to_string(getpid()));
    fs::create_directories(f);
    const Sphere sphere = make_sphere();
    write_stl(f / "sphere.stl", sphere);
    write_ply(f / "sphere.ply", sphere);
    return f;
  }();
  return folder;
}

fs::path kobtool_path() { return fs::read_symlink("/proc/self/exe").parent_path() / "kobtool"; }

// Runs kobtool import on the file; the child's peak resident memory in MiB.
double run_import(const fs::path& mesh) {
  const std::string out = (mesh_folder() / "out.kob").string();
  const pid_t child = fork();
  if (child == 0) {
    std::freopen("/dev/null", "w", stdout);
    execl(kobtool_path().c_str(), "kobtool", "import", mesh.c_str(), out.c_str(), nullptr);
    // Reached only when execl fails. _exit skips the exit handlers and buffered output copied from
    // the parent.
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  // wait4 reports the usage of this one child; Linux gives ru_maxrss in KiB.
  wait4(child, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void import_million(benchmark::State& state, const char* name) {
  // Fetched before the loop, so generating the files is not timed.
  const fs::path mesh = mesh_folder() / name;
  double peak = 0;
  for (auto _ : state) peak = std::max(peak, run_import(mesh));
  if (peak < 0) state.SkipWithError("kobtool import failed");
  state.counters["peak_MiB"] = peak;
}

}  // namespace

// The captured names must match the files written by mesh_folder.
BENCHMARK_CAPTURE(import_million, stl, "sphere.stl")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(import_million, ply, "sphere.ply")->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(mesh_folder());
  return 0;
}
