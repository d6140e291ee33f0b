// Picking triangles by what the screen shows, the colour picker, and the
// add, delete, recolour and colour read-out polygon tools.
#pragma once

#include <cstdint>

int point_in_triangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                      int32_t px, int32_t py);
int polygon_at_pointer(int32_t pixel);
int pick_polygon();
int color_picker();
void delete_polygon(int p);

void add_polygons();
void delete_polygons();
void recolor_polygons();
void color_readout();

// Colour of the outline drawn round the polygon under the pointer.
constexpr int outline_color = 13;

// Draws polygon p's three edges in outline_color into screen, clipped to
// the view window, from its corners' projected positions.
void outline_polygon(int p);
