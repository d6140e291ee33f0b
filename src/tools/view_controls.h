// The tool panel's view buttons: seven rotations, reset zoom, drag zoom.
#pragma once

void rotate_all_plus();
void rotate_x_plus();
void rotate_x_minus();
void rotate_y_minus();
void rotate_y_plus();
void rotate_z_minus();
void rotate_z_plus();

void compute_object_radius();
void reset_zoom();
void drag_zoom();
