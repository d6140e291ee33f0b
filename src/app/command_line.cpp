// The editor's command line. Help, version and usage errors are answered
// on the terminal before the machine is touched, so they need no window.
#include "app/command_line.h"

#include <cstdio>
#include <cstring>

#include "app/startup.h"
#include "platform/platform.h"
#include "ui/editor_state.h"

namespace {

// The limit of 12 characters is written out here and again in the message of parse_command_line,
// while the check itself uses file_name_size: change the three together.
constexpr const char* help_text =
    "usage: kob [--journal FILE | --record FILE | --no-journal] [FILE.KOB]\n"
    "\n"
    "The KOB object editor: vertices and flat-coloured triangles in a 320 x 200\n"
    "picture of 256 colours. Left button chooses, right button finishes.\n"
    "\n"
    "  FILE.KOB   open this object right after start-up, as File, Open would, and\n"
    "             work in its folder; any path whose file name has 1 to 12 characters\n"
    "  --journal FILE  journal the session into FILE instead of the sessions\n"
    "             folder ($XDG_STATE_HOME/kob/sessions, else\n"
    "             ~/.local/state/kob/sessions); deleted after a clean exit\n"
    "  --record FILE   as --journal, and keep FILE after a clean exit too:\n"
    "             attach it to a bug report\n"
    "  --no-journal    journal nothing\n"
    "  --help     print this and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "The artwork and palette (kob20b.gfx, kob20b.pal) are looked for in the\n"
    "current directory, then beside the program, then in ../share/kob from it.\n"
    "Closing the window, Ctrl+C, the terminal closing, or CANCEL in the Save\n"
    "dialog that Exit offers keep unsaved changes in the first free\n"
    "RESCUE00.KOB .. RESCUE99.KOB. Every session is journaled as it runs, so\n"
    "that even after a crash 'kobtool recover' gets the work back and\n"
    "'kobtool replay' plays the session again exactly.\n"
    "\n"
    "The editor works in the folder it is started in, or in FILE's folder. Started\n"
    "in the home folder itself or in a folder it cannot write, or on a file in such\n"
    "a folder, it works in the user's KOB folder instead (the documents folder's\n"
    "KOB, else ~/KOB), made with copies of the samples when first needed.\n";

// Starts from a fresh result, so a caller that assigns it over its own also drops the file and
// journal settings gathered so far.
ParsedCommandLine usage_error(const std::string& problem) {
  ParsedCommandLine parsed;
  parsed.request = CommandLineRequest::usage_error;
  parsed.problem = problem;
  return parsed;
}

// --journal FILE, --record FILE or --no-journal at argv[i] (i moves past
// FILE); false when argv[i] is none of them. Only one may be given.
bool take_journal_option(int argc, const char* const* argv, int& i, ParsedCommandLine& parsed,
                         int& journal_options) {
  const std::string argument = argv[i];
  const bool journal = argument == "--journal";
  const bool record = argument == "--record";
  if (!journal && !record && argument != "--no-journal") return false;
  // The count belongs to the caller and lasts over the whole command line, which is how a second
  // journal option is noticed in a later call.
  ++journal_options;
  if (journal || record) {
    // The bounds test comes first so that argv[i + 1] is read only when it exists. An empty word
    // counts as no file, but a word that starts with a dash is taken as the file name.
    if (i + 1 >= argc || argv[i + 1][0] == '\0') {
      parsed = usage_error(argument + " needs a file");
      // True means only that the argument was one of the three; the failure travels in
      // parsed.request, which the caller has to test.
      return true;
    }
    parsed.journal.path = argv[++i];
    parsed.journal.keep = record;
  } else {
    parsed.journal.off = true;
  }
  // Tested after the value is stored, since the error replaces parsed as a whole. The same option
  // given twice also brings the count to 2 and is refused.
  if (journal_options > 1)
    parsed = usage_error("--journal, --record and --no-journal exclude each other");
  return true;
}

}  // namespace

std::string file_base_name(const std::string& path) {
  // A path without a slash is its own base name, and one that ends in a slash, such as "work/",
  // gives an empty name, which parse_command_line refuses.
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Reads from left to right and stops at the first word that settles the outcome: "--help --bad"
// asks for help, while "--bad --help" is a usage error.
ParsedCommandLine parse_command_line(int argc, const char* const* argv) {
  ParsedCommandLine parsed;
  bool options_ended = false;
  int journal_options = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (!options_ended && (argument == "--help" || argument == "-h")) {
      parsed.request = CommandLineRequest::help;
      return parsed;
    }
    if (!options_ended && argument == "--version") {
      parsed.request = CommandLineRequest::version;
      return parsed;
    }
    // After "--" every word is an object file, even one with a leading dash: "-- -A.KOB" opens
    // -A.KOB. The marker works once; a second "--" is itself taken as a file name.
    if (!options_ended && argument == "--") {
      options_ended = true;
      continue;
    }
    // Must come before the test for unknown options, which would otherwise refuse these three.
    // When a file was taken, i already stands on it, so the loop goes on with the word after it.
    if (!options_ended && take_journal_option(argc, argv, i, parsed, journal_options)) {
      if (parsed.request == CommandLineRequest::usage_error) return parsed;
      continue;
    }
    // A lone "-" is too short to be an option and goes on to be checked as a file name.
    if (!options_ended && argument.size() > 1 && argument[0] == '-') {
      return usage_error("unknown option '" + argument + "'");
    }
    // A non-empty open_file doubles as the mark that a file was given, which holds because an
    // empty argument is refused below before it can be stored.
    if (!parsed.arguments.open_file.empty()) {
      return usage_error("one object file only, but '" + argument + "' follows '" +
                         parsed.arguments.open_file + "'");
    }
    // The editor keeps its file name in 12 characters, as Save writes it
    // back: a longer name could not be saved again under itself.
    const size_t name_size = file_base_name(argument).size();
    // Only the part after the last slash is measured, so the folders before it may be of any
    // length.
    if (name_size == 0 || name_size >= static_cast<size_t>(file_name_size)) {
      return usage_error("'" + argument + "' does not end in a file name of 1 to 12 characters");
    }
    parsed.arguments.open_file = argument;
    // Keeps the file's place in argv as well as its text, so that a holder of the same argv can
    // tell which word named it.
    parsed.open_file_argument = i;
  }
  return parsed;
}

// A request has one value, so at most one of these branches runs. Should run_editor return,
// control falls through to the last line and the program ends with status 0, as it does after help
// and version.
void editor_entry(const ParsedCommandLine& parsed) {
  if (parsed.request == CommandLineRequest::run) run_editor(parsed.arguments);
  if (parsed.request == CommandLineRequest::usage_error) {
    std::fprintf(stderr, "kob: %s (kob --help tells more)\n", parsed.problem.c_str());
    // Has to end the program here: if control went on, the last line would ask for status 0 and
    // hide the error.
    platform_exit(2);
  }
  if (parsed.request == CommandLineRequest::help) std::fputs(help_text, stdout);
  if (parsed.request == CommandLineRequest::version) std::printf("kob %s\n", KOB_VERSION);
  platform_exit(0);
}
