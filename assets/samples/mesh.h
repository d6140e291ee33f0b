// The sample maker's object under construction: points in the user's
// coordinates (X right, Y up, Z toward the viewer of the Front view),
// triangles whose corners run counter-clockwise seen from outside, and the
// flat colour of each face, chosen from a palette ramp by a fixed light.
#pragma once

#include <string>
#include <vector>

struct Vec {
  double x = 0, y = 0, z = 0;
};

Vec operator+(Vec a, Vec b);
Vec operator-(Vec a, Vec b);
Vec operator*(Vec a, double k);
double dot(Vec a, Vec b);
Vec cross(Vec a, Vec b);
Vec normalized(Vec a);

// A ramp of the editor's palette and the shades a face of it may take:
// the face turned toward the light gets `lightest`, the one turned away
// `darkest`.
struct Paint {
  int ramp_start = 0;  // palette index of the ramp's shade 0
  int darkest = 0;
  int lightest = 15;
};

// Looks a ramp up by its name in palette.txt ("wood", "sky").
Paint paint(const std::string &ramp, int darkest, int lightest);

struct Face {
  int a, b, c;
  Paint paint;
};

class Mesh {
 public:
  // Points are shared within the part being built: adding a point that is
  // already there (to the file's 1/65536 precision) returns the same index,
  // so neighbouring faces meet in one vertex.
  int point(Vec p);
  void triangle(int a, int b, int c, Paint p);
  // a, b, c, d around the quad; split along a-c.
  void quad(int a, int b, int c, int d, Paint p);

  // Everything added between begin_part and end_part is one closed shell;
  // end_part turns all of its faces round when they came out facing inward,
  // so each shape only has to be built consistently, not the right way out.
  void begin_part();
  void end_part();

  const std::vector<Vec> &points() const { return points_; }
  const std::vector<Face> &faces() const { return faces_; }

 private:
  std::vector<Vec> points_;
  std::vector<Face> faces_;
  size_t part_first_point_ = 0;
  size_t part_first_face_ = 0;
};

// The file's bytes: header, vertices in the editor's model axes (x = -X,
// y = Z, z = Y) enlarged by `scale`, and each triangle with its shade for
// the fixed light.
std::vector<unsigned char> encode_object(const Mesh &mesh, double scale);
