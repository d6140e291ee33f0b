// The turntable: one frame refresh per frame, the turning angle advanced
// by an even share of the 1024 steps of a turn, each view window a frame.
#include "turntable.h"

#include <array>
#include <vector>

#include "gif_image.h"
#include "view3d/object_model.h"
#include "view3d/render.h"
#include "view3d/trig.h"
#include "view_window.h"

int frame_delay_cs(int frame, int fps) {
  const auto shown_by = [fps](int f) { return (200 * f + fps) / (2 * fps); };  // rounded
  return shown_by(frame + 1) - shown_by(frame);
}

std::vector<uint8_t> turntable_gif(const Turntable& turntable) {
  const DacColours colours = load_palette();
  int32_t* angle = turntable.axis == 0 ? &angle_x : turntable.axis == 1 ? &angle_y : &angle_z;
  const int32_t start = *angle;
  std::vector<uint8_t> frame(window_width * window_height);
  const auto draw_frame = [&](int f) {
    *angle = (start + f * angle_steps / turntable.frames) % angle_steps;
    refresh_view();
    copy_view_window_indices(frame.data());
  };
  // A first turn finds the colours the frames show, so that the file's
  // colour table holds only those; the second writes the frames.
  std::array<bool, dac_size> shown{};
  for (int f = 0; f < turntable.frames; ++f) {
    draw_frame(f);
    for (const uint8_t index : frame) shown[index] = true;
  }
  GifWriter gif;
  bool written = gif.open(window_width, window_height, colours, shown);
  for (int f = 0; written && f < turntable.frames; ++f) {
    draw_frame(f);
    written = gif.add_frame(frame.data(), frame_delay_cs(f, turntable.fps));
  }
  *angle = start;
  return written ? gif.close() : std::vector<uint8_t>{};
}
