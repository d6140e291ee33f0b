// kobtool render --turntable: the object turning once round one axis, as an
// animated GIF of the view window.
#pragma once

#include <cstdint>
#include <vector>

struct Turntable {
  int frames = 0;  // frames to one whole turn
  int axis = 1;    // 0 x, 1 y, 2 z: which angle turns
  int fps = 35;    // frames a second: the editor's pace at 8 steps a frame
};

// The GIF file's bytes (none when it could not be encoded). The object and
// the view state are set up; the turning angle starts from its current
// value.
std::vector<uint8_t> turntable_gif(const Turntable& turntable);

// The delay of frame `frame` in hundredths of a second, so that the frames
// keep `fps` on average although a GIF counts whole hundredths.
int frame_delay_cs(int frame, int fps);
