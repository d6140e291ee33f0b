// kobtool export: an object file as a mesh for other 3D tools, in the
// axes their importers expect, with one material per palette colour.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "arguments.h"
#include "exchange/mesh_export.h"
#include "exchange/mesh_reader.h"
#include "object_input.h"
#include "output_file.h"
#include "palette_input.h"
#include "verbs.h"
#include "view3d/object_model.h"

namespace {

constexpr const char* verb = "export";

constexpr const char* usage =
    "usage: kobtool export OBJECT.KOB OUT.EXT [--format F] [--scale S] [--up AXIS]\n"
    "                      [--data DIR]\n"
    "\n"
    "Writes the object as a mesh file: the triangles in their order with their\n"
    "corners counter-clockwise seen from outside, one editor unit one unit of the\n"
    "file, axes as kobtool import reads them by default (up, front and right as the\n"
    "editor's Front view shows them).\n"
    "\n"
    "  --format F   the format, instead of OUT's extension\n"
    "  --scale S    multiply the coordinates by S, a number above 0 (1)\n"
    "  --up AXIS    the file's up axis: x, y, z, -x, -y or -z (STL and PLY: z,\n"
    "               the others: y)\n"
    "  --data DIR   the folder of kob20b.pal (default: the current folder, then\n"
    "               kobtool's own data folder)\n"
    "\n"
    "Writable formats (by --format name or extension; what each keeps besides the\n"
    "triangles, dots being the vertices no triangle uses):\n";

constexpr const char* notes =
    "\n"
    "Colours are one material per palette colour, named by its index (kob_069),\n"
    "its diffuse colour in sRGB (glTF: baseColorFactor in linear light); PLY gives\n"
    "each corner its triangle's colour as red/green/blue bytes. Coordinates are\n"
    "written as 32-bit floats, which hold every 16.16 coordinate below 256 units\n"
    "and every imported one.\n"
    "\n"
    "OUT - writes to standard output the formats of one file only.\n"
    "\n"
    "Exit status: 0 written, 1 the object file cannot be read or the output cannot\n"
    "be written (the old files are then kept), 2 bad arguments or an unknown format.\n";

// The format table comes from export_formats(), so the help follows the same list that
// find_export_format() is expected to know. The usage text ends with the table's heading and notes
// begins with a blank line, so the three parts must print in this order.
void print_usage() {
  std::fputs(usage, stdout);
  for (const ExportFormat& format : export_formats()) {
    std::printf("  %-7s .%-7s %-14s %s\n", format.name, format.extension, kept_by(format),
                format.description);
  }
  std::fputs(notes, stdout);
}

// The pointers stay null until the command line names them, which is how missing file names are
// noticed after the loop. up_given is kept apart from options.up because the default axis depends
// on the format, and that is settled only once every argument has been read.
struct ExportArguments {
  const char* object = nullptr;
  const char* out = nullptr;
  const char* data = nullptr;
  const char* format = nullptr;
  bool up_given = false;
  ExportOptions options;
};

// Returns 0 to go on, otherwise the exit status to end with. Options may stand in any order and
// before or after the file names, since whatever depends on several of them is worked out after
// the loop.
int parse_export_arguments(int argc, char** argv, ExportArguments& arguments) {
  ExportOptions& options = arguments.options;
  for (int i = 1; i < argc; ++i) {
    const char* value = nullptr;
    if (option_value(argc, argv, i, "--format", value)) {
      // The null test must come first: value is handed to the lookup and then to a std::string,
      // and neither branch of the message may be built from a null pointer.
      if (value == nullptr || find_export_format(value) == nullptr) {
        return usage_error(verb, std::string("unknown format '") + (value ? value : "") + "'");
      }
      arguments.format = value;
    } else if (option_value(argc, argv, i, "--scale", value)) {
      if (!parse_positive(value, 1e30, options.scale)) {
        return usage_error(verb, "--scale must be a number above 0");
      }
    } else if (option_value(argc, argv, i, "--up", value)) {
      if (value == nullptr || !parse_file_axis(value, options.up)) {
        return usage_error(verb, "--up must be x, y, z, -x, -y or -z");
      }
      arguments.up_given = true;
    } else if (option_value(argc, argv, i, "--data", value)) {
      if (value == nullptr || *value == '\0') return usage_error(verb, "--data needs a folder");
      arguments.data = value;
    } else {
      // Whatever matched no option above lands here. The two pointers are passed together so that
      // the first name can fill object and the next one out.
      const int status = take_file_name(verb, argv[i], arguments.object, arguments.out,
                                        "one object file and one output");
      if (status != 0) return status;
    }
  }
  if (arguments.object == nullptr) return usage_error(verb, "no object file named");
  if (arguments.out == nullptr) return usage_error(verb, "no output file named");
  // An explicit --format wins over OUT's extension. The same lookup takes either of them, so the
  // result can be null only for an extension, a name given with --format having been checked in
  // the loop.
  const std::string name = arguments.format ? arguments.format : file_extension(arguments.out);
  options.format = find_export_format(name);
  if (options.format == nullptr) {
    return usage_error(
        verb, "no format for '" + std::string(arguments.out) + "': name one with --format");
  }
  // The axis follows the chosen format and not OUT's spelling: --format stl with an output called
  // part.bin still gets the default for STL, which is z.
  if (!arguments.up_given) options.up = default_up_axis(options.format->extension);
  return 0;
}

}  // namespace

int kobtool_export(int argc, char** argv) {
  if (help_requested(argc, argv)) {
    print_usage();
    return 0;
  }
  ExportArguments arguments;
  if (const int status = parse_export_arguments(argc, argv, arguments); status != 0) {
    return status;
  }

  const ObjectInput& input = read_object_input(arguments.object);
  // Both tests have to pass before the bytes are decoded; decode_object_file() reports no failure
  // here, so this is the only place where an unusable file ends the run.
  if (!input.opened || !input.check.ok) {
    return file_error(verb, arguments.object, object_input_problem(input));
  }
  // Decoding fills the shared object tables and their counts, vertex_count and polygon_count.
  // export_object() is given no object of its own, so this must run before it.
  decode_object_file(input.bytes, input.size);
  if (vertex_count == 0) return file_error(verb, arguments.object, "the object is empty");

  PaletteRgb palette{};
  std::string problem;
  // A format that stores no colour skips the palette file altogether, so such an export works
  // without kob20b.pal and passes on a palette of zeros.
  if (arguments.options.format->colours != ColourStore::none &&
      !load_palette_rgb(arguments.data ? arguments.data : "", palette, problem)) {
    std::fprintf(stderr, "kobtool %s: %s\n", verb, problem.c_str());
    return 1;
  }
  std::vector<MemoryFile> files;
  // The files are built in memory first. A failure here, or in the check for standard output
  // below, therefore returns before write_output_files() has been called.
  if (!export_object(arguments.out, arguments.options, palette, files, problem)) {
    return file_error(verb, arguments.out, problem);
  }
  // How many files a format makes is known only after the export, so this cannot be checked while
  // parsing. One stream can carry a single file, so two or more are refused.
  if (std::string(arguments.out) == "-" && files.size() > 1) {
    const std::string name = arguments.options.format->name;
    return usage_error(verb, "format " + name +
                                 " writes a companion file, which standard output cannot take: " +
                                 (name == "gltf" ? "use --format glb" : "name a file"));
  }
  // The companions first, so that a main file never names one missing.
  std::vector<OutputFile> outputs;
  // The counter is tested before it is lowered: with two files the body sees k as 1 and then 0, so
  // files[0] goes last and the unsigned counter never indexes below 0.
  for (size_t k = files.size(); k-- > 0;) outputs.push_back({files[k].name, files[k].bytes});
  std::string failed;
  // The message names the file in failed, which may be a companion, and not simply OUT.
  if (!write_output_files(outputs, failed, problem)) return file_error(verb, failed, problem);
  std::printf("%s: %d triangles, %d vertices ->", arguments.object, polygon_count, vertex_count);
  for (const MemoryFile& file : files) std::printf(" %s", file.name.c_str());
  std::printf("\n");
  return 0;
}
