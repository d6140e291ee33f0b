// kobtool import: a mesh of another 3D tool as an object file, fitted
// into the editor's tables and coloured from its palette.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "arguments.h"
#include "exchange/contained_read.h"
#include "exchange/mesh_import.h"
#include "exchange/mesh_reader.h"
#include "files/file_dialog.h"
#include "files/object_codec.h"
#include "output_file.h"
#include "palette_input.h"
#include "verbs.h"

namespace {

constexpr const char* verb = "import";

constexpr const char* usage =
    "usage: kobtool import MESH OUT.KOB [--fit R | --scale S] [--up AXIS]\n"
    "                      [--max-triangles N] [--shade on|off] [--light X,Y,Z]\n"
    "                      [--partial] [--data DIR] [--max-memory MIB]\n"
    "                      [--max-seconds S]\n"
    "\n"
    "Reads a mesh (every mesh of the file, node transforms applied, polygons split\n"
    "into triangles, lines dropped, a file of points only as loose vertices) and\n"
    "writes it as an object file.\n"
    "\n"
    "  --fit R           centre it and scale it so that its farthest vertex lies R\n"
    "                    model units from the origin, 0 < R <= 32767 (400)\n"
    "  --scale S         instead, multiply the file's units by S, with no centring\n"
    "  --up AXIS         the file's up axis: x, y, z, -x, -y or -z (STL and PLY: z,\n"
    "                    the others: y); its front faces the viewer of the Front\n"
    "                    view: +z when up is x or y, -y when up is z\n"
    "  --max-triangles N at most N triangles, 1..1000 (1000): more are simplified\n"
    "                    keeping the shape; over 1000 vertices simplify further\n"
    "  --shade off       keep each triangle's colour as the file gives it; by\n"
    "                    default it is lit by a fixed light, the way the Front view\n"
    "                    would show it, with a share of ambient light\n"
    "  --light X,Y,Z     the direction toward the light in the Front view's axes\n"
    "                    (X right, Y up, Z toward the viewer): -1,1,1, the upper\n"
    "                    left front\n"
    "  --partial         read a file cut short (a PLY or OFF with fewer faces than\n"
    "                    its header declares) as far as it goes, not refusing it\n"
    "  --data DIR        the folder of kob20b.pal (default: the current folder, then\n"
    "                    kobtool's own data folder)\n"
    "  --max-memory MIB  the memory the reading may take, in MiB, 64..1048576 (4096)\n"
    "  --max-seconds S   the processor time the reading may take, 1..3600 (60); it\n"
    "                    is also stopped after twice that on the clock\n"
    "\n"
    "The file is read in a process of its own under those limits: a file that\n"
    "makes the reader crash, run out of memory or hang is reported as such.\n"
    "\n"
    "Vertices at the same 16.16 position become one, triangles with two equal corners\n"
    "are dropped, a point cloud over 1000 points is thinned evenly. Each triangle\n"
    "takes the palette colour (16..255, those the colour grid offers) nearest in\n"
    "OKLab to its base-colour texture at its centre, else the mean of its vertex\n"
    "colours, else its material's colour, else light grey, lit in linear light\n"
    "unless --shade off. Materials named kob_NNN (as kobtool export writes them)\n"
    "take exactly palette colour NNN, unlit.\n"
    "\n"
    "A texture is decoded once however many materials use it; one over 64 M pixels,\n"
    "or over 256 M with those before it, is not used, nor one that cannot be read.\n"
    "\n"
    "Prints one line: what was read and what was made, whether it was shaded and\n"
    "the up axis it was read with, with a hint when it comes out much deeper than\n"
    "tall, and each texture not used and why.\n"
    "\n"
    "Readable formats (by content and extension):\n";

constexpr const char* exit_status =
    "\n"
    "Exit status: 0 written, 1 the mesh cannot be read (or its reader stopped), is\n"
    "not a mesh, is cut short, does not fit, or OUT.KOB cannot be written (the old\n"
    "file is then kept), 2 bad arguments.\n";

// The help is split in two so that the extensions, taken from readable_extensions(), can be
// printed between the heading that ends usage and the exit status.
void print_usage() {
  std::fputs(usage, stdout);
  size_t column = 0;
  for (const std::string& extension : readable_extensions()) {
    // Each entry costs its own length plus the space before it. At column 75 a four-character
    // extension ends exactly at 80 and stays; at column 76 it would reach 81 and starts a new
    // line.
    if (column + extension.size() + 1 > 80) {
      std::printf("\n");
      column = 0;
    }
    // printf returns the number of characters written, the leading space included, which keeps
    // column in step with the line.
    column += static_cast<size_t>(std::printf(" %s", extension.c_str()));
  }
  std::printf("\n");
  std::fputs(exit_status, stdout);
}

// "X,Y,Z": three finite numbers, not all zero, scaled to length 1.
bool parse_direction(const char* text, Direction& direction) {
  // Walks along the text, one number per turn. On failure direction may already hold some of the
  // new numbers, so a caller must not use it after false.
  const char* at = text;
  for (int k = 0; k < 3; ++k) {
    char* end = nullptr;
    direction[k] = std::strtod(at, &end);
    // strtod leaves end at the start when it finds no number. It also skips leading white space by
    // itself, so that is refused separately: "1, 2,3" fails at its second number.
    if (end == at || std::isspace(static_cast<unsigned char>(*at))) return false;
    // The first two numbers must be followed by a comma and the third by the end of the text.
    // "1,2" fails at the second number and "1,2,3,4" at the third.
    if (*end != (k < 2 ? ',' : '\0')) return false;
    // After the third number this points just past the terminator, which is allowed as long as it
    // is not read, and the loop ends there.
    at = end + 1;
  }
  // Zeros parse like other numbers, so the result of normalise() decides whether the three
  // together make a direction.
  return normalise(direction);
}

// The given flags tell an option the user typed from a default already in options. fit_given and
// scale_given exist to catch the two being used together, and up_given to know whether the mesh's
// extension should choose the axis.
struct ImportArguments {
  const char* mesh = nullptr;
  const char* out = nullptr;
  const char* data = nullptr;
  bool up_given = false;
  bool fit_given = false;
  bool scale_given = false;
  bool partial = false;
  ImportOptions options;
  ReaderLimits limits;
};

// Returns 0 to go on, otherwise the exit status. Each value is checked as it is met, while rules
// that involve more than one argument wait until the loop is over, so their order on the command
// line does not matter.
int parse_import_arguments(int argc, char** argv, ImportArguments& arguments) {
  ImportOptions& options = arguments.options;
  for (int i = 1; i < argc; ++i) {
    const char* value = nullptr;
    if (option_value(argc, argv, i, "--fit", value)) {
      // The radius is bounded by max_model_coordinate because the farthest vertex is placed at
      // that distance, and a larger one could put a coordinate outside what an object can hold.
      if (!parse_positive(value, max_model_coordinate, options.fit_radius)) {
        return usage_error(verb, "--fit must be a number above 0 and at most 32767");
      }
      arguments.fit_given = true;
    } else if (option_value(argc, argv, i, "--scale", value)) {
      if (!parse_positive(value, 1e30, options.scale)) {
        return usage_error(verb, "--scale must be a number above 0");
      }
      arguments.scale_given = true;
    } else if (option_value(argc, argv, i, "--up", value)) {
      if (value == nullptr || !parse_file_axis(value, options.up)) {
        return usage_error(verb, "--up must be x, y, z, -x, -y or -z");
      }
      arguments.up_given = true;
    } else if (option_value(argc, argv, i, "--max-triangles", value)) {
      long count = 0;
      if (!parse_whole_number(value, 1, 1000, count)) {
        return usage_error(verb, "--max-triangles must be a whole number 1..1000");
      }
      // The range check above has already limited count to 1..1000, so the cast cannot turn a
      // negative number into a huge limit.
      options.max_triangles = static_cast<size_t>(count);
    } else if (option_value(argc, argv, i, "--shade", value)) {
      // strcmp needs a real string, so a missing value has to be caught before the comparisons.
      // Only the exact words are taken: "ON" or "1" is an error and not a silent default.
      if (value == nullptr || (std::strcmp(value, "on") != 0 && std::strcmp(value, "off") != 0)) {
        return usage_error(verb, "--shade must be on or off");
      }
      options.shade = std::strcmp(value, "on") == 0;
    } else if (option_value(argc, argv, i, "--light", value)) {
      if (value == nullptr || !parse_direction(value, options.light)) {
        return usage_error(verb, "--light must be three numbers X,Y,Z, not all 0");
      }
    } else if (std::strcmp(argv[i], "--partial") == 0) {
      // This option takes no value, so it is compared directly and the next argument is left to be
      // read on its own.
      arguments.partial = true;
    } else if (option_value(argc, argv, i, "--max-memory", value)) {
      long mib = 0;
      if (!parse_whole_number(value, 64, 1L << 20, mib)) {
        return usage_error(verb, "--max-memory must be a whole number of MiB 64..1048576");
      }
      // Shifting by 20 turns MiB into bytes: 64 becomes 67108864. The widening comes first because
      // the top value, 1048576 MiB, is 2 to the power of 40 bytes and would not fit in 32 bits.
      arguments.limits.memory_bytes = static_cast<uint64_t>(mib) << 20;
    } else if (option_value(argc, argv, i, "--max-seconds", value)) {
      long seconds = 0;
      if (!parse_whole_number(value, 1, 3600, seconds)) {
        return usage_error(verb, "--max-seconds must be a whole number 1..3600");
      }
      arguments.limits.cpu_seconds = static_cast<unsigned>(seconds);
    } else if (option_value(argc, argv, i, "--data", value)) {
      if (value == nullptr || *value == '\0') return usage_error(verb, "--data needs a folder");
      arguments.data = value;
    } else {
      const int status = take_file_name(verb, argv[i], arguments.mesh, arguments.out,
                                        "one mesh and one object file");
      if (status != 0) return status;
    }
  }
  // Tested after the loop so that the pair is refused whichever came first. Both set a size for
  // the model, and options.fit below can select only one of them.
  if (arguments.fit_given && arguments.scale_given) {
    return usage_error(verb, "--fit and --scale exclude each other");
  }
  if (arguments.mesh == nullptr) return usage_error(verb, "no mesh file named");
  if (arguments.out == nullptr) return usage_error(verb, "no object file to write named");
  // Fitting is the default: with neither option given the mesh is still fitted, to the radius
  // options started with. --fit only changes that radius, and --scale alone turns fitting off.
  options.fit = !arguments.scale_given;
  // The input's extension chooses the axis here, so a mesh whose name has an unusual extension may
  // need --up to stand upright.
  if (!arguments.up_given) options.up = default_up_axis(file_extension(arguments.mesh));
  return 0;
}

// The object is written as asked; the user is only told that the editor
// will not offer it.
void warn_if_not_listed(const std::string& out) {
  // Standard output has no file name that the editor could list.
  if (out == "-") return;
  const size_t slash = out.rfind('/');
  // Only the last part of the path matters to the list: "models/OBJECT.KOB" is tested as
  // "OBJECT.KOB", and a name without a slash is tested whole.
  const std::string name = slash == std::string::npos ? out : out.substr(slash + 1);
  if (listed_object_file_name(name.c_str())) return;
  std::fprintf(stderr,
               "kobtool %s: warning: the editor's File, Open lists only names of up to 8 "
               "characters and .KOB, such as OBJECT.KOB, so it will not list %s\n",
               verb, name.c_str());
}

}  // namespace

int kobtool_import(int argc, char** argv) {
  if (help_requested(argc, argv)) {
    print_usage();
    return 0;
  }
  ImportArguments arguments;
  if (const int status = parse_import_arguments(argc, argv, arguments); status != 0) {
    return status;
  }

  PaletteRgb palette;
  std::string problem;
  // Every import needs the palette, since triangles are matched to its colours. Loading it before
  // the mesh means that a missing palette is reported without first spending the time the reader
  // may take.
  if (!load_palette_rgb(arguments.data ? arguments.data : "", palette, problem)) {
    std::fprintf(stderr, "kobtool %s: %s\n", verb, problem.c_str());
    return 1;
  }
  SourceMesh mesh;
  // The three outcomes differ in what problem holds. For unreadable it is printed as the whole
  // message; for stopped it is only the reason, so the mesh's name is added around it. Only read
  // lets the import go on with mesh.
  switch (read_source_mesh_contained(arguments.mesh, arguments.partial, arguments.limits, mesh,
                                     problem)) {
    case ReadOutcome::read: break;
    case ReadOutcome::unreadable:
      std::fprintf(stderr, "kobtool %s: %s\n", verb, problem.c_str());
      return 1;
    case ReadOutcome::stopped:
      std::fprintf(stderr, "kobtool %s: cannot read %s: the reader stopped (%s)\n", verb,
                   arguments.mesh, problem.c_str());
      return 1;
  }
  // Copied now because mesh is moved into import_mesh() below and its contents cannot be relied on
  // afterwards, while the report at the end still needs these lines.
  const std::vector<std::string> unused_textures = mesh.unused_textures;
  ImportSummary summary;
  // The made object is not returned: summary only describes it. The object itself goes into the
  // shared tables, from which the encoder below takes it.
  if (!import_mesh(std::move(mesh), arguments.options, palette, summary, problem)) {
    return file_error(verb, arguments.mesh, problem);
  }
  // Neither encoder call is given an object, so both depend on import_mesh() having succeeded. The
  // buffer is sized before encoding and then cut to the length encode_object() returns, so that no
  // unused bytes reach the file.
  std::vector<uint8_t> bytes(encoded_object_size());
  bytes.resize(encode_object(bytes.data()));
  if (!write_output_file(arguments.out, bytes, problem)) {
    return file_error(verb, arguments.out, problem);
  }
  std::string report = describe_import(summary);
  // The texture notes are joined with semicolons to keep the report on one line; two unused
  // textures add two such parts.
  for (const std::string& texture : unused_textures) report += "; " + texture;
  std::printf("%s: %s\n", arguments.mesh, report.c_str());
  // Comes after the write has succeeded and leaves the exit status at 0, since the name is still a
  // valid choice for an output file.
  warn_if_not_listed(arguments.out);
  return 0;
}
