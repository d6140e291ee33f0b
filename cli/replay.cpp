// kobtool replay: the whole editor, from its entry point, on the virtual
// machine, driven by an input tape or a session journal (told apart by the
// journal's first line); prints what the editor printed and exits with its
// status.
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/session_journal.h"
#include "arguments.h"
#include "journal_run.h"
#include "object_input.h"
#include "output_file.h"
#include "platform/headless/headless.h"
#include "platform/headless/tape.h"
#include "ui/pointer.h"
#include "verbs.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* replay_help =
    "usage: kobtool replay TAPE [--dir DIR] [--data DIR] [--tones FILE] [--journal FILE]\n"
    "                           [-- ARGS...]\n"
    "       kobtool replay JOURNAL [--dir DIR] [--until N] [--screenshot-at N FILE]\n"
    "                              [--shots PREFIX]\n"
    "\n"
    "Runs the editor from its entry point on the virtual machine, playing the\n"
    "input tape TAPE (one step a line: wait, move, to, press, release, click,\n"
    "key, type, shell, screenshot; '#' starts a comment line), then prints the\n"
    "editor's console output and exits with the editor's exit status.\n"
    "\n"
    "  --dir DIR     the editor's current directory (default: the current\n"
    "                directory); screenshots and object files land there\n"
    "  --data DIR    the editor's own data folder, searched after DIR for the\n"
    "                artwork and palette (default: the folder holding kobtool);\n"
    "                an empty folder leaves DIR as the only place\n"
    "  --tones FILE  write every tone the editor sounded, one a line:\n"
    "                hz start_ms end_ms (end_ms -1 if it never stopped); - puts\n"
    "                them on standard output after the console output\n"
    "\n"
    "  --journal FILE  journal the run as kob journals a session\n"
    "\n"
    "  -- ARGS...    the editor's own command line (kob --help tells it)\n"
    "\n"
    "A JOURNAL, as kob writes one for every session, is replayed exactly: the\n"
    "editor gets its command line and every answer the session got, files and\n"
    "folder listings included (from the journal, not from the disk), and every\n"
    "picture the session presented is compared with the replay's. Files the\n"
    "session wrote are written in DIR, and nowhere else: a journal that names\n"
    "a file with a folder part, or one that is a symbolic link in DIR, stops\n"
    "the replay there (status 1).\n"
    "\n"
    "  --until N     stop when the editor asks for read N + 1\n"
    "  --screenshot-at N FILE  the picture when the editor asks for read N + 1\n"
    "                (.png or .raw); if the journal ends first, the last picture\n"
    "                the session showed\n"
    "  --shots PREFIX  what each of the session's F12 screenshots showed, as\n"
    "                PREFIX1.png, PREFIX2.png, ...\n"
    "\n"
    "TAPE and the paths given to the options are taken from kobtool's own\n"
    "current directory. Steps left when the editor exits are not played.\n"
    "\n"
    "Exit status: the editor's (0 when a journal ends before the editor did);\n"
    "1 when the tones or a picture could not be written, or a journal's file\n"
    "name was refused; 2 when the tape cannot be read or does not parse\n"
    "(nothing is run then) or the arguments are wrong; 3 when the tape ran\n"
    "out and the editor had not exited 10 virtual seconds later; 4 when the\n"
    "replay of a journal departed from the session.\n";

constexpr const char* verb = "replay";

struct ReplayArguments {
  std::string tape;
  std::string dir;
  std::string data;
  std::string tones;
  std::string journal;
  std::string until;
  std::string picture_at;
  std::string picture_file;
  std::string shots;
  std::vector<std::string> editor_arguments;  // after "--"
  bool help = false;
};

// The options that take one value, and what a missing value should have been.
struct ValueOption {
  const char* name;
  std::string ReplayArguments::*value;
  const char* needs;
};
constexpr ValueOption value_options[] = {
    {"--dir", &ReplayArguments::dir, "a folder"},
    {"--data", &ReplayArguments::data, "a folder"},
    {"--tones", &ReplayArguments::tones, "a file name"},
    {"--journal", &ReplayArguments::journal, "a file name"},
    {"--until", &ReplayArguments::until, "a read count"},
    {"--shots", &ReplayArguments::shots, "a prefix"},
};

// A file or folder the run cannot start without: the line of a file error,
// with the status of arguments that cannot be used (2), as the help says.
int unusable_input(const std::string& file, const std::string& reason) {
  file_error(verb, file, reason);
  return 2;
}

// Takes argv[i] when it is one of replay's options (i moves past its
// values): not_an_option when it is none, 0 when taken, else the usage
// error's status.
constexpr int not_an_option = -1;
int take_option(int argc, char** argv, int& i, ReplayArguments& arguments) {
  const char* value = nullptr;
  if (option_value(argc, argv, i, "--screenshot-at", value)) {
    const char* file = i + 1 < argc ? argv[++i] : nullptr;
    if (value == nullptr || *value == '\0' || file == nullptr || *file == '\0') {
      return usage_error(verb, "--screenshot-at needs N and FILE");
    }
    arguments.picture_at = value;
    arguments.picture_file = file;
    return 0;
  }
  for (const ValueOption& option : value_options) {
    if (!option_value(argc, argv, i, option.name, value)) continue;
    if (value == nullptr || *value == '\0') {
      return usage_error(verb, std::string(option.name) + " needs " + option.needs);
    }
    arguments.*option.value = value;
    return 0;
  }
  return not_an_option;
}

// 0 when the arguments are good, else the exit status after the message.
int parse_arguments(int argc, char** argv, ReplayArguments& arguments) {
  const char* tape = nullptr;
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    // A --help after "--" is the editor's.
    if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
      arguments.help = true;
      return 0;
    }
    if (std::strcmp(argument, "--") == 0) {
      arguments.editor_arguments.assign(argv + i + 1, argv + argc);
      break;
    }
    int status = take_option(argc, argv, i, arguments);
    if (status == not_an_option) status = take_file_name(verb, argument, tape, "one tape");
    if (status != 0) return status;
  }
  if (tape == nullptr) return usage_error(verb, "no tape named");
  arguments.tape = tape;
  return 0;
}

// A read count of --until and --screenshot-at: -1 when not given.
bool parse_count(const std::string& text, int64_t& count) {
  count = -1;
  if (text.empty()) return true;
  long value = 0;
  if (!parse_whole_number(text.c_str(), 0, LONG_MAX, value)) return false;
  count = value;
  return true;
}

// Enters --dir, when given: 0, else the status after the message.
int enter_editor_directory(const ReplayArguments& arguments) {
  if (arguments.dir.empty() || chdir(arguments.dir.c_str()) == 0) return 0;
  return unusable_input(arguments.dir, std::string("cannot enter it: ") + std::strerror(errno));
}

// Puts what the editor printed on standard output.
void print_console_output() {
  const std::string& output = headless_console_output();
  std::fwrite(output.data(), 1, output.size(), stdout);
  std::fflush(stdout);
}

// Writes the picture of --screenshot-at and the session's screenshots of
// --shots; false when one could not be written.
bool write_journal_pictures(const JournalRun& run, const std::string& picture_path,
                            const std::string& shots) {
  bool written = true;
  if (!picture_path.empty() && !write_picture(picture_path, run.replay.picture)) {
    file_error(verb, picture_path, "cannot write the picture");
    written = false;
  }
  for (size_t i = 0; i < run.replay.screenshots.size() && !shots.empty(); ++i) {
    const std::string path = shots + std::to_string(i + 1) + ".png";
    if (!write_picture(path, run.replay.screenshots[i])) {
      file_error(verb, path, "cannot write the picture");
      written = false;
    }
  }
  return written;
}

int replay_journal(const std::string& bytes, const ReplayArguments& arguments) {
  Journal journal;
  int64_t until = -1;
  int64_t picture_at = -1;
  if (!parse_journal(bytes, journal)) return unusable_input(arguments.tape, journal.problem);
  if (!parse_count(arguments.until, until) || !parse_count(arguments.picture_at, picture_at)) {
    return usage_error(verb, "a read count is a whole number 0 or more");
  }
  const std::string picture_path =
      arguments.picture_file.empty() ? "" : fs::absolute(arguments.picture_file).string();
  const std::string shots = arguments.shots.empty() ? "" : fs::absolute(arguments.shots).string();
  if (const int status = enter_editor_directory(arguments); status != 0) return status;

  const JournalRun run = run_journal(std::move(journal), replay_session_entry, until, picture_at);
  print_console_output();
  // A picture asked for and not written fails the run, as a lost tones file does.
  const bool pictures_lost = !write_journal_pictures(run, picture_path, shots);
  std::fprintf(stderr, "kobtool replay: %s\n", describe_journal_run(run).c_str());
  if (!run.replay.refused.empty()) return file_error(verb, arguments.tape, run.replay.refused);
  if (run.replay.diverged || run.replay.frames_differing > 0) return 4;
  if (pictures_lost) return 1;
  if (run.journal_ended || !run.run.exited) return 0;
  return run.run.status;
}

// False with the reason in problem.
bool read_text_file(const std::string& path, std::string& text, std::string& problem) {
  std::error_code error;
  if (fs::is_directory(path, error)) {
    problem = "it is a folder";
    return false;
  }
  if (!read_whole_file(path.c_str(), text)) {
    problem = std::strerror(errno);
    return false;
  }
  return true;
}

bool write_tones(const std::string& path, std::string& error) {
  std::string text;
  for (const HeadlessTone& tone : headless_tones()) {
    const long long start_ms = tone.start_ns / 1'000'000;
    const long long end_ms = tone.end_ns < 0 ? -1 : tone.end_ns / 1'000'000;
    text += std::to_string(tone.hz) + " " + std::to_string(start_ms) + " " +
            std::to_string(end_ms) + "\n";
  }
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  return write_output_file(path, {bytes, text.size()}, error);
}

// The editor's command line for the run after its name (after "--").
std::vector<std::string> editor_arguments;

void run_editor_entry() { editor_entry_with(editor_arguments); }

// Where a tape's run finds and leaves things, each found from kobtool's
// own directory before the editor's is entered.
struct TapePaths {
  std::vector<std::string> data_folders;
  std::string tones;    // "" for none, "-" for standard output
  std::string journal;  // "" for none
};

// 0 with paths filled, else the status after the message.
int find_tape_paths(const ReplayArguments& arguments, TapePaths& paths) {
  paths.data_folders = shipped_data_folders();
  if (!arguments.data.empty()) {
    std::error_code error;
    if (!fs::is_directory(arguments.data, error)) {
      return unusable_input(arguments.data, "no such data folder");
    }
    paths.data_folders = {fs::absolute(arguments.data).string()};
  }
  paths.tones = arguments.tones.empty() || arguments.tones == "-"
                    ? arguments.tones
                    : fs::absolute(arguments.tones).string();
  paths.journal = arguments.journal.empty() ? "" : fs::absolute(arguments.journal).string();
  return 0;
}

// Powers the machine on with the tape scheduled and, with --journal, the
// run journaled as kob journals a session: 0, else the status after the
// message.
int prepare_tape_run(const Tape& tape, const TapePaths& paths,
                     const std::vector<std::string>& arguments) {
  headless_reset();
  headless_set_data_folders(paths.data_folders);
  headless_set_pointer_probe(&pointer_x, &pointer_y);
  schedule_tape(tape);
  editor_arguments = arguments;
  if (!paths.journal.empty() && !record_session_journal(paths.journal, arguments)) {
    return unusable_input(paths.journal, "the journal cannot be written");
  }
  return 0;
}

// How a tape's run ended, as kobtool's exit status.
int tape_run_status(const HeadlessRun& run, bool tones_lost) {
  if (run.watchdog) {
    std::fprintf(stderr,
                 "kobtool replay: the tape ran out and the editor had not exited "
                 "10 virtual seconds later; stopped it\n");
    return 3;
  }
  if (!run.exited) {
    std::fprintf(stderr, "kobtool replay: the editor returned without exiting\n");
    return 1;
  }
  return tones_lost ? 1 : run.status;
}

int replay_tape(const std::string& text, const ReplayArguments& arguments) {
  Tape tape;
  std::string problem;
  if (!parse_tape(text, tape, problem)) return unusable_input(arguments.tape, problem);
  TapePaths paths;
  if (const int status = find_tape_paths(arguments, paths); status != 0) return status;
  if (const int status = enter_editor_directory(arguments); status != 0) return status;
  if (const int status = prepare_tape_run(tape, paths, arguments.editor_arguments); status != 0) {
    return status;
  }

  const HeadlessRun run = headless_run(run_editor_entry);
  // A tape that ends before the editor does leaves the journal as a crash
  // would: without its end.
  journal_power_on();

  print_console_output();
  std::string tones_error;
  const bool tones_lost = !paths.tones.empty() && !write_tones(paths.tones, tones_error);
  if (tones_lost) file_error(verb, paths.tones, tones_error);
  return tape_run_status(run, tones_lost);
}

}  // namespace

int kobtool_replay(int argc, char** argv) {
  ReplayArguments arguments;
  if (const int status = parse_arguments(argc, argv, arguments); status != 0) return status;
  if (arguments.help) {
    std::fputs(replay_help, stdout);
    return 0;
  }
  // The tape or journal is found from here, before the editor's own
  // directory is entered.
  std::string text;
  std::string problem;
  if (!read_text_file(arguments.tape, text, problem)) {
    return unusable_input(arguments.tape, problem);
  }
  if (looks_like_journal(text)) return replay_journal(text, arguments);
  return replay_tape(text, arguments);
}
