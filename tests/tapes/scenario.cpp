// Runs kobtool replay as a child process in a folder of its own and
// collects what it left; the folder is removed afterwards, so nothing
// leaks from one scenario into the next.
#include "scenario.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "support/scratch_files.h"

// POSIX leaves it to the program to declare this; posix_spawn gets it below so that the child
// inherits the test's own environment.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Extraction stops at the first triple that is incomplete or not numeric, so empty text gives no
// tones. The text "100 3200 4200" gives one tone of 100 Hz lasting 1000 ms.
std::vector<Tone> parse_tones(const std::string& text) {
  std::vector<Tone> tones;
  std::istringstream lines(text);
  Tone tone{};
  while (lines >> tone.hz >> tone.start_ms >> tone.end_ms) tones.push_back(tone);
  return tones;
}

// Runs kobtool with arguments, standard output and error going to files.
int spawn_kobtool(const std::vector<std::string>& arguments, const fs::path& out_path,
                  const fs::path& err_path) {
  // These actions are carried out in the child only, so the test's own descriptors 1 and 2 stay as
  // they are.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  // The pointers borrow the strings in arguments, which must stay unchanged until the spawn is
  // done. The closing null pointer marks the end of the list.
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn takes argv[0] as a path, without searching PATH, and returns an error number
  // instead of setting errno.
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot run " << argv[0];
    return -1;
  }
  int wait_status = 0;
  // A wait interrupted by a signal returns -1 and is repeated; wait_status means something only
  // once the child has been reaped.
  while (waitpid(pid, &wait_status, 0) < 0) {
  }
  // Exit statuses are 0 to 255, so -1 cannot be mistaken for one.
  return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
}

// Only the work folder is the editor's. The console output, the tones and an inline tape lie
// beside it in root, so they never turn up in run.files. The caller creates root and removes it.
ScenarioRun run_tape_file(const fs::path& tape, const fs::path& root,
                          const ScenarioOptions& options) {
  ScenarioRun run;
  const fs::path work = root / "work";
  const fs::path empty_data = root / "no-data";
  fs::create_directories(work);
  fs::create_directories(empty_data);
  if (options.copy_data_files) {
    fs::copy_file(fs::path(KOB_DATA_DIR) / "kob20b.gfx", work / "kob20b.gfx");
    fs::copy_file(fs::path(KOB_DATA_DIR) / "kob20b.pal", work / "kob20b.pal");
  }
  for (const auto& [name, bytes] : options.files) write_test_file(work / name, bytes);

  std::vector<std::string> arguments = {KOBTOOL_PATH, "replay", tape.string(), "--dir",
                                        work.string()};
  if (options.data == DataFolder::empty) {
    arguments.push_back("--data");
    arguments.push_back(empty_data.string());
  }
  const fs::path tones_path = root / "tones.txt";
  if (options.record_tones) {
    arguments.push_back("--tones");
    arguments.push_back(tones_path.string());
  }
  // Everything after "--" belongs to the editor, so replay's own options must all be in place
  // before this.
  if (!options.editor_arguments.empty()) {
    arguments.push_back("--");
    arguments.insert(arguments.end(), options.editor_arguments.begin(),
                     options.editor_arguments.end());
  }
  // canonical needs an existing path, so this comes after the folders are created. The empty data
  // folder is named below exactly as it was passed to --data, without resolving links.
  run.data_folders = fs::canonical(work).string() + " (current directory), ";
  if (options.data == DataFolder::empty) {
    run.data_folders += empty_data.string();
  } else {
    // With kobtool at /opt/bin/kobtool this adds "/opt/bin, /opt/share/kob"; lexically_normal
    // folds the ".." away.
    const fs::path folder = fs::canonical(KOBTOOL_PATH).parent_path();
    run.data_folders +=
        folder.string() + ", " + (folder / ".." / "share" / "kob").lexically_normal().string();
  }
  // This blocks until the child has ended, so the files read below are complete.
  run.status = spawn_kobtool(arguments, root / "stdout.txt", root / "stderr.txt");
  run.output = read_test_file(root / "stdout.txt");
  run.errors = read_test_file(root / "stderr.txt");
  if (options.record_tones) run.tones = parse_tones(read_test_file(tones_path));
  // Subfolders are neither entered nor recorded.
  for (const fs::directory_entry& entry : fs::directory_iterator(work)) {
    if (entry.is_regular_file())
      run.files[entry.path().filename().string()] = read_test_file(entry.path());
  }
  return run;
}

}  // namespace

ScenarioRun run_tape(const std::string& name, const ScenarioOptions& options) {
  const fs::path root = make_temp_folder("kob-scenario-");
  if (root.empty()) return {};
  ScenarioRun run = run_tape_file(fs::path(KOB_TAPES_DIR) / name, root, options);
  remove_folder(root);
  return run;
}

ScenarioRun run_tape_text(const std::string& tape, const ScenarioOptions& options) {
  const fs::path root = make_temp_folder("kob-scenario-");
  // Without a folder nothing runs, and the default result's status of -1 fails a test that expects
  // an exit status.
  if (root.empty()) return {};
  write_test_file(root / "inline.tape", tape);
  ScenarioRun run = run_tape_file(root / "inline.tape", root, options);
  remove_folder(root);
  return run;
}

std::string load_failure_lines(const ScenarioRun& run, const std::string& name) {
  return "\n\nError: could not load editor's graphics\nLooked for " + name +
         " in: " + run.data_folders + "\n";
}

std::string shipped_file(const std::string& name) {
  return read_test_file(fs::path(KOB_DATA_DIR) / name);
}

std::optional<Screenshot> screenshot(const ScenarioRun& run, const std::string& name) {
  const auto found = run.files.find(name);
  // 64000 bytes are the 320 x 200 pixels and 768 the 256 palette entries of three bytes each; the
  // exact size makes the fixed offsets below valid.
  if (found == run.files.end() || found->second.size() != 64000 + 768) return std::nullopt;
  const std::string& bytes = found->second;
  Screenshot shot;
  shot.pixels.assign(bytes.begin(), bytes.begin() + 64000);
  shot.dac.assign(bytes.begin() + 64000, bytes.end());
  return shot;
}

// The text ends in a newline, so further steps can be appended directly.
std::string tape_click(ToolButton button) {
  const Point corner = tool_button_corner(button);
  return "to " + std::to_string(corner.x + tool_button_width / 2) + " " +
         std::to_string(corner.y + tool_button_height / 2) + "\nclick\n";
}
