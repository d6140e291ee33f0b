// The shipped sample objects: each loads as the editor loads it, fits its
// tables, is made of closed shells whose triangles all turn the same way,
// and in every shell the triangle nearest the viewer of the Front view is
// one the editor shows, so all of them face outward.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <numeric>
#include <utility>
#include <vector>

#include "files/object_codec.h"
#include "support/view3d_support.h"
#include "view3d/object_model.h"
#include "view3d/render.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> sample_files() {
  std::vector<fs::path> files;
  for (const auto &entry : fs::directory_iterator(fs::path(KOB_SOURCE_DIR) / "samples")) {
    if (entry.path().extension() == ".KOB") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Which shell each vertex belongs to: the vertices joined by triangles.
std::vector<int> shells_of_vertices() {
  std::vector<int> parent(vertex_count);
  std::iota(parent.begin(), parent.end(), 0);
  const auto root = [&parent](int v) {
    while (parent[v] != v) v = parent[v] = parent[parent[v]];
    return v;
  };
  for (int32_t p = 0; p < polygon_count; ++p) {
    parent[root(polygons[p].b)] = root(polygons[p].a);
    parent[root(polygons[p].c)] = root(polygons[p].a);
  }
  std::vector<int> shell(vertex_count);
  for (int32_t v = 0; v < vertex_count; ++v) shell[v] = root(v);
  return shell;
}

TEST(Samples, AreClosedShellsFacingOutward) {
  const std::vector<fs::path> files = sample_files();
  EXPECT_GE(files.size(), 8u);
  for (const fs::path &file : files) {
    SCOPED_TRACE(file.filename().string());
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    const ObjectFileCheck check = check_object_file(bytes.data(), bytes.size());
    ASSERT_TRUE(check.ok) << check.problem;
    reset_view3d();
    ASSERT_TRUE(decode_object_file(bytes.data(), bytes.size()));
    EXPECT_LE(vertex_count, 1000);
    EXPECT_LE(polygon_count, 1000);
    EXPECT_GE(polygon_count, 100) << "a sample uses the tables";

    // Closed and turned one way: every edge is run once each way.
    std::map<std::pair<int, int>, int> runs;
    for (int32_t p = 0; p < polygon_count; ++p) {
      const Polygon &t = polygons[p];
      for (const auto &edge : {std::pair{t.a, t.b}, std::pair{t.b, t.c}, std::pair{t.c, t.a}}) {
        ++runs[edge];
      }
    }
    int unpaired = 0;
    for (const auto &[edge, count] : runs) {
      const auto back = runs.find({edge.second, edge.first});
      unpaired += count != 1 || back == runs.end() || back->second != 1;
    }
    EXPECT_EQ(unpaired, 0);

    // At the Front view the nearest triangle of each shell faces the eye.
    render_mode = 2;
    refresh_view();
    const std::vector<int> shell = shells_of_vertices();
    std::map<int, int32_t> nearest;  // shell: its nearest triangle
    const auto key = [](int32_t p) {
      const Polygon &t = polygons[p];
      return int64_t{vertices[t.a].y} + vertices[t.b].y + vertices[t.c].y;
    };
    for (int32_t p = 0; p < polygon_count; ++p) {
      const auto [entry, added] = nearest.try_emplace(shell[polygons[p].a], p);
      if (!added && key(p) > key(entry->second)) entry->second = p;
    }
    EXPECT_GE(nearest.size(), 1u);
    for (const auto &[root, p] : nearest) EXPECT_EQ(polygons[p].visible, 1) << "triangle " << p;
  }
}

}  // namespace
