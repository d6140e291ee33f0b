// kobtool render: one frame refresh of an object file, written as the view
// window's palette indices or as a PNG through the shipped palette; or a
// square thumbnail, or an animated GIF of the object turning.
#include "view3d/render.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "arguments.h"
#include "gfx/canvas.h"
#include "object_input.h"
#include "output_file.h"
#include "platform/headless/headless.h"
#include "thumbnail.h"
#include "turntable.h"
#include "verbs.h"
#include "view3d/fixed.h"
#include "view3d/object_model.h"
#include "view3d/trig.h"
#include "view_window.h"

namespace {

constexpr int max_scale = 16;
constexpr int max_thumbnail = 1024;
constexpr int max_turntable_frames = 10000;
// GIF viewers show delays under 2 hundredths as a slow default.
constexpr int max_fps = 50;
// The distances the editor's view can have: the zoom drag stops at 24000
// units away and at 100 units in front of an object of no size. Zero and
// positive distances put the eye inside or behind the object.
constexpr double nearest_distance = -100.0;
constexpr double farthest_distance = -24000.0;

constexpr const char* usage =
    "usage: kobtool render OBJECT.KOB --out FILE [--format png|raw|gif] [--angles AX,AY,AZ]\n"
    "                      [--distance D] [--mode dot|wire|polygon] [--dots on|off] [--scale N]\n"
    "                      [--thumbnail SIZE] [--turntable N [--axis x|y|z] [--fps F]]\n"
    "\n"
    "Draws the object as one frame refresh of the editor's view window shows it.\n"
    "\n"
    "  --out FILE        where the picture goes; - is standard output. An existing\n"
    "                    file is replaced only by a complete picture, keeping its mode\n"
    "  --format png|raw|gif\n"
    "                    raw: the 280 x 176 palette indices of the view window, row-major;\n"
    "                    png: the same through the shipped palette, pixels 1.2 times as\n"
    "                    tall as wide; gif: the turntable (default: from FILE's ending,\n"
    "                    .raw, .png or .gif; png for -)\n"
    "  --angles AX,AY,AZ rotation angles in steps of a 1024-step turn, taken modulo\n"
    "                    1024 as the editor turns (0,0,0)\n"
    "  --distance D      view distance in model units, -24000..-100 as the editor's zoom\n"
    "                    can set it (more negative is farther), fractions allowed (-1024)\n"
    "  --mode MODE       dot, wire or polygon (polygon)\n"
    "  --dots on|off     vertex dots over the wireframe or triangles (on)\n"
    "  --scale N         png only: N x 280 pixels wide, 1..16 (4)\n"
    "  --thumbnail SIZE  png only: a SIZE x SIZE square, 1..1024, of the object seen from\n"
    "                    the front right and a little above, at the distance that fits\n"
    "                    it (--angles and --distance are not used)\n"
    "  --turntable N     gif only: N frames of the view window turning the object once\n"
    "                    round, 1..10000, from the angles given\n"
    "  --axis x|y|z      the angle that turns (y)\n"
    "  --fps F           frames a second, 1..50 (35: 1024 / N steps a frame, at N 128\n"
    "                    the editor's rotation speed 4)\n"
    "\n"
    "Exit status: 0 written, 1 the object file or the output could not be used,\n"
    "2 bad arguments.\n";

struct RenderOptions {
  const char* object = nullptr;
  const char* out = nullptr;
  const char* format = nullptr;
  int32_t angles[3] = {0, 0, 0};
  int32_t distance = initial_view_distance;
  int32_t mode = render_polygons;
  int32_t dots = 1;
  int scale = 4;
  int thumbnail = 0;  // 0: not a thumbnail
  Turntable turntable;
  bool axis_or_fps = false;
};

int bad_argument(const std::string& message) { return usage_error("render", message); }

// Any whole number of steps, wrapped to 0..1023 as the editor's angles wrap.
bool parse_angles(const char* text, int32_t angles[3]) {
  std::string rest = text;
  for (int k = 0; k < 3; ++k) {
    const size_t comma = rest.find(',');
    if ((k < 2) != (comma != std::string::npos)) return false;
    const std::string part = k < 2 ? rest.substr(0, comma) : rest;
    long value = 0;
    if (!parse_whole_number(part.c_str(), LONG_MIN, LONG_MAX, value)) return false;
    angles[k] = static_cast<int32_t>(((value % angle_steps) + angle_steps) % angle_steps);
    if (k < 2) rest = rest.substr(comma + 1);
  }
  return true;
}

// Model units to 16.16, rounded as fixed_from_units() rounds.
bool parse_distance(const char* text, int32_t& distance) {
  if (*text == '\0') return false;
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (*end != '\0' || !std::isfinite(value) || value < farthest_distance ||
      value > nearest_distance) {
    return false;
  }
  distance = fixed_from_units(value);
  return true;
}

// "png", "raw" or "gif" from the output's name (any case), png for
// standard output; nullptr for any other name.
const char* format_from_name(const std::string& out) {
  if (out == "-") return "png";
  if (out.size() < 4) return nullptr;
  std::string ending = out.substr(out.size() - 4);
  for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ending == ".png") return "png";
  if (ending == ".raw") return "raw";
  if (ending == ".gif") return "gif";
  return nullptr;
}

// The turntable is the only GIF and a GIF the only turntable; a thumbnail
// is a PNG.
int check_picture_kind(const RenderOptions& options) {
  const bool gif = std::strcmp(options.format, "gif") == 0;
  if (gif != (options.turntable.frames > 0)) {
    return bad_argument(gif ? "a GIF is made by --turntable N" : "--turntable writes a GIF");
  }
  if (options.axis_or_fps && !gif) return bad_argument("--axis and --fps go with --turntable");
  if (options.thumbnail > 0 && std::strcmp(options.format, "png") != 0) {
    return bad_argument("--thumbnail writes a PNG");
  }
  return 0;
}

// Each option group below takes argv[i] when it is one of its options (i
// moves past the value): -1 when it is none, 0 when taken, else the usage
// error's status.
constexpr int not_this_group = -1;

// --out, --format, --scale: where the picture goes and as what.
int take_output_option(int argc, char** argv, int& i, RenderOptions& options) {
  const char* value = nullptr;
  if (option_value(argc, argv, i, "--out", value)) {
    if (value == nullptr || *value == '\0') return bad_argument("--out needs a file name");
    options.out = value;
  } else if (option_value(argc, argv, i, "--format", value)) {
    if (value == nullptr || (std::strcmp(value, "png") != 0 && std::strcmp(value, "raw") != 0 &&
                             std::strcmp(value, "gif") != 0)) {
      return bad_argument("--format must be png, raw or gif");
    }
    options.format = value;
  } else if (option_value(argc, argv, i, "--scale", value)) {
    long scale = 0;
    if (value == nullptr || !parse_whole_number(value, 1, max_scale, scale)) {
      return bad_argument("--scale must be a whole number 1..16");
    }
    options.scale = static_cast<int>(scale);
  } else {
    return not_this_group;
  }
  return 0;
}

// The --mode names; -1 for any other text.
int32_t parse_mode(const char* text) {
  struct ModeName {
    const char* name;
    int32_t mode;
  };
  constexpr ModeName modes[] = {
      {"dot", render_dots}, {"wire", render_wireframe}, {"polygon", render_polygons}};
  for (const ModeName& m : modes) {
    if (text != nullptr && std::strcmp(text, m.name) == 0) return m.mode;
  }
  return -1;
}

// --angles, --distance, --mode, --dots: the view as the editor's controls
// set it.
int take_view_option(int argc, char** argv, int& i, RenderOptions& options) {
  const char* value = nullptr;
  if (option_value(argc, argv, i, "--angles", value)) {
    if (value == nullptr || !parse_angles(value, options.angles)) {
      return bad_argument("--angles must be AX,AY,AZ, each a whole number");
    }
  } else if (option_value(argc, argv, i, "--distance", value)) {
    if (value == nullptr || !parse_distance(value, options.distance)) {
      return bad_argument("--distance must be a number from -24000 to -100");
    }
  } else if (option_value(argc, argv, i, "--mode", value)) {
    options.mode = parse_mode(value);
    if (options.mode < 0) return bad_argument("--mode must be dot, wire or polygon");
  } else if (option_value(argc, argv, i, "--dots", value)) {
    if (value != nullptr && std::strcmp(value, "on") == 0) {
      options.dots = 1;
    } else if (value != nullptr && std::strcmp(value, "off") == 0) {
      options.dots = 0;
    } else {
      return bad_argument("--dots must be on or off");
    }
  } else {
    return not_this_group;
  }
  return 0;
}

// --thumbnail, --turntable, --axis, --fps: the two kinds of picture that
// are not one view.
int take_picture_kind_option(int argc, char** argv, int& i, RenderOptions& options) {
  const char* value = nullptr;
  if (option_value(argc, argv, i, "--thumbnail", value)) {
    long size = 0;
    if (!parse_whole_number(value, 1, max_thumbnail, size)) {
      return bad_argument("--thumbnail must be a whole number 1..1024");
    }
    options.thumbnail = static_cast<int>(size);
  } else if (option_value(argc, argv, i, "--turntable", value)) {
    long frames = 0;
    if (!parse_whole_number(value, 1, max_turntable_frames, frames)) {
      return bad_argument("--turntable must be a whole number 1..10000");
    }
    options.turntable.frames = static_cast<int>(frames);
  } else if (option_value(argc, argv, i, "--axis", value)) {
    const std::string axis = value == nullptr ? "" : value;
    if (axis != "x" && axis != "y" && axis != "z") {
      return bad_argument("--axis must be x, y or z");
    }
    options.turntable.axis = axis[0] - 'x';
    options.axis_or_fps = true;
  } else if (option_value(argc, argv, i, "--fps", value)) {
    long fps = 0;
    if (!parse_whole_number(value, 1, max_fps, fps)) {
      return bad_argument("--fps must be a whole number 1..50");
    }
    options.turntable.fps = static_cast<int>(fps);
    options.axis_or_fps = true;
  } else {
    return not_this_group;
  }
  return 0;
}

// The format from --out's name when --format did not give it: 0, else the
// usage error's status.
int settle_format(RenderOptions& options) {
  if (options.format != nullptr) return 0;
  options.format = format_from_name(options.out);
  if (options.format != nullptr) return 0;
  return bad_argument("cannot tell the format from '" + std::string(options.out) +
                      "': name a .png, .raw or .gif file, or give --format");
}

// 0 when the arguments are good, else the exit status after the message.
int parse_render_arguments(int argc, char** argv, RenderOptions& options) {
  for (int i = 1; i < argc; ++i) {
    int status = take_output_option(argc, argv, i, options);
    if (status == not_this_group) status = take_view_option(argc, argv, i, options);
    if (status == not_this_group) status = take_picture_kind_option(argc, argv, i, options);
    if (status == not_this_group)
      status = take_file_name("render", argv[i], options.object, "one object file");
    if (status != 0) return status;
  }
  if (options.object == nullptr) return bad_argument("no object file named");
  if (options.out == nullptr) return bad_argument("no --out file named");
  if (const int status = settle_format(options); status != 0) return status;
  return check_picture_kind(options);
}

std::vector<uint8_t> raw_picture() {
  std::vector<uint8_t> bytes(window_width * window_height);
  copy_view_window_indices(bytes.data());
  return bytes;
}

std::vector<uint8_t> png_picture(int scale) {
  // The CRT showed the 320 x 200 picture at 4:3, so each pixel was 1.2
  // times as tall as wide.
  const int height = (12 * scale * window_height + 5) / 10;
  return view_window_png(0, window_width, scale * window_width, height);
}

}  // namespace

int kobtool_render(int argc, char** argv) {
  if (help_requested(argc, argv)) {
    std::fputs(usage, stdout);
    return 0;
  }
  RenderOptions options;
  if (const int status = parse_render_arguments(argc, argv, options); status != 0) return status;

  // The editor's start-up: a fresh machine and the lookup tables.
  headless_reset();
  build_trig_tables();
  build_row_offsets();

  const ObjectInput& input = read_object_input(options.object);
  if (!input.opened || !input.check.ok) {
    return file_error("render", options.object, object_input_problem(input));
  }
  decode_object_file(input.bytes, input.size);

  angle_x = options.angles[0];
  angle_y = options.angles[1];
  angle_z = options.angles[2];
  view_distance = options.distance;
  render_mode = options.mode;
  show_vertices = options.dots;
  if (options.thumbnail > 0) frame_object_for_thumbnail();
  const bool raw = std::strcmp(options.format, "raw") == 0;
  const bool gif = std::strcmp(options.format, "gif") == 0;
  // The turntable refreshes the view for each of its frames, the first too.
  if (!gif) refresh_view();

  const std::vector<uint8_t> picture = gif                     ? turntable_gif(options.turntable)
                                       : options.thumbnail > 0 ? thumbnail_png(options.thumbnail)
                                       : raw                   ? raw_picture()
                                                               : png_picture(options.scale);
  std::string error = "the picture could not be encoded";
  if (picture.empty() || !write_output_file(options.out, picture, error)) {
    std::fprintf(stderr, "kobtool render: cannot write %s: %s\n", options.out, error.c_str());
    return 1;
  }
  return 0;
}
