// Picking vertices by screen distance, and the add, move and read-out
// vertex tools.
#pragma once

#include <cstdint>

// Where add_vertices opens its next vertex after Enter or space; kept
// between runs. 16.16 model coordinates.
extern int32_t new_vertex_position[3];

// new_vertex_position at the origin, as the editor starts.
void tools_power_on();

int nearest_vertex();
// The vertex nearest_vertex would return with the pointer at x, y.
int nearest_vertex_to(int32_t x, int32_t y);
int pick_vertex();

// Colour a picking loop draws over the vertex nearest the pointer.
constexpr int highlight_color = 10;

void add_vertices();
void move_vertex();
void vertex_readout();

// Writes color into screen at vertex v's projected position, when that
// position lies on the screen; a vertex projected off the screen can still
// be picked but leaves no pixel.
void put_vertex_pixel(int v, int color);

// One pass of a picking loop's highlight: the previously highlighted vertex
// (or -1) gets its dot colour back, the vertex nearest the pointer is drawn
// in the highlight colour; returns that vertex, or -1.
int move_vertex_highlight(int highlighted);

// Vertex v's coordinates as the user reads them, in whole units: X grows
// to the right, Y upward and Z toward the viewer at the front view.
int32_t shown_x(int v);  // (-x) >> 16
int32_t shown_y(int v);  // z >> 16
int32_t shown_z(int v);  // y >> 16
