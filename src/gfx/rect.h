// The one rectangle of screen coordinates: the view window, tool buttons,
// menu boxes and every area of a dialog that answers a click.
#pragma once

#include <cstdint>

// A point of the screen: column x, row y.
struct Point {
  int32_t x, y;
};

// Inclusive bounds, as every area of the editor screen is given.
struct Rect {
  int32_t left, top, right, bottom;

  constexpr bool contains(int32_t x, int32_t y) const {
    return x >= left && x <= right && y >= top && y <= bottom;
  }
  constexpr int32_t width() const { return right - left + 1; }
  constexpr int32_t height() const { return bottom - top + 1; }
  // The same rectangle moved dx columns right and dy rows down.
  constexpr Rect moved_by(int32_t dx, int32_t dy) const {
    return {left + dx, top + dy, right + dx, bottom + dy};
  }
  constexpr bool operator==(const Rect&) const = default;
};
