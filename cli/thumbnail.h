// kobtool render --thumbnail: a square picture of the object for file
// managers, at a three-quarter view from a little above, filling the size.
#pragma once

#include <cstdint>
#include <vector>

// The angles of that view: turned an eighth and a bit about the object's
// upright axis, then tilted about 22 degrees toward the viewer (the
// rotations combine in the editor's order x, y, z).
constexpr int thumbnail_angles[3] = {949, 933, 42};

// Sets the angles above and a view distance at which the whole object,
// turned any way, fits inside the square middle of the view window.
void frame_object_for_thumbnail();

// The square middle of the view window (as tall as the window, as wide as
// the CRT made that look) as the bytes of a size x size PNG file; none when
// it could not be encoded.
std::vector<uint8_t> thumbnail_png(int size);
