// Rotation and projection of single vertices, and the angle steps.
#include "view3d/transform.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/view3d_support.h"
#include "view3d/object_model.h"

namespace {

// Checks that transform_vertices turns model points by the three global angles and projects them,
// and that the angle steps stay within 0 to 1023. Every case starts with reset_view3d, because the
// vertex table, the angles and the speed are globals that would otherwise carry over. The tests
// then fill those globals, make the call and read the results back from them.
struct TransformCase {
  const char* name;
  int32_t x, y, z;  // model units
  int32_t ax, ay, az;
  std::optional<int32_t> tx, ty, tz, sx, sy, depth;
};

// An empty optional leaves that column unchecked in its row.
constexpr auto no = std::nullopt;

// The tx, ty and tz columns are 16.16 fixed point, so 655360 is 10 units; unturned, model z
// becomes ty and model y becomes tz. Depth is tz less 1024, floored: in the last row tz is about
// 20.71, so -1003.29 gives -1004. Model x 10 at distance 1024 is a ratio of -2.5, floored to -3,
// hence column 140 - 3 = 137.
const TransformCase transform_cases[] = {
    {"origin", 0, 0, 0, 0, 0, 0, 0, 0, 0, 140, 100, -1024},
    {"origin turned", 0, 0, 0, 128, 300, 777, no, no, no, 140, 100, -1024},
    {"left and up", 10, 0, 20, 0, 0, 0, 655360, 1310720, 0, 137, 96, -1024},
    {"ratio 2.5 floors to 2", -10, 0, 0, 0, 0, 0, no, no, no, 142, 100, no},
    {"ratio -2.5 floors to -3", 10, 0, 0, 0, 0, 0, no, no, no, 137, 100, no},
    {"model z down", 0, 0, -10, 0, 0, 0, no, no, no, no, 102, no},
    {"model z up", 0, 0, 10, 0, 0, 0, no, no, no, no, 98, no},
    {"far corner", 100, 0, 100, 0, 0, 0, no, no, no, 115, 80, no},
    {"model y toward the eye", 0, 512, 0, 0, 0, 0, no, no, 33554432, 140, 100, -512},
    {"quarter turn about y", 10, 0, 0, 0, 256, 0, 0, no, 655360, 140, 100, -1014},
    {"quarter turn about x", 0, 10, 0, 256, 0, 0, no, 655360, 0, no, 98, no},
    {"all three angles", 100, 0, 100, 128, 128, 128, 2316905, 8870237, 1357334, 130, 72, -1004},
};

TEST(TransformVertices, ExamplesAtDistance1024) {
  for (const TransformCase& c : transform_cases) {
    SCOPED_TRACE(c.name);
    reset_view3d();
    add_model_vertex(c.x, c.y, c.z);
    angle_x = c.ax;
    angle_y = c.ay;
    angle_z = c.az;
    transform_vertices();
    const Vertex& v = vertices[0];
    if (c.tx) {
      EXPECT_EQ(v.tx, *c.tx);
    }
    if (c.ty) {
      EXPECT_EQ(v.ty, *c.ty);
    }
    if (c.tz) {
      EXPECT_EQ(v.tz, *c.tz);
    }
    if (c.sx) {
      EXPECT_EQ(v.sx, *c.sx);
    }
    if (c.sy) {
      EXPECT_EQ(v.sy, *c.sy);
    }
    if (c.depth) {
      EXPECT_EQ(v.depth, *c.depth);
    }
  }
}

TEST(TransformVertices, EveryVertexInUseAndNoOther) {
  reset_view3d();
  add_model_vertex(10, 0, 20);
  add_model_vertex(-10, 0, 0);
  const int beyond = add_model_vertex(100, 0, 100);
  // Cutting the count back to the third vertex's index leaves its data in the table but out of
  // use, so the marker in its sx must survive.
  vertex_count = beyond;
  vertices[beyond].sx = 12345;
  transform_vertices();
  EXPECT_EQ(vertices[0].sx, 137);
  EXPECT_EQ(vertices[1].sx, 142);
  EXPECT_EQ(vertices[beyond].sx, 12345);
}

TEST(TransformVertices, EyePlaneAndBeyondNeverFault) {
  // At, next to and behind the eye the quotients leave the 32-bit range or
  // divide by zero; the offsets still fit in 16 bits around the centre.
  reset_view3d();
  add_model_vertex(5, 1024, -5);   // d = 0
  add_model_vertex(0, 1024, 0);    // d = 0, 0 / 0
  add_model_vertex(100, 1023, 3);  // just in front
  add_model_vertex(10, 2000, 10);  // behind: mirrored
  vertices[2].y += 65535;          // a sixteenth-millionth in front
  transform_vertices();
  for (int i = 0; i < vertex_count; ++i) {
    EXPECT_GE(vertices[i].sx, 140 - 32768) << i;
    EXPECT_LE(vertices[i].sx, 140 + 32767) << i;
    EXPECT_GE(vertices[i].sy, 100 - 32768) << i;
    EXPECT_LE(vertices[i].sy, 100 + 32767) << i;
  }
  EXPECT_EQ(vertices[0].depth, 0);
  EXPECT_EQ(vertices[1].sx, 140);
  EXPECT_EQ(vertices[1].sy, 100);
  // The remaining distance is 1/65536 of a unit, which floors to -1 and not to 0.
  EXPECT_EQ(vertices[2].depth, -1);
  EXPECT_EQ(vertices[3].depth, 976);
  EXPECT_GT(vertices[3].sx, 140);  // model x now lands right of the centre
}

enum class Axis { x, y, z };

int32_t& angle_of(Axis axis) {
  switch (axis) {
    case Axis::x: return angle_x;
    case Axis::y: return angle_y;
    case Axis::z: break;
  }
  return angle_z;
}

void step(Axis axis, bool increase) {
  switch (axis) {
    case Axis::x: increase ? increase_angle_x() : decrease_angle_x(); break;
    case Axis::y: increase ? increase_angle_y() : decrease_angle_y(); break;
    case Axis::z: increase ? increase_angle_z() : decrease_angle_z(); break;
  }
}

TEST(AngleSteps, WrapBySnappingNotModulo) {
  struct StepCase {
    int32_t speed;
    bool increase;
    int32_t from;
    int32_t to;
  };
  // A full turn is 1024 steps. Going up, a sum of 1024 or more becomes 0: 1022 + 4 gives 0, where
  // modulo would give 2. Going down, a result of 0 or less becomes 1023, so 4 - 4 lands on 1023
  // although 0 is a valid angle.
  constexpr StepCase cases[] = {
      {4, true, 1019, 1023}, {4, true, 1020, 0},  {4, true, 1022, 0},  {9, true, 1015, 0},
      {4, false, 5, 1},      {4, false, 4, 1023}, {4, false, 1, 1023}, {1, false, 1023, 1022},
  };
  for (const Axis axis : {Axis::x, Axis::y, Axis::z}) {
    for (const StepCase& c : cases) {
      reset_view3d();
      rotation_speed = c.speed;
      angle_of(axis) = c.from;
      step(axis, c.increase);
      EXPECT_EQ(angle_of(axis), c.to) << "axis " << static_cast<int>(axis) << " from " << c.from;
      // The reset left the other two angles at 0, so the sum equals the expected angle only if
      // they did not move.
      EXPECT_EQ(angle_x + angle_y + angle_z, c.to) << "another axis moved";
    }
  }
}

}  // namespace
