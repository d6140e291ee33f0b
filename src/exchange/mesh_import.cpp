// The import pipeline after reading: place, round, weld, fit to the limits
// (simplify, thin), then fill the tables with numbered vertices and
// palette colours.
#include "exchange/mesh_import.h"

#include <meshoptimizer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

#include "exchange/mesh_simplify.h"
#include "exchange/vertex_placement.h"
#include "view3d/fixed.h"
#include "view3d/object_model.h"

namespace {

using Fixed3 = std::array<int32_t, 3>;

// Gives a table's memory back, which assigning it {} would keep.
template <typename T>
void release(std::vector<T>& table) {
  std::vector<T>().swap(table);
}

// The object before it goes into the tables.
struct Welded {
  std::vector<Fixed3> vertices;
  std::vector<Triangle> triangles;
  std::vector<uint32_t> source_triangle;  // the file's triangle each came from
  std::vector<uint32_t> points;           // loose: vertices of no triangle
};

// From the file's axes and units to the model's: rotated, then centred and
// fitted, or scaled.
struct Placement {
  AxisRotation rotation;
  std::array<double, 3> centre{0.0, 0.0, 0.0};
  double factor = 1.0;

  std::array<double, 3> operator()(const std::array<double, 3>& file) const {
    std::array<double, 3> placed = rotate(rotation, file);
    for (int k = 0; k < 3; ++k) placed[k] = (placed[k] - centre[k]) * factor;
    return placed;
  }
};

// Only positions that a triangle or point uses count.
Placement placement_of(const SourceMesh& mesh, const std::vector<bool>& used,
                       const ImportOptions& options) {
  Placement placement{file_to_model(options.up)};
  placement.factor = options.scale;
  if (!options.fit) return placement;
  std::array<double, 3> low{INFINITY, INFINITY, INFINITY}, high{-INFINITY, -INFINITY, -INFINITY};
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    if (!used[i]) continue;
    const std::array<double, 3> p = rotate(placement.rotation, mesh.positions[i]);
    for (int k = 0; k < 3; ++k) {
      low[k] = std::min(low[k], p[k]);
      high[k] = std::max(high[k], p[k]);
    }
  }
  for (int k = 0; k < 3; ++k) placement.centre[k] = (low[k] + high[k]) / 2.0;
  double farthest = 0.0;
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    if (!used[i]) continue;
    const std::array<double, 3> p = rotate(placement.rotation, mesh.positions[i]);
    const double dx = p[0] - placement.centre[0], dy = p[1] - placement.centre[1],
                 dz = p[2] - placement.centre[2];
    farthest = std::max(farthest, std::sqrt(dx * dx + dy * dy + dz * dz));
  }
  placement.factor = farthest > 0.0 ? options.fit_radius / farthest : 1.0;
  return placement;
}

// A model coordinate as 16.16. It goes through the nearest 32-bit float
// first, the precision of the mesh formats, so that what is imported
// writes out and reads back unchanged.
int32_t to_fixed(double units) { return fixed_from_units(static_cast<float>(units)); }

bool fits_the_tables(double value) {
  return std::isfinite(value) && std::fabs(value) <= max_model_coordinate;
}

// The used positions placed and rounded to 16.16; unused ones are 0.
bool round_positions(const SourceMesh& mesh, const std::vector<bool>& used,
                     const Placement& placement, std::vector<Fixed3>& fixed, std::string& problem) {
  fixed.assign(mesh.positions.size(), Fixed3{0, 0, 0});
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    if (!used[i]) continue;
    const std::array<double, 3> placed = placement(mesh.positions[i]);
    for (int k = 0; k < 3; ++k) {
      const double value = placed[k];
      if (!fits_the_tables(value)) {
        char text[160];
        std::snprintf(text, sizeof text,
                      "a coordinate of %.6g units lies beyond the editor's %g (try --fit)", value,
                      max_model_coordinate);
        problem = text;
        return false;
      }
      fixed[i][k] = to_fixed(value);
    }
  }
  return true;
}

// One vertex per 16.16 position, numbered in the order the triangles and
// then the points first use them; triangles with two equal corners go.
Welded weld(const SourceMesh& mesh, const std::vector<Fixed3>& fixed) {
  static_assert(sizeof(Fixed3) == 3 * sizeof(int32_t) &&
                sizeof(mesh.triangles[0]) == 3 * sizeof(uint32_t));
  // meshoptimizer's flat hash over the positions' bytes numbers them by
  // first use; it takes whole triangles, so the points are padded with
  // their last.
  std::vector<uint32_t> with_points;
  const uint32_t* corners = nullptr;
  size_t corner_count = 3 * mesh.triangles.size();
  if (mesh.points.empty()) {
    corners = mesh.triangles.front().data();
  } else {
    with_points.reserve(corner_count + mesh.points.size() + 2);
    for (const auto& t : mesh.triangles) with_points.insert(with_points.end(), t.begin(), t.end());
    with_points.insert(with_points.end(), mesh.points.begin(), mesh.points.end());
    while (with_points.size() % 3 != 0) with_points.push_back(mesh.points.back());
    corners = with_points.data();
    corner_count = with_points.size();
  }
  std::vector<uint32_t> remap(fixed.size());
  const size_t vertex_total = meshopt_generateVertexRemap(
      remap.data(), corners, corner_count, fixed.data(), fixed.size(), sizeof(Fixed3));
  release(with_points);

  Welded welded;
  welded.vertices.resize(vertex_total);
  for (size_t i = 0; i < fixed.size(); ++i) {
    if (remap[i] != ~0u) welded.vertices[remap[i]] = fixed[i];
  }
  welded.triangles.reserve(mesh.triangles.size());
  welded.source_triangle.reserve(mesh.triangles.size());
  for (size_t t = 0; t < mesh.triangles.size(); ++t) {
    const Triangle c{remap[mesh.triangles[t][0]], remap[mesh.triangles[t][1]],
                     remap[mesh.triangles[t][2]]};
    if (c[0] == c[1] || c[1] == c[2] || c[2] == c[0]) continue;
    welded.triangles.push_back(c);
    welded.source_triangle.push_back(static_cast<uint32_t>(t));
  }
  std::vector<bool> in_triangle(welded.vertices.size(), false);
  for (const Triangle& t : welded.triangles) {
    for (uint32_t v : t) in_triangle[v] = true;
  }
  std::set<uint32_t> loose;
  for (uint32_t p : mesh.points) {
    if (!in_triangle[remap[p]]) loose.insert(remap[p]);
  }
  // Vertices first used by a triangle that was dropped are neither.
  welded.points.assign(loose.begin(), loose.end());
  return welded;
}

std::vector<float> float_positions(const std::vector<Fixed3>& vertices) {
  std::vector<float> positions;
  positions.reserve(vertices.size() * 3);
  for (const Fixed3& v : vertices) {
    for (int32_t c : v) positions.push_back(static_cast<float>(units_from_fixed(c)));
  }
  return positions;
}

size_t vertices_used(const std::vector<Triangle>& triangles, size_t vertex_total) {
  std::vector<bool> used(vertex_total, false);
  size_t count = 0;
  for (const Triangle& t : triangles) {
    for (uint32_t v : t) {
      if (!used[v]) ++count;
      used[v] = true;
    }
  }
  return count;
}

// For a simplified triangle, the file's triangle it stands for: of those
// around its corners, the one whose centre is nearest to its own.
class SourceFinder {
 public:
  explicit SourceFinder(const Welded& welded) : welded_(welded) {
    first_.assign(welded.vertices.size() + 1, 0);
    for (const Triangle& t : welded.triangles) {
      for (uint32_t v : t) ++first_[v + 1];
    }
    for (size_t v = 0; v < welded.vertices.size(); ++v) first_[v + 1] += first_[v];
    around_.resize(first_.back());
    std::vector<uint32_t> next(first_.begin(), first_.end() - 1);
    for (size_t t = 0; t < welded.triangles.size(); ++t) {
      for (uint32_t v : welded.triangles[t]) around_[next[v]++] = static_cast<uint32_t>(t);
    }
  }

  size_t source_of(const Triangle& triangle) const {
    const std::array<double, 3> centre = centre_of(triangle);
    uint32_t best = 0;
    double best_distance = INFINITY;
    for (uint32_t v : triangle) {
      for (uint32_t k = first_[v]; k < first_[v + 1]; ++k) {
        const std::array<double, 3> other = centre_of(welded_.triangles[around_[k]]);
        const double dx = other[0] - centre[0], dy = other[1] - centre[1],
                     dz = other[2] - centre[2];
        const double distance = dx * dx + dy * dy + dz * dz;
        if (distance < best_distance) {
          best_distance = distance;
          best = around_[k];
        }
      }
    }
    return welded_.source_triangle[best];
  }

 private:
  std::array<double, 3> centre_of(const Triangle& t) const {
    std::array<double, 3> centre{};
    for (uint32_t v : t) {
      for (int k = 0; k < 3; ++k) centre[k] += welded_.vertices[v][k] / 3.0;
    }
    return centre;
  }

  const Welded& welded_;
  std::vector<uint32_t> first_;   // per vertex, where its triangles start in around_
  std::vector<uint32_t> around_;  // triangle indices, grouped by vertex
};

// Which positions a triangle or point uses; only those are placed.
std::vector<bool> used_positions(const SourceMesh& mesh) {
  std::vector<bool> used(mesh.positions.size(), false);
  for (const auto& t : mesh.triangles) {
    for (uint32_t v : t) used[v] = true;
  }
  for (uint32_t p : mesh.points) used[p] = true;
  return used;
}

// What of the welded object goes into the tables.
struct Fitted {
  std::vector<Triangle> triangles;
  std::vector<uint32_t> points;      // loose vertices kept
  bool simplified = false;           // triangles stand for welded ones, not copy them
  std::vector<PlacedVertex> placed;  // kept vertices moved to fit the welded surface
};

// The welded triangles, simplified until there are no more than the
// allowance and they use no more than max_vertices vertices, their
// vertices then placed where they fit the welded surface best. Notes in
// summary how many there were when they had to be simplified.
void fit_triangles(const Welded& welded, const std::vector<float>& positions, size_t max_triangles,
                   Fitted& fitted, ImportSummary& summary) {
  size_t allowance = std::min<size_t>(max_triangles, max_polygons);
  const size_t vertex_total = welded.vertices.size();
  const std::vector<Triangle>* current = &welded.triangles;
  while (current->size() > allowance || vertices_used(*current, vertex_total) > max_vertices) {
    allowance = std::min(allowance, current->size());
    if (vertices_used(*current, vertex_total) > max_vertices && current->size() <= allowance) {
      allowance = allowance * 9 / 10;
    }
    fitted.triangles = simplify_triangles(welded.triangles, positions, allowance);
    fitted.simplified = true;
    current = &fitted.triangles;
  }
  if (!fitted.simplified) {
    fitted.triangles = welded.triangles;
    return;
  }
  summary.simplified_from = welded.triangles.size();
  fitted.placed = place_kept_vertices(welded.triangles, positions, fitted.triangles);
}

// The loose points, thinned to the vertices the fitted triangles leave.
// Notes in summary how many there were when they had to be thinned.
void fit_points(const Welded& welded, const std::vector<float>& positions, Fitted& fitted,
                ImportSummary& summary) {
  const size_t triangle_vertices = vertices_used(fitted.triangles, welded.vertices.size());
  fitted.points = welded.points;
  if (triangle_vertices + fitted.points.size() > max_vertices) {
    summary.thinned_from = fitted.points.size();
    fitted.points = thin_points(fitted.points, positions, max_vertices - triangle_vertices);
  }
}

// Triangles within the limits, then vertices; the loose points take what
// vertices are left.
Fitted fit_to_limits(const Welded& welded, size_t max_triangles, ImportSummary& summary) {
  const std::vector<float> positions = float_positions(welded.vertices);
  Fitted fitted;
  fit_triangles(welded, positions, max_triangles, fitted, summary);
  fit_points(welded, positions, fitted, summary);
  return fitted;
}

// The editor's vertex numbers: welded vertices numbered in the order of
// first use, by the triangles' corners and then the loose points.
struct Numbering {
  std::vector<int32_t> number;  // per welded vertex, -1 when unused
  std::vector<uint32_t> order;  // welded vertex of each number
};

Numbering number_vertices(const Fitted& fitted, size_t vertex_total) {
  Numbering numbering;
  numbering.number.assign(vertex_total, -1);
  auto use = [&](uint32_t v) {
    if (numbering.number[v] >= 0) return;
    numbering.number[v] = static_cast<int32_t>(numbering.order.size());
    numbering.order.push_back(v);
  };
  for (const Triangle& t : fitted.triangles) {
    for (uint32_t v : t) use(v);
  }
  for (uint32_t p : fitted.points) use(p);
  return numbering;
}

std::array<double, 3> model_position(const Fixed3& v) {
  return {units_from_fixed(v[0]), units_from_fixed(v[1]), units_from_fixed(v[2])};
}

// The palette entries of the triangles' colours, each matched once.
class PaletteMatch {
 public:
  explicit PaletteMatch(const PaletteRgb& palette) : palette_(palette) {}
  int entry(const Rgb& colour) {
    const std::array<double, 3> key{colour.r, colour.g, colour.b};
    auto found = entries_.find(key);
    if (found == entries_.end()) {
      found = entries_.emplace(key, nearest_palette_entry(palette_, colour)).first;
    }
    return found->second;
  }

 private:
  const PaletteRgb& palette_;
  std::map<std::array<double, 3>, int> entries_;
};

// Fills the polygon table from the fitted triangles, each in the palette
// colour nearest to that of the file's triangle it stands for, lit as the
// fitted triangle faces when shading, or in the entry its material names.
// Returns how many distinct palette entries they use.
int fill_polygons(const SourceMesh& mesh, const Welded& welded, const Fitted& fitted,
                  const Numbering& numbering, const PaletteRgb& palette,
                  const ImportOptions& options, ImportSummary& summary) {
  std::optional<SourceFinder> finder;
  if (fitted.simplified) finder.emplace(welded);
  Direction light = options.light;
  const bool shade = options.shade && normalise(light);
  PaletteMatch match(palette);
  std::set<int> colours_used;
  polygon_count = 0;
  for (size_t t = 0; t < fitted.triangles.size(); ++t) {
    const Triangle& corners = fitted.triangles[t];
    Polygon& polygon = polygons[polygon_count++];
    polygon.a = numbering.number[corners[0]];
    polygon.b = numbering.number[corners[1]];
    polygon.c = numbering.number[corners[2]];
    const size_t source =
        fitted.simplified ? finder->source_of(corners) : welded.source_triangle[t];
    const int named = source < mesh.palette_entries.size() ? mesh.palette_entries[source] : -1;
    if (named >= 0) {
      polygon.color = named;
    } else if (shade && !mesh.palette_colours) {
      const Direction normal = front_view_normal(model_position(welded.vertices[corners[0]]),
                                                 model_position(welded.vertices[corners[1]]),
                                                 model_position(welded.vertices[corners[2]]));
      polygon.color =
          match.entry(lit_colour(mesh.triangle_colours[source], light_share(normal, light)));
      ++summary.shaded;
    } else {
      polygon.color = match.entry(mesh.triangle_colours[source]);
    }
    colours_used.insert(polygon.color);
  }
  return static_cast<int>(colours_used.size());
}

// The file's axis along the depth of the filled object when it is more
// than twice as deep as it is tall, else -1.
int depth_axis_when_lying(const ImportOptions& options) {
  if (vertex_count == 0) return -1;
  int32_t low[3] = {INT32_MAX, INT32_MAX, INT32_MAX}, high[3] = {INT32_MIN, INT32_MIN, INT32_MIN};
  for (int32_t v = 0; v < vertex_count; ++v) {
    const int32_t p[3] = {vertices[v].x, vertices[v].y, vertices[v].z};
    for (int k = 0; k < 3; ++k) {
      low[k] = std::min(low[k], p[k]);
      high[k] = std::max(high[k], p[k]);
    }
  }
  const double depth = static_cast<double>(high[1]) - low[1];   // model y: toward the viewer
  const double height = static_cast<double>(high[2]) - low[2];  // model z: up
  if (depth <= 2.0 * height) return -1;
  const AxisRotation rotation = file_to_model(options.up);
  for (int k = 0; k < 3; ++k) {
    if (rotation[1][k] != 0) return k;
  }
  return -1;
}

// The positions of the numbered vertices: as welded, or where placement
// moved them when that fits the tables.
std::vector<Fixed3> numbered_positions(const Welded& welded, const Fitted& fitted,
                                       const Numbering& numbering) {
  std::vector<Fixed3> positions;
  positions.reserve(numbering.order.size());
  for (uint32_t v : numbering.order) positions.push_back(welded.vertices[v]);
  for (const PlacedVertex& moved : fitted.placed) {
    const int32_t number = numbering.number[moved.vertex];
    if (number < 0) continue;
    const bool fits = std::all_of(moved.position.begin(), moved.position.end(),
                                  [](float c) { return fits_the_tables(c); });
    if (!fits) continue;
    for (int k = 0; k < 3; ++k)
      positions[static_cast<size_t>(number)][k] = to_fixed(moved.position[k]);
  }
  return positions;
}

// Fills the vertex table in the order of their numbers.
void fill_vertices(const std::vector<Fixed3>& positions) {
  vertex_count = 0;
  for (const Fixed3& p : positions) {
    Vertex& vertex = vertices[vertex_count++];
    vertex.x = p[0];
    vertex.y = p[1];
    vertex.z = p[2];
    vertex.state = vertex_normal;
  }
}

}  // namespace

bool import_mesh(SourceMesh mesh, const ImportOptions& options, const PaletteRgb& palette,
                 ImportSummary& summary, std::string& problem) {
  summary = ImportSummary{};
  summary.file_triangles = mesh.triangles.size();
  summary.file_vertices = mesh.file_vertices;
  if (mesh.triangles.empty() && mesh.points.empty()) {
    problem = "no triangles or points in it";
    return false;
  }

  Welded welded;
  {
    const std::vector<bool> used = used_positions(mesh);
    std::vector<Fixed3> fixed;
    if (!round_positions(mesh, used, placement_of(mesh, used, options), fixed, problem)) {
      return false;
    }
    welded = weld(mesh, fixed);
  }
  // From here on the file's triangles are known by their welded copies.
  release(mesh.positions);
  release(mesh.triangles);
  const Fitted fitted = fit_to_limits(welded, options.max_triangles, summary);
  if (fitted.triangles.empty() && fitted.points.empty()) {
    problem = "nothing is left of it within the editor's limits";
    return false;
  }

  const Numbering numbering = number_vertices(fitted, welded.vertices.size());
  summary.colours = fill_polygons(mesh, welded, fitted, numbering, palette, options, summary);
  fill_vertices(numbered_positions(welded, fitted, numbering));
  summary.up = options.up;
  summary.depth_axis = depth_axis_when_lying(options);
  summary.triangles = polygon_count;
  summary.vertices = vertex_count;
  summary.loose_vertices = static_cast<int>(fitted.points.size());
  return true;
}

std::string describe_import(const ImportSummary& summary) {
  char text[256];
  std::snprintf(text, sizeof text, "%zu triangles, %zu vertices -> %d triangles, %d vertices",
                summary.file_triangles, summary.file_vertices, summary.triangles, summary.vertices);
  std::string line = text;
  if (summary.loose_vertices > 0) {
    line += " (" + std::to_string(summary.loose_vertices) + " loose)";
  }
  line += ", " + std::to_string(summary.colours) + (summary.colours == 1 ? " colour" : " colours");
  if (summary.simplified_from > 0) {
    line += ", simplified from " + std::to_string(summary.simplified_from);
  }
  if (summary.thinned_from > 0) {
    line += ", points thinned from " + std::to_string(summary.thinned_from);
  }
  line += summary.shaded > 0 ? ", shaded" : ", not shaded";
  line += ", " + axis_name(summary.up) + " up";
  if (summary.depth_axis >= 0) {
    line += std::string(" (if it lies on its back, try --up ") +
            static_cast<char>('x' + summary.depth_axis) + ")";
  }
  return line;
}
