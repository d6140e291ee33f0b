// Rotation of every vertex into view coordinates, perspective projection,
// and the angle steps of the rotation buttons.
#pragma once

#include <cstdint>

// Where the view axis meets the screen, and how many pixels one unit of
// coordinate-to-distance ratio spans. Rows are four fifths as many as
// columns so that the 1.2-tall pixels of the screen keep shapes round.
constexpr int32_t projection_center_x = 140;      // screen column
constexpr int32_t projection_center_y = 100;      // screen row
constexpr int32_t projection_scale_x = 16777216;  // 256.0 in 16.16
constexpr int32_t projection_scale_y = 13421772;  // 204.8 in 16.16, truncated

// Recomputes tx, ty, tz, sx, sy and depth of every vertex in use from its
// model coordinates, the three angles and view_distance.
void transform_vertices();

// One rotation-button step of rotation_speed. Increasing past 1023 lands on
// 0 and decreasing to 0 or below lands on 1023, whatever the overshoot.
void increase_angle_x();
void increase_angle_y();
void increase_angle_z();
void decrease_angle_x();
void decrease_angle_y();
void decrease_angle_z();
