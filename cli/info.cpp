// kobtool info: what an object file holds, in the coordinates the editor
// shows the user, and whether the editor would load it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "arguments.h"
#include "object_input.h"
#include "verbs.h"
#include "view3d/fixed.h"
#include "view3d/object_model.h"

namespace {

constexpr const char* usage =
    "usage: kobtool info OBJECT.KOB\n"
    "\n"
    "Prints the counts of an object file, its extents in the editor's X, Y, Z (X to the\n"
    "right, Y up, Z toward the viewer, model units) and the largest distance of a vertex\n"
    "from the origin, with a warning for what loads but is odd.\n"
    "\n"
    "Exit status: 0 the editor loads the file, 1 it does not (one line says why),\n"
    "2 bad arguments.\n";

// Model units from 16.16, to four decimals with trailing zeros dropped.
std::string format_units(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4f", value);
  // The text has a decimal point with four digits after it, so dropping zeros stops at the point
  // at the latest: "400.0000" becomes "400." and then "400", keeping the zeros of the whole part.
  std::string result = text;
  while (result.back() == '0') result.pop_back();
  if (result.back() == '.') result.pop_back();
  // A tiny negative value such as -0.00001 rounds to "-0.0000" and is trimmed to "-0", which would
  // look odd as an extent.
  if (result == "-0") result = "0";
  return result;
}

void print_extent(const char* name, int64_t low, int64_t high) {
  std::printf("%s: %s .. %s\n", name, format_units(units_from_fixed(low)).c_str(),
              format_units(units_from_fixed(high)).c_str());
}

}  // namespace

int kobtool_info(int argc, char** argv) {
  const char* path = nullptr;
  if (help_requested(argc, argv)) {
    std::fputs(usage, stdout);
    return 0;
  }
  for (int i = 1; i < argc; ++i) {
    // A lone "-" is not taken for an option and goes on as the path.
    if (argv[i][0] == '-' && argv[i][1] != '\0') {
      return usage_error("info", std::string("unknown option '") + argv[i] + "'");
    }
    if (path != nullptr) {
      return usage_error("info", "one object file only");
    }
    path = argv[i];
  }
  if (path == nullptr) {
    return usage_error("info", "no object file named");
  }

  const ObjectInput& input = read_object_input(path);
  if (!input.opened || !input.check.ok) {
    return file_error("info", path, object_input_problem(input));
  }
  decode_object_file(input.bytes, input.size);

  std::printf("vertices: %d\n", vertex_count);
  std::printf("polygons: %d\n", polygon_count);
  // An empty object is still a valid file here. It needs its own branch because the starting
  // limits below would otherwise be printed as extents.
  if (vertex_count == 0) {
    std::printf("X: none\nY: none\nZ: none\nradius: 0\n");
  } else {
    // The user's axes: X = -x, Y = z, Z = y.
    int64_t low[3] = {INT64_MAX, INT64_MAX, INT64_MAX};
    // Starting from the opposite ends of the range lets the first vertex replace both limits on
    // each axis.
    int64_t high[3] = {INT64_MIN, INT64_MIN, INT64_MIN};
    double radius = 0.0;
    for (int32_t i = 0; i < vertex_count; ++i) {
      const Vertex& v = vertices[i];
      // The value is widened before the sign changes, because the lowest 32-bit number has no
      // 32-bit opposite. A stored x of 3 units counts as X = -3.
      const int64_t user[3] = {-int64_t{v.x}, v.z, v.y};
      for (int k = 0; k < 3; ++k) {
        low[k] = std::min(low[k], user[k]);
        high[k] = std::max(high[k], user[k]);
      }
      const double x = units_from_fixed(v.x), y = units_from_fixed(v.y), z = units_from_fixed(v.z);
      // The distance is measured from the origin and not from the object's centre, so a small
      // object far away has a large radius. A vertex at 3, 4, 0 gives 5.
      radius = std::max(radius, std::sqrt(y * y + x * x + z * z));
    }
    print_extent("X", low[0], high[0]);
    print_extent("Y", low[1], high[1]);
    print_extent("Z", low[2], high[2]);
    std::printf("radius: %s\n", format_units(radius).c_str());
  }

  // What follows are warnings only: the file has passed its check, so the exit status stays 0.
  const size_t trailing = input.check.trailing_bytes;
  if (trailing > 0) {
    std::printf("warning: %zu byte%s after the last record (ignored)\n", trailing,
                trailing == 1 ? "" : "s");
  }
  const int32_t repeated = input.check.repeated_corners;
  if (repeated > 0) {
    std::printf("warning: %d polygon%s repeat%s a corner\n", repeated, repeated == 1 ? "" : "s",
                repeated == 1 ? "s" : "");
  }
  return 0;
}
