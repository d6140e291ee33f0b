// Helpers for the tools suites: the editor reset with its font captured,
// text read back from the screen, button bevels, vertices placed at known
// screen positions, polygons compared whole, and pictures of the screen
// taken in the middle of a command.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "ui/screen_layout.h"

namespace tools_test {

// reset_editor(), graphics mode, the font captured, display memory and
// canvas cleared to colour 0.
void reset_tools();

// The characters drawn at x, y as opaque cells of fg on bg, one per 8
// columns, for cells cells, comparing the top rows of each cell; a cell
// that is no glyph reads as '?'. Trailing blanks are dropped.
std::string text_at(const uint8_t* image, int32_t x, int32_t y, int cells, int fg = 0, int bg = 7,
                    int rows = 8);

// The status line of display memory as text (column 2, row 190), over the
// whole cells of the stretch that a tool fills, columns 2..fill_right and
// rows 190..fill_bottom.
std::string status_text(int32_t fill_right, int32_t fill_bottom);

// Whether columns left..right of rows top..bottom of image all hold color.
bool area_is(const uint8_t* image, int32_t left, int32_t top, int32_t right, int32_t bottom,
             int color);

// Whether the tool button shows its released or its pressed bevel in image
// (all four corner pixels).
bool button_released(const uint8_t* image, ToolButton button);
bool button_pressed(const uint8_t* image, ToolButton button);

// Adds a vertex at model units and runs the transform, so that its screen
// position is known; returns its index.
int add_projected_vertex(int32_t x, int32_t y, int32_t z);

// Four vertices at the front view: 0, 1 and 2 at screen positions
// (130, 110), (150, 110) and (140, 90), counter-clockwise on the screen in
// that order, and 3 at the origin (140, 100), inside their triangle.
void add_front_corners();

// A polygon's corners (vertex indices) and colour, to compare whole.
struct Corners {
  int32_t a, b, c, color;
  bool operator==(const Corners&) const = default;
};

// Polygon p of the tables.
Corners corners_of(int p);

// "(a, b, c) colour n", in a failure's message.
std::ostream& operator<<(std::ostream& out, const Corners& corners);

// The pointer goes to x, y, and the right button is pressed there for 6
// frames and released for 6.
void input_right_click(int x, int y);

// A ".raw" picture of display memory taken when the virtual clock reaches
// at_ns during the next run, in a folder that lives until the process
// ends; read_picture gives its 64000 pixels (empty if it was never taken).
std::string picture_at(int64_t at_ns);
std::vector<uint8_t> read_picture(const std::string& path);

// Every tone the machine sounded, as hz and length in milliseconds.
struct ToneSpan {
  int hz;
  int64_t length_ms;
  bool operator==(const ToneSpan&) const = default;
};
std::vector<ToneSpan> tone_spans();

}  // namespace tools_test
