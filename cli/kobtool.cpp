// kobtool: the editor's companion on the command line.
#include <cstdio>
#include <cstring>

#include "app/startup.h"
#include "verbs.h"

namespace {

// Looks the first argument up in a table of verbs and hands the rest of the command line to the
// matching function, whose return value becomes the exit status. The usage text is printed from
// the same table, so a new row is at once callable and listed. Help and version are answered
// before the lookup.
struct Verb {
  const char* name;
  int (*run)(int argc, char** argv);
  const char* summary;
};

constexpr Verb verbs[] = {
    {"render", kobtool_render,
     "draw an object file to PNG or raw bytes, or a turning GIF, as the editor shows it"},
    {"info", kobtool_info, "counts, extents and validity of an object file"},
    {"replay", kobtool_replay, "run the editor on the virtual machine from a tape or a journal"},
    {"import", kobtool_import,
     "a mesh of another 3D tool (OBJ, glTF, PLY, STL, ...) as an object file"},
    {"export", kobtool_export, "an object file as a mesh for other 3D tools"},
    {"recover", kobtool_recover, "list unfinished sessions, or get an object back from a journal"},
};

void print_usage(std::FILE* out) {
  std::fprintf(out, "usage: kobtool VERB [ARGS...]\n\n");
  for (const Verb& verb : verbs) std::fprintf(out, "  %-8s %s\n", verb.name, verb.summary);
  std::fprintf(out, "\n'kobtool VERB --help' tells more; 'kobtool --version' the version.\n");
}

}  // namespace

int main(int argc, char** argv) {
  // Every verb runs editor code, which starts from the editor's start values.
  editor_power_on();
  if (argc < 2) {
    print_usage(stderr);
    return 2;
  }
  if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    print_usage(stdout);
    return 0;
  }
  if (std::strcmp(argv[1], "--version") == 0) {
    std::printf("kobtool %s\n", KOB_VERSION);
    return 0;
  }
  for (const Verb& verb : verbs) {
    // The verb's name becomes its argv[0]: 'kobtool info a.kob' arrives with argc 2 and a.kob at
    // index 1, so a verb parses from index 1 just as a program of its own would.
    if (std::strcmp(argv[1], verb.name) == 0) return verb.run(argc - 1, argv + 1);
  }
  std::fprintf(stderr, "kobtool: unknown verb '%s'\n", argv[1]);
  print_usage(stderr);
  return 2;
}
