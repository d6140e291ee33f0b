// Running one tape through `kobtool replay` in a fresh process and a fresh
// folder, and reading what the run left: exit status, console output,
// files, screenshots and tones.
//
//   ScenarioOptions options;
//   options.files["OLD.KOB"] = bytes;
//   ScenarioRun run = run_tape("startup_exit.tape", options);
//   EXPECT_EQ(run.status, 0);
//   Screenshot shot = screenshot(run, "after.raw");
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ui/screen_layout.h"

// Where the editor finds its artwork and palette besides its current
// directory.
enum class DataFolder {
  shipped,  // the folder beside kobtool, with the built artwork and palette
  empty,    // an empty folder: only the current directory counts
};

struct ScenarioOptions {
  DataFolder data = DataFolder::shipped;
  // Copy the shipped artwork and palette into the editor's directory.
  bool copy_data_files = false;
  // Files put into the editor's directory before the run (name -> bytes).
  std::map<std::string, std::string> files;
  // Ask replay for its record of tones.
  bool record_tones = false;
  // The editor's command line after its name (replay passes it after --).
  std::vector<std::string> editor_arguments;
};

struct Tone {
  int hz;
  int64_t start_ms;
  int64_t end_ms;  // -1 when it still sounded at the end
};

struct ScenarioRun {
  int status = -1;     // kobtool's exit status; -1 when it died of a signal
  std::string output;  // standard output: the editor's console output
  std::string errors;  // standard error
  // Every regular file in the editor's directory after the run, the ones
  // put there beforehand included (name -> bytes).
  std::map<std::string, std::string> files;
  std::vector<Tone> tones;  // with record_tones
  // Where the editor looked for its artwork and palette, as a failed
  // start-up names them: "DIR (current directory), FOLDER, ...".
  std::string data_folders;
};

// The two lines a start-up without the data file name prints.
std::string load_failure_lines(const ScenarioRun& run, const std::string& name);

// Replays tests/tapes/NAME.
ScenarioRun run_tape(const std::string& name, const ScenarioOptions& options = {});

// Replays a tape given as text, for tapes made up inside a test.
ScenarioRun run_tape_text(const std::string& tape, const ScenarioOptions& options = {});

// The bytes of a shipped data file ("kob20b.gfx", "kob20b.pal").
std::string shipped_file(const std::string& name);

// A ".raw" screenshot: display memory and the DAC at one instant.
struct Screenshot {
  std::vector<uint8_t> pixels;  // 320 x 200 palette indices, row-major
  std::vector<uint8_t> dac;     // 768 bytes, red, green, blue 0..63

  uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * 320 + x]; }
};

// The .raw screenshot the run wrote as NAME; nothing when the run left no
// such file or it has the wrong size.
std::optional<Screenshot> screenshot(const ScenarioRun& run, const std::string& name);

// The tape's steps that click the middle of a tool button.
std::string tape_click(ToolButton button);
