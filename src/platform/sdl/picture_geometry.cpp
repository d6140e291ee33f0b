// The picture's rectangle in the window and the sizes it is scaled through.
#include "platform/sdl/picture_geometry.h"

#include <algorithm>

#include "platform/platform.h"

PictureRect picture_rect(int output_w, int output_h) {
  output_w = std::max(output_w, 1);
  output_h = std::max(output_h, 1);
  // Width from the height, rounded to the nearest pixel, unless that is too
  // wide; then the height from the width.
  int w = static_cast<int>((static_cast<int64_t>(output_h) * 8 + 3) / 6);
  int h = output_h;
  if (w > output_w) {
    w = output_w;
    h = static_cast<int>((static_cast<int64_t>(output_w) * 6 + 4) / 8);
  }
  w = std::max(w, 1);
  h = std::max(h, 1);
  return PictureRect{(output_w - w) / 2, (output_h - h) / 2, w, h};
}

// The smallest multiple of unit that reaches length, capped by limit.
static int multiple_reaching(int length, int unit, int limit) {
  int k = std::max((length + unit - 1) / unit, 1);
  if (limit > 0) k = std::max(std::min(k, limit / unit), 1);
  return k * unit;
}

PictureSize sharp_size(PictureRect picture, int max_w, int max_h) {
  return PictureSize{multiple_reaching(picture.w, screen_width, max_w),
                     multiple_reaching(picture.h, screen_height, max_h)};
}

int window_multiple(int usable_w, int usable_h) {
  return std::max(std::min(usable_w / 320, usable_h / 240), 2);
}

// Where a length of size plus its frame of before + after lies in an area
// of area_len starting at area_start: centred, or at the start when it does
// not fit.
static int centred_start(int area_start, int area_len, int before, int after, int size) {
  const int room = area_len - before - after - size;
  return area_start + before + std::max(room / 2, 0);
}

DesktopRect window_place(DesktopRect usable, FrameBorders frame) {
  const int k =
      window_multiple(usable.w - frame.left - frame.right, usable.h - frame.top - frame.bottom);
  const int w = 320 * k;
  const int h = 240 * k;
  return DesktopRect{centred_start(usable.x, usable.w, frame.left, frame.right, w),
                     centred_start(usable.y, usable.h, frame.top, frame.bottom, h), w, h};
}
