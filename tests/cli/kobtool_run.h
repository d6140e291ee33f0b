// Running the real kobtool from a test, in a scratch folder of its own,
// and reading back what it printed and wrote.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch_files.h"

namespace kobtool_test {

namespace fs = std::filesystem;

struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

inline std::vector<uint8_t> read_file_bytes(const fs::path& path) {
  const std::string text = read_test_file(path);
  return {text.begin(), text.end()};
}

// Runs a shell command line with its standard output and error going to
// the files out and err; the exit status (-1 when it did not exit) and
// what the two files then hold.
inline ToolRun run_caught(const std::string& command, const fs::path& out, const fs::path& err) {
  const int raw = std::system((command + " >" + out.string() + " 2>" + err.string()).c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_test_file(out), read_test_file(err)};
}

class KobtoolTest : public testing::Test {
 protected:
  void SetUp() override {
    folder = make_temp_folder("kob-cli-");
    ASSERT_TRUE(fs::exists(tool)) << tool << " is built with the tests";
  }
  void TearDown() override { remove_folder(folder); }

  ToolRun run(const std::string& arguments) {
    return run_caught(tool.string() + " " + arguments, folder / "stdout.txt",
                      folder / "stderr.txt");
  }

  std::string path(const char* name) const { return (folder / name).string(); }

  fs::path folder;
  const fs::path tool = fs::path(KOB_DATA_DIR) / "kobtool";
};

}  // namespace kobtool_test
