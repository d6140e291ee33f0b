// How a mesh file's axes meet the editor's. The editor's Front view shows
// the user's X (model -x) to the right, Y (model z) up and Z (model y)
// toward the viewer; a file names which of its axes points up, and its
// front then faces the viewer. The mapping is always a rotation, so right
// stays right and counter-clockwise faces stay front faces.
#pragma once

#include <array>
#include <string>

// One signed axis of a file: +x, -x, +y, -y, +z or -z.
struct FileAxis {
  int index;  // 0 x, 1 y, 2 z
  int sign;   // +1 or -1
};

// Parses x, y, z, +x .. -z. False for anything else.
bool parse_file_axis(const std::string& text, FileAxis& axis);

// "+x" .. "-z".
std::string axis_name(FileAxis axis);

// The up axis a file is read and written with by default, from its
// extension: +z for STL and PLY (as scanners and slicers write them), +y
// for every other format.
FileAxis default_up_axis(const std::string& extension);

// Rows of the rotation from file coordinates to model coordinates for a
// file whose up axis is up. The front toward the viewer is +z when up lies
// along x or y and -y when it lies along z (the conventions of +y-up and
// +z-up tools); the file's right is up x front.
using AxisRotation = std::array<std::array<int, 3>, 3>;
AxisRotation file_to_model(FileAxis up);

// The point rotated: model = rotation x file, or file = rotation^T x model.
std::array<double, 3> rotate(const AxisRotation& rotation, const std::array<double, 3>& p);
std::array<double, 3> rotate_back(const AxisRotation& rotation, const std::array<double, 3>& p);
