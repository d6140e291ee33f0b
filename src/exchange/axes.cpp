// The rotations between a mesh file's axes and the editor's model axes.
#include "exchange/axes.h"

namespace {

using Vector = std::array<int, 3>;

Vector unit(FileAxis axis) {
  Vector v{0, 0, 0};
  v[axis.index] = axis.sign;
  return v;
}

Vector cross(const Vector& a, const Vector& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

}  // namespace

bool parse_file_axis(const std::string& text, FileAxis& axis) {
  std::string rest = text;
  int sign = 1;
  if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
    sign = rest[0] == '-' ? -1 : 1;
    rest = rest.substr(1);
  }
  // Only one sign is stripped, so "+-x" still has two characters and fails, as do "" and "X",
  // leaving axis untouched. "-y" gives {1, -1}.
  if (rest.size() != 1 || rest[0] < 'x' || rest[0] > 'z') return false;
  axis = {rest[0] - 'x', sign};
  return true;
}

std::string axis_name(FileAxis axis) {
  return std::string(axis.sign < 0 ? "-" : "+") + static_cast<char>('x' + axis.index);
}

FileAxis default_up_axis(const std::string& extension) {
  if (extension == "stl" || extension == "ply") return {2, 1};
  return {1, 1};
}

AxisRotation file_to_model(FileAxis up) {
  const Vector up_vector = unit(up);
  // The front has to be perpendicular to up, or the cross product below would vanish; +z serves
  // for x and y but not for z itself.
  const Vector front = up.index == 2 ? Vector{0, -1, 0} : Vector{0, 0, 1};
  const Vector right = cross(up_vector, front);
  // Model x grows to the viewer's left, y toward the viewer, z upward.
  AxisRotation rotation{};
  for (int k = 0; k < 3; ++k) {
    // The minus makes the three rows a rotation; without it they would mirror the mesh. With +y
    // up, right is +x, and the file point (1, 2, 3) becomes (-1, 3, 2).
    rotation[0][k] = -right[k];
    rotation[1][k] = front[k];
    rotation[2][k] = up_vector[k];
  }
  return rotation;
}

std::array<double, 3> rotate(const AxisRotation& rotation, const std::array<double, 3>& p) {
  std::array<double, 3> result{};
  for (int row = 0; row < 3; ++row) {
    for (int k = 0; k < 3; ++k) result[row] += rotation[row][k] * p[k];
  }
  return result;
}

// Swapping the roles of row and k applies the transpose, which undoes the rotation because the
// rows are perpendicular unit vectors: with +y up, (-1, 3, 2) returns to (1, 2, 3).
std::array<double, 3> rotate_back(const AxisRotation& rotation, const std::array<double, 3>& p) {
  std::array<double, 3> result{};
  for (int row = 0; row < 3; ++row) {
    for (int k = 0; k < 3; ++k) result[k] += rotation[row][k] * p[row];
  }
  return result;
}
