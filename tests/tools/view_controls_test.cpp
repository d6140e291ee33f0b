// The view buttons: rotation steps and their wraps, the object radius, the
// zoom drag's limits and its restored pointer, and reset zoom.
#include "tools/view_controls.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/headless/headless.h"
#include "support/app_support.h"
#include "support/tools_support.h"
#include "support/view3d_support.h"
#include "ui/pointer.h"
#include "view3d/object_model.h"

using namespace tools_test;

namespace {

// A vertex in model units.
struct RawVertex3 {
  int32_t x, y, z;
};

struct RotationCase {
  const char* name;
  void (*command)();
  ToolButton button;
  int32_t speed;
  int32_t from[3];
  int32_t to[3];
};

// One pass each (the right button is held from the start); the steps snap
// to 0 past 1023 and to 1023 at 0 or below.
const RotationCase rotation_cases[] = {
    {"all plus", rotate_all_plus, ToolButton::rotate_all_plus, 4, {1020, 0, 0}, {0, 4, 4}},
    {"x plus", rotate_x_plus, ToolButton::rotate_x_plus, 4, {10, 20, 30}, {14, 20, 30}},
    {"x minus", rotate_x_minus, ToolButton::rotate_x_minus, 4, {4, 0, 0}, {1023, 0, 0}},
    {"y minus", rotate_y_minus, ToolButton::rotate_y_minus, 4, {0, 2, 0}, {0, 1023, 0}},
    {"y plus", rotate_y_plus, ToolButton::rotate_y_plus, 9, {0, 1015, 0}, {0, 0, 0}},
    {"z minus", rotate_z_minus, ToolButton::rotate_z_minus, 4, {0, 0, 5}, {0, 0, 1}},
    {"z plus", rotate_z_plus, ToolButton::rotate_z_plus, 4, {7, 7, 1022}, {7, 7, 0}},
};

TEST(RotationButtons, OneStepPerPassOnTheirOwnAxisAndNoReleaseWait) {
  for (const RotationCase& c : rotation_cases) {
    reset_tools();
    rotation_speed = c.speed;
    angle_x = c.from[0];
    angle_y = c.from[1];
    angle_z = c.from[2];
    input_buttons(right_button);  // held throughout: the command must not wait for its release
    const HeadlessRun run = headless_run(c.command);
    EXPECT_TRUE(run.returned) << c.name;
    EXPECT_EQ(angle_x, c.to[0]) << c.name;
    EXPECT_EQ(angle_y, c.to[1]) << c.name;
    EXPECT_EQ(angle_z, c.to[2]) << c.name;
    EXPECT_TRUE(button_released(display_memory, c.button)) << c.name;
  }
}

TEST(RotationButtons, KeepTurningUntilTheRightButtonWhateverTheLeftDoes) {
  reset_tools();
  add_model_vertex(50, 0, 0);  // something that moves on the screen every pass
  input_buttons(left_button);
  input_wait_frames(2);
  input_buttons(0);
  input_wait_frames(3);
  const std::string during = picture_at(input_cursor_ns);
  input_wait_frames(5);
  input_buttons(right_button);
  const HeadlessRun run = headless_run(rotate_y_plus);
  ASSERT_TRUE(run.returned);
  EXPECT_GT(angle_y, 4 * 2);
  EXPECT_EQ(angle_y % 4, 0);
  EXPECT_EQ(angle_x, 0);
  EXPECT_EQ(angle_z, 0);
  // The pointer is never drawn and the button shows pressed while it runs.
  const std::vector<uint8_t> picture = read_picture(during);
  ASSERT_FALSE(picture.empty());
  EXPECT_TRUE(button_pressed(picture.data(), ToolButton::rotate_y_plus));
  for (uint8_t pixel : picture) ASSERT_NE(pixel, 11);
}

// Whatever the object shows (nothing, a dot that never moves, a dot that
// moves every pass), a rotation button turns once a frame.
TEST(RotationButtons, TurnOncePerFrameWhateverThePictureShows) {
  const std::vector<std::vector<RawVertex3>> objects = {{}, {{0, 0, 0}}, {{50, 0, 0}}};
  for (const std::vector<RawVertex3>& object : objects) {
    reset_tools();
    for (const RawVertex3& v : object) add_model_vertex(v.x, v.y, v.z);
    rotation_speed = 1;
    const int64_t start_ns = input_cursor_ns;
    input_wait_frames(70);
    input_buttons(right_button);
    const HeadlessRun run = headless_run(rotate_y_plus);
    ASSERT_TRUE(run.returned);
    const int64_t frames = (headless_now_ns() - start_ns) * 70 / 1'000'000'000;
    EXPECT_NEAR(angle_y, static_cast<double>(frames), 2) << object.size() << " vertices";
    EXPECT_NEAR(angle_y, 70, 3) << object.size() << " vertices";
  }
}

struct RawVertex {
  int32_t x, y, z;  // 16.16
};

// Appends vertices at 16.16 coordinates as given: fractions of a unit and
// the far ends of the int32 range, which whole units cannot say.
void add_raw_vertices(const std::vector<RawVertex>& raws) {
  for (const RawVertex& raw : raws) {
    const int v = add_model_vertex(0, 0, 0);
    vertices[v].x = raw.x;
    vertices[v].y = raw.y;
    vertices[v].z = raw.z;
  }
}

struct RadiusCase {
  std::vector<RawVertex> vertices;
  int32_t radius;
};

constexpr int32_t int32_low = std::numeric_limits<int32_t>::min();

TEST(ObjectRadius, LargestDistanceFromTheOriginTruncated) {
  const RadiusCase cases[] = {
      {{}, 0},
      {{{300 * 65536, 400 * 65536, 0}}, 32768000},
      {{{65536, 65536, 0}}, 92681},  // 1.41421356 units
      {{{0, 0, -10 * 65536}, {3 * 65536, -4 * 65536, 0}, {0, 7 * 65536, 0}}, 10 * 65536},
      // Farther than the int32 range can say: pinned to its top.
      {{{int32_low, int32_low, int32_low}}, std::numeric_limits<int32_t>::max()},
  };
  for (const RadiusCase& c : cases) {
    reset_tools();
    add_raw_vertices(c.vertices);
    compute_object_radius();
    EXPECT_EQ(object_radius, c.radius) << c.vertices.size() << " vertices";
  }
}

struct ZoomCase {
  const char* name;
  std::vector<RawVertex> vertices;
  int32_t start;
  int16_t dy;
  int32_t distance;
};

constexpr int32_t unit = 65536;

TEST(DragZoom, MovesTheDistanceWithinTheNearAndFarLimits) {
  const ZoomCase cases[] = {
      {"within the limits", {{0, 0, 0}}, -1024 * unit, 10, -1014 * unit},
      {"near limit of radius 500", {{300 * unit, 400 * unit, 0}}, -1024 * unit, 2000, -600 * unit},
      {"near limit with no vertices", {}, -1024 * unit, 30000, -100 * unit},
      {"far limit", {{0, 0, 0}}, -1024 * unit, -30000, -24000 * unit},
      {"radius past 23900 pins the far limit",
       {{30000 * unit, 0, 0}},
       -1024 * unit,
       0,
       -24000 * unit},
      {"radius at the top of the int32 range",
       {{int32_low, int32_low, int32_low}},
       -1024 * unit,
       500,
       -24000 * unit},
  };
  for (const ZoomCase& c : cases) {
    reset_tools();
    add_raw_vertices(c.vertices);
    view_distance = c.start;
    pointer_x = last_pointer_x = 50;
    pointer_y = last_pointer_y = 60;
    // One pass: the motion and the right button arrive together.
    input_move(123, c.dy);
    input_buttons(right_button);
    input_wait_frames(4);
    input_buttons(0);
    const HeadlessRun run = headless_run(drag_zoom);
    ASSERT_TRUE(run.returned) << c.name;
    EXPECT_EQ(view_distance, c.distance) << c.name;
    // The pass that saw the button still refreshed: the first vertex's
    // depth is already worked out at the new distance.
    if (!c.vertices.empty() && c.vertices[0].z == 0 && c.vertices[0].y == 0 &&
        c.vertices[0].x == 0) {
      EXPECT_EQ(vertices[0].depth, c.distance >> 16) << c.name;
    }
    EXPECT_EQ(mouse_buttons & right_button, 0u) << c.name << ": returned before the release";
    EXPECT_EQ(pointer_x, 50) << c.name;
    EXPECT_EQ(pointer_y, 60) << c.name;
    EXPECT_TRUE(button_released(display_memory, ToolButton::drag_zoom)) << c.name;
  }
}

TEST(DragZoom, AddsEveryPassAndPutsThePointerBack) {
  reset_tools();
  add_model_vertex(0, 0, 0);
  pointer_x = last_pointer_x = 200;
  pointer_y = last_pointer_y = 20;
  input_move(40, 6);
  input_wait_frames(3);
  input_move(-40, 4);
  input_wait_frames(3);
  const std::string during = picture_at(input_cursor_ns);
  input_wait_frames(1);
  input_buttons(right_button);
  input_wait_frames(3);
  input_buttons(0);
  headless_run(drag_zoom);
  EXPECT_EQ(view_distance, -1014 * unit);
  EXPECT_EQ(object_radius, 0);
  EXPECT_EQ(pointer_x, 200);
  EXPECT_EQ(pointer_y, 20);
  const std::vector<uint8_t> picture = read_picture(during);
  ASSERT_FALSE(picture.empty());
  EXPECT_TRUE(button_pressed(picture.data(), ToolButton::drag_zoom));
}

TEST(ResetZoom, PutsTheDistanceBackAndShowsIt) {
  reset_tools();
  add_model_vertex(0, 0, 0);
  view_distance = -3000 * unit;
  const HeadlessRun run = headless_run(reset_zoom);
  ASSERT_TRUE(run.returned);
  EXPECT_EQ(view_distance, initial_view_distance);
  EXPECT_EQ(vertices[0].depth, -1024);
  EXPECT_EQ(display_memory[100 * 320 + 140], 7);
  EXPECT_TRUE(button_released(display_memory, ToolButton::reset_zoom));
}

}  // namespace
