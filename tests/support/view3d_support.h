// 3D-core helpers for tests: an empty object on a fresh machine, objects
// built from model units or straight from screen positions, and probes of
// what a refresh left in the view window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Powers the virtual machine, the drawing layer and the object and view on
// afresh (the object empty, the view at its start values, screen on display
// memory, the canvas zero) and builds the trig and row tables.
void reset_view3d();

// Appends a vertex at model coordinates given in whole units; returns its
// index.
int add_model_vertex(int32_t x, int32_t y, int32_t z);

// Appends a vertex whose projection is already known (screen column, row
// and depth), for drawing tests that bypass the transform; returns its
// index.
int add_screen_vertex(int32_t sx, int32_t sy, int32_t depth = -1000);

// Appends a triangle; returns its index.
int add_triangle(int32_t a, int32_t b, int32_t c, int32_t color);

// The columns of one image row that hold color: first and last, and how
// many. first = last = -1 and count 0 when none.
struct RowRun {
  int32_t first;
  int32_t last;
  int32_t count;
};
RowRun row_run(const uint8_t* image, int32_t y, uint8_t color);

// How many pixels of the view window of image hold color.
int count_in_window(const uint8_t* image, uint8_t color);

// Whether every pixel outside the view window of image equals color.
bool outside_window_is(const uint8_t* image, uint8_t color);

// The 280 x 176 view window of image, row-major.
std::vector<uint8_t> view_window_bytes(const uint8_t* image);

// The encoded object in memory.
std::vector<uint8_t> encoded_object();

// Writes bytes to path; false on failure.
bool write_file_bytes(const std::string& path, const std::vector<uint8_t>& bytes);
