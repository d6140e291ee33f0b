// Building a sample object: shared points, consistently turned shells,
// light-dependent shades, and the object file's bytes.
#include "mesh.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "../maker/asset_maker.h"

Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator*(Vec a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec cross(Vec a, Vec b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vec normalized(Vec a) {
  const double length = std::sqrt(dot(a, a));
  return length > 0 ? a * (1 / length) : a;
}

Paint paint(const std::string &ramp, int darkest, int lightest) {
  const auto found = colour_names.find(ramp + ".0");
  if (found == colour_names.end()) {
    std::fprintf(stderr, "no ramp is called \"%s\"\n", ramp.c_str());
    std::exit(1);
  }
  return {found->second, darkest, lightest};
}

namespace {

// Coordinates as the file stores them: 16.16, rounded to nearest.
int32_t fixed(double units) { return static_cast<int32_t>(std::lround(units * 65536.0)); }

bool same_stored_point(Vec a, Vec b) {
  return fixed(a.x) == fixed(b.x) && fixed(a.y) == fixed(b.y) && fixed(a.z) == fixed(b.z);
}

// From above, to the left and in front: the light of a desk lamp.
const Vec light = normalized({-0.45, 0.75, 0.5});

int shade(const Paint &p, Vec normal) {
  // Wrapped lighting: faces turned away still differ by how far away they
  // turn, so the back of an object is not one flat dark patch.
  const double lit = 0.5 + 0.5 * dot(normalized(normal), light);
  return p.ramp_start + p.darkest + static_cast<int>(std::lround(lit * (p.lightest - p.darkest)));
}

void put32(std::vector<unsigned char> &bytes, int32_t value) {
  const uint32_t bits = static_cast<uint32_t>(value);
  for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<unsigned char>(bits >> (8 * k)));
}

}  // namespace

int Mesh::point(Vec p) {
  for (size_t i = part_first_point_; i < points_.size(); ++i) {
    if (same_stored_point(points_[i], p)) return static_cast<int>(i);
  }
  points_.push_back(p);
  return static_cast<int>(points_.size() - 1);
}

void Mesh::triangle(int a, int b, int c, Paint p) {
  if (a == b || b == c || c == a) return;  // a quad that narrowed to a point
  faces_.push_back({a, b, c, p});
}

void Mesh::quad(int a, int b, int c, int d, Paint p) {
  triangle(a, b, c, p);
  triangle(a, c, d, p);
}

void Mesh::begin_part() {
  part_first_point_ = points_.size();
  part_first_face_ = faces_.size();
}

void Mesh::end_part() {
  // Six times the enclosed volume, positive when the faces look outward.
  double volume = 0;
  for (size_t f = part_first_face_; f < faces_.size(); ++f) {
    const Face &face = faces_[f];
    volume += dot(points_[face.a], cross(points_[face.b], points_[face.c]));
  }
  if (volume < 0) {
    for (size_t f = part_first_face_; f < faces_.size(); ++f) std::swap(faces_[f].b, faces_[f].c);
  }
  part_first_point_ = points_.size();
  part_first_face_ = faces_.size();
}

std::vector<unsigned char> encode_object(const Mesh &mesh, double scale) {
  std::vector<unsigned char> bytes = {'K', 'O', 'B', 2, 0};
  put32(bytes, static_cast<int32_t>(mesh.points().size()));
  for (const Vec &p : mesh.points()) {
    put32(bytes, fixed(-p.x * scale));
    put32(bytes, fixed(p.z * scale));
    put32(bytes, fixed(p.y * scale));
  }
  put32(bytes, static_cast<int32_t>(mesh.faces().size()));
  for (const Face &face : mesh.faces()) {
    const std::vector<Vec> &p = mesh.points();
    put32(bytes, face.a);
    put32(bytes, face.b);
    put32(bytes, face.c);
    bytes.push_back(static_cast<unsigned char>(
        shade(face.paint, cross(p[face.b] - p[face.a], p[face.c] - p[face.a]))));
  }
  return bytes;
}
