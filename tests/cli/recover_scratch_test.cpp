// kobtool recover's scratch folder, where the replay writes what the
// session saved: gone when recover ends, also when a signal ends it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "kobtool_run.h"

namespace fs = std::filesystem;

namespace {

class RecoverScratch : public kobtool_test::KobtoolTest {
 protected:
  void SetUp() override {
    KobtoolTest::SetUp();
    temporary = folder / "tmp";
    fs::create_directory(temporary);
    write_test_file(folder / "session.tape", "wait 2s\nto 10 5\n");
    const kobtool_test::ToolRun recorded =
        run("replay " + path("session.tape") + " --journal " + path("session.kobj"));
    ASSERT_TRUE(fs::exists(folder / "session.kobj")) << recorded.err;
  }

  // Runs kobtool recover on the session's journal with its temporary
  // folder in ours; returns its process id.
  pid_t start_recover(const std::string& out) {
    const pid_t child = fork();
    if (child == 0) {
      setenv("TMPDIR", temporary.c_str(), 1);
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, 1);
      dup2(quiet, 2);
      for (int ending : {SIGINT, SIGTERM, SIGHUP}) ::signal(ending, SIG_DFL);
      execl(tool.c_str(), "kobtool", "recover", path("session.kobj").c_str(), out.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    return child;
  }

  std::vector<std::string> temporary_entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(temporary)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  fs::path temporary;
};

TEST_F(RecoverScratch, ARecoverThatEndsRemovesItsScratchFolder) {
  const pid_t child = start_recover(path("OUT.KOB"));
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_TRUE(fs::exists(folder / "OUT.KOB"));
  EXPECT_EQ(temporary_entries(), std::vector<std::string>{});
}

// OUT.KOB is a FIFO nobody reads, so recover waits on it with its scratch
// folder made until the signal ends it.
TEST_F(RecoverScratch, ASignalThatEndsRecoverRemovesItsScratchFolder) {
  ASSERT_EQ(mkfifo(path("OUT.KOB").c_str(), 0600), 0);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    const pid_t child = start_recover(path("OUT.KOB"));
    // Until the scratch folder is there; a minute is far more than it takes.
    for (int tries = 0; tries < 6000 && temporary_entries().empty(); ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(temporary_entries().size(), 1u);
    kill(child, signal);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    EXPECT_EQ(temporary_entries(), std::vector<std::string>{});
  }
}

}  // namespace
