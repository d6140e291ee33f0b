// Rotation of every vertex into view coordinates, perspective projection,
// and the angle steps of the rotation buttons.
#pragma once

void transform_vertices();

void increase_angle_x();
void increase_angle_y();
void increase_angle_z();
void decrease_angle_x();
void decrease_angle_y();
void decrease_angle_z();
