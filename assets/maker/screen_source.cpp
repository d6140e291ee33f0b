// The drawing steps of the editor screen, one a line, run in order into
// the artwork. Bevels use the editor's own edge colours and line stepping,
// so a button drawn here is pixel for pixel the one the editor redraws
// when a tool lets go of it.
#include <algorithm>
#include <utility>

#include "asset_maker.h"

uint8_t artwork[image_size];

constexpr int light_edge = 15;
constexpr int dark_edge = 8;

static void put_pixel(int x, int y, int colour) {
  if (x >= 0 && x < image_width && y >= 0 && y < image_height) {
    artwork[y * image_width + x] = static_cast<uint8_t>(colour);
  }
}

// Stepped along the longer axis (along y on a tie) with a 16.16 minor
// coordinate that starts with no half-pixel offset and is floored.
static void draw_line(int x1, int y1, int x2, int y2, int colour) {
  int dx = x2 - x1;
  int dy = y2 - y1;
  bool x_major = (dx < 0 ? -dx : dx) > (dy < 0 ? -dy : dy);
  if (x_major ? x1 > x2 : y2 < y1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  int near_major = x_major ? x1 : y1;
  int run = x_major ? x2 - x1 : y2 - y1;
  int minor_from = x_major ? y1 : x1;
  int minor_to = x_major ? y2 : x2;
  int step = run == 0 ? 0 : (minor_to - minor_from) * 65536 / run;
  int minor = minor_from * 65536;
  for (int m = near_major; m <= near_major + run; ++m) {
    if (x_major) {
      put_pixel(m, minor >> 16, colour);
    } else {
      put_pixel(minor >> 16, m, colour);
    }
    minor += step;
  }
}

static void fill_rect(int left, int top, int right, int bottom, int colour) {
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) put_pixel(x, y, colour);
  }
}

// Even-odd fill of one or more closed outlines (a letter with its holes):
// a pixel is filled when its centre lies inside an odd number of them.
struct Point {
  int x;
  int y;
};
static void fill_shape(const std::vector<std::vector<Point>>& outlines, int colour) {
  for (int y = 0; y < image_height; ++y) {
    double centre_y = y + 0.5;
    std::vector<double> crossings;
    for (const std::vector<Point>& outline : outlines) {
      for (size_t i = 0; i < outline.size(); ++i) {
        Point a = outline[i];
        Point b = outline[(i + 1) % outline.size()];
        if ((a.y <= centre_y) == (b.y <= centre_y)) continue;
        crossings.push_back(a.x + (centre_y - a.y) * (b.x - a.x) / (b.y - a.y));
      }
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
      for (int x = 0; x < image_width; ++x) {
        if (x + 0.5 >= crossings[i] && x + 0.5 < crossings[i + 1]) put_pixel(x, y, colour);
      }
    }
  }
}

static void draw_frame(int left, int top, int right, int bottom, bool raised) {
  if (raised) {
    draw_line(left, top, right - 1, top, light_edge);
    draw_line(left, top, left, bottom, light_edge);
    draw_line(left + 1, bottom, right, bottom, dark_edge);
    draw_line(right, top, right, bottom, dark_edge);
  } else {
    draw_line(left, top, right, top, dark_edge);
    draw_line(left, top, left, bottom, dark_edge);
    draw_line(left + 1, bottom, right, bottom, light_edge);
    draw_line(right, top + 1, right, bottom, light_edge);
  }
}

static void draw_picture(const Picture& picture, int left, int top, int scale) {
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      int colour = picture.pixels[y * picture.width + x];
      if (colour == transparent) continue;
      fill_rect(left + x * scale, top + y * scale, left + x * scale + scale - 1,
                top + y * scale + scale - 1, colour);
    }
  }
}

static const Picture& find_picture(const SourceLine& line, const std::string& name) {
  auto found = pictures.find(name);
  if (found == pictures.end()) source_error(line, "no picture is called \"" + name + "\"");
  return found->second;
}

static void expect_words(const SourceLine& line, size_t count, const char* usage) {
  if (line.words.size() != count) source_error(line, std::string("expected: ") + usage);
}

static int column(const SourceLine& line, size_t w) {
  return parse_number(line, line.words[w], 0, image_width - 1);
}
static int row(const SourceLine& line, size_t w) {
  return parse_number(line, line.words[w], 0, image_height - 1);
}

// A tool button as the editor shows it at rest: the released bevel over
// its 18 x 16 region and the icon on the face inside it.
static void draw_button(const SourceLine& line, int x, int y, int face, const Picture& icon) {
  if (icon.width != 16 || icon.height != 14) source_error(line, "a button icon is 16 x 14");
  if (x + 17 >= image_width || y + 15 >= image_height)
    source_error(line, "the button leaves the screen");
  fill_rect(x + 1, y + 1, x + 16, y + 14, face);
  draw_picture(icon, x + 1, y + 1, 1);
  draw_line(x, y, x + 16, y, light_edge);
  draw_line(x, y, x, y + 15, light_edge);
  draw_line(x + 1, y + 15, x + 17, y + 15, dark_edge);
  draw_line(x + 17, y, x + 17, y + 15, dark_edge);
}

// fill L T R B COLOUR | line X1 Y1 X2 Y2 COLOUR | path COLOUR X Y X Y ... |
// shape COLOUR X Y X Y ... [/ X Y X Y ...] |
// raised L T R B | sunken L T R B | picture NAME X Y [SCALE] |
// face COLOUR | button X Y ICON
void draw_screen(const std::string& path) {
  int face = 7;
  for (const SourceLine& line : read_source(path)) {
    if (line.words.empty()) continue;
    const std::string& step = line.words[0];
    if (step == "fill") {
      expect_words(line, 6, "fill LEFT TOP RIGHT BOTTOM COLOUR");
      fill_rect(column(line, 1), row(line, 2), column(line, 3), row(line, 4),
                parse_colour(line, line.words[5]));
    } else if (step == "line") {
      expect_words(line, 6, "line X1 Y1 X2 Y2 COLOUR");
      draw_line(column(line, 1), row(line, 2), column(line, 3), row(line, 4),
                parse_colour(line, line.words[5]));
    } else if (step == "path") {
      if (line.words.size() < 4 || line.words.size() % 2 != 0)
        source_error(line, "expected: path COLOUR X Y X Y ...");
      int colour = parse_colour(line, line.words[1]);
      for (size_t w = 2; w + 3 < line.words.size(); w += 2) {
        draw_line(column(line, w), row(line, w + 1), column(line, w + 2), row(line, w + 3), colour);
      }
      if (line.words.size() == 4) put_pixel(column(line, 2), row(line, 3), colour);
    } else if (step == "shape") {
      if (line.words.size() < 2)
        source_error(line, "expected: shape COLOUR X Y X Y ... [/ X Y ...]");
      int colour = parse_colour(line, line.words[1]);
      std::vector<std::vector<Point>> outlines(1);
      for (size_t w = 2; w < line.words.size(); ++w) {
        if (line.words[w] == "/") {
          outlines.emplace_back();
        } else if (w + 1 < line.words.size() && line.words[w + 1] != "/") {
          outlines.back().push_back({column(line, w), row(line, w + 1)});
          ++w;
        } else {
          source_error(line, "a point needs both X and Y");
        }
      }
      for (const std::vector<Point>& outline : outlines) {
        if (outline.size() < 3) source_error(line, "an outline needs at least three points");
      }
      fill_shape(outlines, colour);
    } else if (step == "raised" || step == "sunken") {
      expect_words(line, 5, "raised|sunken LEFT TOP RIGHT BOTTOM");
      draw_frame(column(line, 1), row(line, 2), column(line, 3), row(line, 4), step == "raised");
    } else if (step == "picture") {
      if (line.words.size() != 4 && line.words.size() != 5)
        source_error(line, "expected: picture NAME X Y [SCALE]");
      int scale = line.words.size() == 5 ? parse_number(line, line.words[4], 1, 16) : 1;
      const Picture& picture = find_picture(line, line.words[1]);
      int left = column(line, 2);
      int top = row(line, 3);
      if (left + picture.width * scale > image_width ||
          top + picture.height * scale > image_height) {
        source_error(line, "the picture leaves the screen");
      }
      draw_picture(picture, left, top, scale);
    } else if (step == "face") {
      expect_words(line, 2, "face COLOUR");
      face = parse_colour(line, line.words[1]);
    } else if (step == "button") {
      expect_words(line, 4, "button X Y ICON");
      draw_button(line, column(line, 1), row(line, 2), face, find_picture(line, line.words[3]));
    } else {
      source_error(line, "unknown step \"" + step + "\"");
    }
  }
}
