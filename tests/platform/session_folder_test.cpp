// The sessions folder: start-up keeps the ten most recent journals of
// sessions that are over and never touches one whose editor still runs or
// a file that is no journal; the last session is reported only when it
// ended without saving its changes and no clean exit came after it.
#include "platform/journal/session_folder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/app_support.h"
#include "support/scratch_files.h"

namespace fs = std::filesystem;

namespace {

// A process id that no process has any more: a child that has exited and
// been waited for.
int64_t dead_pid() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return child;
}

struct Written {
  int64_t start_time;
  int64_t pid;
  bool ended;          // an end record (with status)
  bool unsaved;        // a note of unsaved changes
  bool close_request;  // the window was closed
  int64_t status = 0;  // of the end record
};

// The bytes a session like that leaves behind.
std::string journal_bytes(const Written& w) {
  JournalHeader header;
  header.start_time = w.start_time;
  header.pid = w.pid;
  header.directory = "/home/someone";
  std::string bytes = encode_header(header);
  if (w.unsaved) {
    bytes.push_back(static_cast<char>(RecordKind::note));
    put_unsigned(bytes, static_cast<uint64_t>(NoteKind::unsaved));
    put_signed(bytes, 1);
    bytes.push_back(static_cast<char>(RecordKind::note));
    put_unsigned(bytes, static_cast<uint64_t>(NoteKind::object_name));
    put_text(bytes, "A.KOB");
  }
  if (w.ended) {
    bytes.push_back(static_cast<char>(RecordKind::end));
    put_signed(bytes, w.status);
    put_unsigned(bytes, w.close_request ? 1 : 0);
  }
  return bytes;
}

std::vector<std::string> names_in(const std::string& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Sets the variable, or removes it for nullptr.
void set_variable(const char* name, const char* value) {
  if (value != nullptr) {
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
}

std::string journal_name(int i) { return "session-" + std::to_string(100 + i) + ".kobj"; }

TEST(SessionFolder, PruningKeepsTheTenMostRecentOfTheSessionsThatAreOver) {
  const std::string folder = make_temp_folder();
  const int64_t gone = dead_pid();
  // Fourteen sessions that are over, written in an order other than their
  // start times: clean ends, kills (no end record) and closed windows.
  constexpr int sessions = 14;
  for (int i = 0; i < sessions; ++i) {
    const int order = (i * 5) % sessions;
    const Written w{1'000'000 + order * 60, gone, order % 3 != 1, order % 2 == 0, order % 3 == 2};
    write_test_file(folder + "/" + journal_name(order), journal_bytes(w));
  }
  // The oldest of all, but its editor is this very process: still running.
  write_test_file(folder + "/running.kobj", journal_bytes({10, getpid(), false, true, false}));
  // Neither journals nor the marker are the pruning's business.
  write_test_file(folder + "/notes.txt", "mine");
  write_test_file(folder + "/broken.kobj", "KOB jou");
  write_test_file(clean_exit_marker(folder), "");

  prune_sessions(finished_sessions(folder), 10);

  std::vector<std::string> expected = {"broken.kobj", "last-clean-exit", "notes.txt",
                                       "running.kobj"};
  for (int i = sessions - 10; i < sessions; ++i) expected.push_back(journal_name(i));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names_in(folder), expected);

  // Pruning again changes nothing; keeping fewer removes the oldest.
  prune_sessions(finished_sessions(folder), 10);
  EXPECT_EQ(names_in(folder), expected);
  prune_sessions(finished_sessions(folder), 1);
  EXPECT_EQ(names_in(folder),
            (std::vector<std::string>{"broken.kobj", "last-clean-exit", "notes.txt", "running.kobj",
                                      journal_name(sessions - 1)}));
  remove_folder(folder);
}

// The last session before b.kobj was killed with unsaved changes too:
// only a session still running is passed over for it.
TEST(SessionFolder, TheLastSessionIsReportedOnlyWhenItLostUnsavedWork) {
  const int64_t gone = dead_pid();
  struct Case {
    const char* what;
    Written last;
    bool marker_after;     // a clean exit touched the marker after the last journal
    std::string reported;  // the journal reported, "" for none
  };
  const Case cases[] = {
      {"killed with unsaved changes", {2000, gone, false, true, false}, false, "b.kobj"},
      {"killed with nothing unsaved", {2000, gone, false, false, false}, false, ""},
      {"ended cleanly", {2000, gone, true, false, false}, false, ""},
      {"window closed: the rescue file has it", {2000, gone, true, true, true}, false, ""},
      {"window closed: no rescue file could be written",
       {2000, gone, true, true, true, 1},
       false,
       "b.kobj"},
      {"still running", {2000, getpid(), false, true, false}, false, "a.kobj"},
      {"a clean exit came after it", {2000, gone, false, true, false}, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = make_temp_folder();
    write_test_file(folder + "/a.kobj", journal_bytes({1000, gone, false, true, false}));
    write_test_file(folder + "/b.kobj", journal_bytes(c.last));
    if (c.marker_after) {
      write_test_file(clean_exit_marker(folder), "");
      fs::last_write_time(clean_exit_marker(folder),
                          fs::last_write_time(folder + "/b.kobj") + std::chrono::seconds(2));
    }
    const SessionSummary last = unfinished_last_session(folder, finished_sessions(folder));
    EXPECT_EQ(last.path, c.reported.empty() ? "" : folder + "/" + c.reported);
    EXPECT_EQ(last.object_name, c.reported.empty() ? "" : "A.KOB");
    remove_folder(folder);
  }
}

TEST(SessionFolder, StateHomeOrHome) {
  struct Case {
    const char* state;
    const char* home;
    std::string folder;
  };
  const Case cases[] = {
      {"/st", "/h", "/st/kob/sessions"},
      {nullptr, "/h", "/h/.local/state/kob/sessions"},
      {"relative", "/h", "/h/.local/state/kob/sessions"},  // only an absolute one counts
      {"", "", ""},
      {nullptr, nullptr, ""},
  };
  const char* state = std::getenv("XDG_STATE_HOME");
  const char* home = std::getenv("HOME");
  const std::string state_before = state != nullptr ? state : "";
  const std::string home_before = home != nullptr ? home : "";
  for (const Case& c : cases) {
    set_variable("XDG_STATE_HOME", c.state);
    set_variable("HOME", c.home);
    EXPECT_EQ(session_folder(), c.folder) << (c.state != nullptr ? c.state : "(none)");
  }
  set_variable("XDG_STATE_HOME", state != nullptr ? state_before.c_str() : nullptr);
  set_variable("HOME", home != nullptr ? home_before.c_str() : nullptr);
}

}  // namespace
