// The turntable: one frame refresh per frame, the turning angle advanced
// by an even share of the 1024 steps of a turn, each view window a frame.
#include "turntable.h"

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
  uint8_t palette[dac_size * 3];
  load_palette(palette);
  GifWriter gif;
  if (!gif.open(window_width, window_height, palette)) return {};
  int32_t* angle = turntable.axis == 0 ? &angle_x : turntable.axis == 1 ? &angle_y : &angle_z;
  const int32_t start = *angle;
  std::vector<uint8_t> frame(window_width * window_height);
  for (int f = 0; f < turntable.frames; ++f) {
    *angle = (start + f * angle_steps / turntable.frames) % angle_steps;
    refresh_view();
    copy_view_window_indices(frame.data());
    if (!gif.add_frame(frame.data(), frame_delay_cs(f, turntable.fps))) return {};
  }
  *angle = start;
  return gif.close();
}
