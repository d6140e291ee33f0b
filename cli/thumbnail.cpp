// The thumbnail: the view distance chosen from the object's radius, and the
// view window's square middle scaled to the asked size.
#include "thumbnail.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tools/view_controls.h"
#include "view3d/fixed.h"
#include "view3d/object_model.h"
#include "view_window.h"

namespace {

// The CRT showed the 176 rows of the window as tall as 211 columns are
// wide: that many columns round the middle make a square.
constexpr int square_columns = (12 * window_height + 5) / 10;
constexpr int square_left = window_width / 2 - square_columns / 2;

}  // namespace

void frame_object_for_thumbnail() {
  angle_x = thumbnail_angles[0];
  angle_y = thumbnail_angles[1];
  angle_z = thumbnail_angles[2];
  compute_object_radius();
  const double radius = units_from_fixed(object_radius);
  if (radius <= 0) {
    view_distance = initial_view_distance;
    return;
  }
  // A point of the sphere of that radius lies at least distance - radius
  // from the eye and at most radius off the middle: it projects within
  // radius x scale / (distance - radius) pixels, which must stay inside
  // nine tenths of the half square (88 rows at 204.8, 105 columns at 256).
  const double rows = radius * 204.8 / (0.9 * window_height / 2);
  const double columns = radius * 256.0 / (0.9 * square_columns / 2);
  // Within the distances the editor's zoom can set.
  const double distance = std::clamp(radius + std::max(rows, columns), 100.0, 24000.0);
  view_distance = static_cast<int32_t>(-distance * 65536.0);
}

std::vector<uint8_t> thumbnail_png(int size) {
  return view_window_png(square_left, square_columns, size, size);
}
