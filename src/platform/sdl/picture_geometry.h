// Where the 320 x 200 picture goes in the window. The PC showed it on a 4:3
// tube, so each pixel is 1.2 times as tall as it is wide: the picture fills
// the largest 4:3 rectangle that fits the window, centred, with black bars
// around it. It gets there in two steps, so that it stays sharp at any size:
// first enlarged by whole multiples (every pixel becomes an exact block),
// then smoothed down by the small remaining fraction.
#pragma once

struct PictureRect {
  int x;  // left edge in the window's output pixels
  int y;  // top edge
  int w;  // width, 4/3 of the height (rounded)
  int h;
};

struct PictureSize {
  int w;
  int h;
};

// The 4:3 rectangle in an output of output_w x output_h pixels (the
// renderer's size, which on a high-density screen is larger than the
// window's size in points). At least 1 x 1.
PictureRect picture_rect(int output_w, int output_h);

// The size of the sharp intermediate picture: the smallest whole multiple
// of 320 columns and of 200 rows that is at least as large as the picture
// rectangle, so the last step only ever shrinks by less than one block.
// Never larger than max_w x max_h (the renderer's texture limit; 0 means
// no limit): then the largest multiple that fits.
PictureSize sharp_size(PictureRect picture, int max_w, int max_h);

// A rectangle of the desktop, in points.
struct DesktopRect {
  int x;
  int y;
  int w;
  int h;
};

// The window manager's frame around the window's own area, in points.
struct FrameBorders {
  int top;
  int left;
  int bottom;
  int right;
};

// The window's own area at its opening size (320k x 240k, the largest
// multiple whose frame fits the usable area, at least 640 x 480), placed so
// that window and frame lie centred in the usable area; when even the
// smallest size does not fit, the frame's top left corner at the area's.
DesktopRect window_place(DesktopRect usable, FrameBorders frame);

// The multiple k of the window's opening size 320k x 240k: the largest that
// fits a usable desktop area of usable_w x usable_h points, at least 2
// (640 x 480).
int window_multiple(int usable_w, int usable_h);
