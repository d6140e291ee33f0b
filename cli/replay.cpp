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

#include "app/command_line.h"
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
    "session wrote are written in DIR.\n"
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
    "1 when the tones or a picture could not be written; 2 when the tape\n"
    "cannot be read or does not parse (nothing is run then) or the arguments\n"
    "are wrong; 3 when the tape ran out and the editor had not exited 10\n"
    "virtual seconds later; 4 when the replay of a journal departed from the\n"
    "session.\n";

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

// False with a message on stderr when the arguments are not usable.
bool parse_arguments(int argc, char** argv, ReplayArguments& arguments) {
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
      arguments.help = true;
      return true;
    }
    if (std::strcmp(argument, "--") == 0) {
      arguments.editor_arguments.assign(argv + i + 1, argv + argc);
      break;
    }
    std::string* option = nullptr;
    if (std::strcmp(argument, "--dir") == 0) option = &arguments.dir;
    if (std::strcmp(argument, "--data") == 0) option = &arguments.data;
    if (std::strcmp(argument, "--tones") == 0) option = &arguments.tones;
    if (std::strcmp(argument, "--journal") == 0) option = &arguments.journal;
    if (std::strcmp(argument, "--until") == 0) option = &arguments.until;
    if (std::strcmp(argument, "--shots") == 0) option = &arguments.shots;
    if (std::strcmp(argument, "--screenshot-at") == 0) {
      if (i + 2 >= argc || argv[i + 1][0] == '\0' || argv[i + 2][0] == '\0') {
        std::fprintf(stderr, "kobtool replay: --screenshot-at needs N and FILE\n");
        return false;
      }
      arguments.picture_at = argv[++i];
      arguments.picture_file = argv[++i];
      continue;
    }
    if (option != nullptr) {
      if (i + 1 >= argc || argv[i + 1][0] == '\0') {
        std::fprintf(stderr, "kobtool replay: %s needs a value\n", argument);
        return false;
      }
      *option = argv[++i];
      continue;
    }
    if (argument[0] == '-' && argument[1] != '\0') {
      std::fprintf(stderr, "kobtool replay: unknown option '%s'\n", argument);
      return false;
    }
    if (!arguments.tape.empty()) {
      std::fprintf(stderr, "kobtool replay: one tape only ('%s' is extra)\n", argument);
      return false;
    }
    arguments.tape = argument;
  }
  if (arguments.tape.empty()) {
    std::fprintf(stderr, "kobtool replay: no tape given\n");
    return false;
  }
  return true;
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

int replay_journal(const std::string& bytes, const ReplayArguments& arguments) {
  Journal journal;
  int64_t until = -1;
  int64_t picture_at = -1;
  if (!parse_journal(bytes, journal)) {
    std::fprintf(stderr, "kobtool replay: %s: the journal's header is not whole\n",
                 arguments.tape.c_str());
    return 2;
  }
  if (!parse_count(arguments.until, until) || !parse_count(arguments.picture_at, picture_at)) {
    std::fprintf(stderr, "kobtool replay: a read count is a whole number 0 or more\n");
    return 2;
  }
  const std::string picture_path =
      arguments.picture_file.empty() ? "" : fs::absolute(arguments.picture_file).string();
  const std::string shots = arguments.shots.empty() ? "" : fs::absolute(arguments.shots).string();
  if (!arguments.dir.empty() && chdir(arguments.dir.c_str()) != 0) {
    std::fprintf(stderr, "kobtool replay: cannot enter '%s': %s\n", arguments.dir.c_str(),
                 std::strerror(errno));
    return 2;
  }

  const JournalRun run = run_journal(std::move(journal), replay_session_entry, until, picture_at);
  const std::string& output = headless_console_output();
  std::fwrite(output.data(), 1, output.size(), stdout);
  std::fflush(stdout);
  // A picture asked for and not written fails the run, as a lost tones file does.
  bool pictures_lost = false;
  if (!picture_path.empty() && !write_picture(picture_path, run.replay.picture)) {
    std::fprintf(stderr, "kobtool replay: cannot write '%s'\n", picture_path.c_str());
    pictures_lost = true;
  }
  for (size_t i = 0; i < run.replay.screenshots.size() && !shots.empty(); ++i) {
    const std::string path = shots + std::to_string(i + 1) + ".png";
    if (!write_picture(path, run.replay.screenshots[i])) {
      std::fprintf(stderr, "kobtool replay: cannot write '%s'\n", path.c_str());
      pictures_lost = true;
    }
  }
  std::fprintf(stderr, "kobtool replay: %s\n", describe_journal_run(run).c_str());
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

// The editor's command line for the run, its name first, as kob gets it.
std::vector<std::string> editor_command_line;

void run_editor_entry() {
  std::vector<const char*> argv;
  for (const std::string& argument : editor_command_line) argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  editor_entry(parse_command_line(static_cast<int>(argv.size()) - 1, argv.data()));
}

}  // namespace

int kobtool_replay(int argc, char** argv) {
  ReplayArguments arguments;
  if (!parse_arguments(argc, argv, arguments)) {
    std::fprintf(stderr, "'kobtool replay --help' tells more.\n");
    return 2;
  }
  if (arguments.help) {
    std::fputs(replay_help, stdout);
    return 0;
  }

  // Everything named on the command line is found from here, before the
  // editor's own directory is entered.
  std::string text;
  std::string problem;
  if (!read_text_file(arguments.tape, text, problem)) {
    std::fprintf(stderr, "kobtool replay: cannot read tape '%s': %s\n", arguments.tape.c_str(),
                 problem.c_str());
    return 2;
  }
  if (looks_like_journal(text)) return replay_journal(text, arguments);
  Tape tape;
  if (!parse_tape(text, tape, problem)) {
    std::fprintf(stderr, "kobtool replay: %s: %s\n", arguments.tape.c_str(), problem.c_str());
    return 2;
  }
  std::vector<std::string> data_folders = shipped_data_folders();
  if (!arguments.data.empty()) {
    std::error_code error;
    if (!fs::is_directory(arguments.data, error)) {
      std::fprintf(stderr, "kobtool replay: no data folder '%s'\n", arguments.data.c_str());
      return 2;
    }
    data_folders = {fs::absolute(arguments.data).string()};
  }
  const std::string tones_path = arguments.tones.empty() || arguments.tones == "-"
                                     ? arguments.tones
                                     : fs::absolute(arguments.tones).string();
  const std::string journal_path =
      arguments.journal.empty() ? "" : fs::absolute(arguments.journal).string();
  if (!arguments.dir.empty() && chdir(arguments.dir.c_str()) != 0) {
    std::fprintf(stderr, "kobtool replay: cannot enter '%s': %s\n", arguments.dir.c_str(),
                 std::strerror(errno));
    return 2;
  }

  headless_reset();
  headless_set_data_folders(data_folders);
  headless_set_pointer_probe(&pointer_x, &pointer_y);
  schedule_tape(tape);
  editor_command_line = {"kob"};
  editor_command_line.insert(editor_command_line.end(), arguments.editor_arguments.begin(),
                             arguments.editor_arguments.end());
  if (!journal_path.empty()) {
    if (!journal_record_to(journal_path, arguments.editor_arguments)) {
      std::fprintf(stderr, "kobtool replay: cannot write '%s'\n", journal_path.c_str());
      return 2;
    }
    journal_keep_after_clean_exit(true);
    watch_editor_for_journal();
  }
  const HeadlessRun run = headless_run(run_editor_entry);
  // A tape that ends before the editor does leaves the journal as a crash
  // would: without its end.
  journal_power_on();

  const std::string& output = headless_console_output();
  std::fwrite(output.data(), 1, output.size(), stdout);
  std::fflush(stdout);
  std::string tones_error;
  const bool tones_lost = !tones_path.empty() && !write_tones(tones_path, tones_error);
  if (tones_lost) {
    std::fprintf(stderr, "kobtool replay: cannot write '%s': %s\n", tones_path.c_str(),
                 tones_error.c_str());
  }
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
