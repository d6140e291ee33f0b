// How long one frame refresh takes on a large object, in each render mode,
// against the floor every refresh pays (clearing and copying the view
// window). Prints the three ratios after the table.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "gfx/canvas.h"
#include "platform/headless/headless.h"
#include "view3d/object_model.h"
#include "view3d/render.h"
#include "view3d/transform.h"
#include "view3d/trig.h"

namespace {

constexpr int32_t sphere_radius = 400;  // model units; at -1024 it fills most of the window
constexpr int32_t rings = 20;
constexpr int32_t segments = 25;

void put_vertex(double x, double y, double z) {
  Vertex& v = vertices[vertex_count++];
  v = Vertex{};
  v.x = static_cast<int32_t>(std::lround(x * 65536.0));
  v.y = static_cast<int32_t>(std::lround(y * 65536.0));
  v.z = static_cast<int32_t>(std::lround(z * 65536.0));
  v.state = vertex_normal;
}

void put_polygon(int32_t a, int32_t b, int32_t c, int32_t color) {
  polygons[polygon_count++] = Polygon{a, b, c, 0, color, 0};
}

int32_t ring_vertex(int32_t ring, int32_t segment) {
  return 1 + ring * segments + segment % segments;
}

// A closed latitude-longitude sphere of 1000 triangles (502 vertices),
// wound counter-clockwise as seen from outside, and 498 more vertices
// spread over the same surface as loose dots, so that the object has 1000
// of each, the tables' capacity.
void build_sphere() {
  const double pi = std::acos(-1.0);
  const double r = sphere_radius;
  vertex_count = 0;
  polygon_count = 0;
  put_vertex(0, 0, r);  // top pole: model z is up on the screen
  for (int32_t ring = 0; ring < rings; ++ring) {
    const double polar = pi * (ring + 1) / (rings + 1);
    for (int32_t segment = 0; segment < segments; ++segment) {
      const double around = 2 * pi * segment / segments;
      put_vertex(r * std::sin(polar) * std::cos(around), r * std::sin(polar) * std::sin(around),
                 r * std::cos(polar));
    }
  }
  const int32_t bottom = vertex_count;
  put_vertex(0, 0, -r);

  for (int32_t s = 0; s < segments; ++s)
    put_polygon(0, ring_vertex(0, s), ring_vertex(0, s + 1), 16 + s);
  for (int32_t ring = 0; ring + 1 < rings; ++ring) {
    for (int32_t s = 0; s < segments; ++s) {
      const int32_t color = 16 + (ring * 16 + s) % 240;
      put_polygon(ring_vertex(ring, s), ring_vertex(ring + 1, s), ring_vertex(ring + 1, s + 1),
                  color);
      put_polygon(ring_vertex(ring, s), ring_vertex(ring + 1, s + 1), ring_vertex(ring, s + 1),
                  color);
    }
  }
  for (int32_t s = 0; s < segments; ++s) {
    put_polygon(bottom, ring_vertex(rings - 1, s + 1), ring_vertex(rings - 1, s), 32 + s);
  }

  // Loose dots on a golden-angle spiral.
  const int32_t loose = max_vertices - vertex_count;
  for (int32_t k = 0; k < loose; ++k) {
    const double z = 1.0 - 2.0 * (k + 0.5) / loose;
    const double around = k * pi * (3.0 - std::sqrt(5.0));
    const double ring_radius = std::sqrt(1.0 - z * z);
    put_vertex(r * ring_radius * std::cos(around), r * ring_radius * std::sin(around), r * z);
  }
}

void set_up(int32_t mode) {
  headless_reset();
  gfx_power_on();
  view3d_power_on();
  build_trig_tables();
  build_row_offsets();
  build_sphere();
  angle_x = 40;
  angle_y = 0;
  angle_z = 100;
  view_distance = initial_view_distance;
  render_mode = mode;
  show_vertices = 1;
}

void run_refresh(benchmark::State& state, int32_t mode) {
  set_up(mode);
  int64_t visible = 0;
  for (auto _ : state) {
    // A rotation button's pace: every frame a few steps further round.
    increase_angle_y();
    refresh_view();
    visible += visible_count;
    benchmark::DoNotOptimize(display_memory);
    benchmark::ClobberMemory();
  }
  if (mode == 2)
    state.counters["visible"] =
        static_cast<double>(visible) / static_cast<double>(state.iterations());
}

void refresh_polygon(benchmark::State& state) { run_refresh(state, 2); }
void refresh_wire(benchmark::State& state) { run_refresh(state, 1); }
void refresh_dot(benchmark::State& state) { run_refresh(state, 0); }

void refresh_floor(benchmark::State& state) {
  set_up(2);
  for (auto _ : state) {
    clear_canvas_view();
    copy_view_window();
    benchmark::DoNotOptimize(display_memory);
    benchmark::ClobberMemory();
  }
}

// Medians of a few repetitions, so that a moment of load on the machine
// sways the ratios less.
BENCHMARK(refresh_floor)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(refresh_polygon)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(refresh_wire)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(refresh_dot)->Repetitions(5)->ReportAggregatesOnly(true);

// The console table as usual, and each benchmark's median time per
// iteration kept for the ratios (a single run's time when it was not
// repeated).
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  explicit RecordingReporter(OutputOptions options) : ConsoleReporter(options) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const std::string& name = run.run_name.function_name;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        seconds[name] = run.GetAdjustedRealTime();
        medians.insert(name);
      } else if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !medians.count(name)) {
        seconds[name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> seconds;  // in the run's time unit
  std::set<std::string> medians;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Colours only on a terminal, so that the ratio lines stay plain text
  // for whoever reads them from a pipe.
  RecordingReporter reporter(isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_Defaults
                                                    : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const auto floor = reporter.seconds.find("refresh_floor");
  if (floor == reporter.seconds.end() || floor->second <= 0) return 0;
  constexpr const char* modes[][2] = {
      {"polygon", "refresh_polygon"}, {"wire", "refresh_wire"}, {"dot", "refresh_dot"}};
  for (const auto& mode : modes) {
    const auto found = reporter.seconds.find(mode[1]);
    if (found != reporter.seconds.end())
      std::printf("ratio %s %.1f\n", mode[0], found->second / floor->second);
  }
  return 0;
}
