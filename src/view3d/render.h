// The frame refresh: the object drawn into the view window of the canvas in
// the current render mode, then copied to the screen.
#pragma once

#include <cstdint>

#include "gfx/canvas.h"
#include "view3d/object_model.h"

// Rows the fill may write, fixed whatever the view window variables say.
constexpr int32_t fill_top = view_window.top;
constexpr int32_t fill_bottom = view_window.bottom;
// Columns the edge walk clamps to; the fill stops one short of the right
// one, so a triangle never reaches column 279.
constexpr int32_t fill_left = view_window.left;
constexpr int32_t fill_right = view_window.right;

// Colour of the wireframe edges.
constexpr int wire_color = 13;

// Transforms every vertex, clears the canvas view window, draws the object
// in the current render mode and copies the window to the screen.
void refresh_view();

// Draws the object into the canvas view window according to render_mode.
void render_object();

// One canvas pixel in the vertex's state colour per vertex in front of the
// eye whose position lies in the view window.
void draw_vertex_dots();

// Every triangle's three edges, clipped, in wire_color, into the canvas.
// Leaves the visibility data as they were.
void draw_wireframe();

// Back faces removed, the rest filled farthest first.
void draw_polygons();

// Sets visible of every triangle and lists the ones whose corners run
// counter-clockwise on the screen in visible_polygons, in table order.
void cull_back_faces();

// Culls, gives every listed triangle its depth key and sorts the list
// farthest first; equal keys stay in table order.
void sort_visible_polygons();

// -1, 0 or 1 as the key of polygons[p] is below, equal to or above that of
// polygons[q].
int compare_polygon_depth(int32_t p, int32_t q);

// Fills the triangle in the low byte of its colour into the canvas, rows
// fill_top..fill_bottom, columns up to fill_right - 1: every row from the
// topmost corner's, included, to the bottommost's, excluded, from the
// leftmost edge crossing, included, to the rightmost, excluded. An edge
// crosses a row at the floor of a 16.16 walk from its upper endpoint, with
// no half-pixel offset and a step truncated toward zero, clamped to
// fill_left..fill_right. This is what span tables widened by the three
// edges would hold; the fill walks the two edges that cross each row
// directly and keeps no tables.
void fill_triangle(const Polygon& polygon);
