// The sessions folder: naming, listing and pruning the journals in it.
#include "platform/journal/session_folder.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Turns the journals in a folder into summaries and picks from them by how their sessions ended.
// Both ways in, a scan of a file's bytes and a Journal already in memory, pass their records in
// order through add_to_summary, so later records build on earlier ones. list_sessions sorts the
// summaries oldest first and finished_sessions keeps that order, on which prune_sessions and
// unfinished_last_session both depend.
constexpr const char* journal_extension = ".kobj";

// A later note overwrites an earlier one of its kind, so the summary ends with the last values
// noted; other kinds change nothing.
void note(SessionSummary& summary, const JournalRecord& record) {
  switch (static_cast<NoteKind>(record.a)) {
    case NoteKind::unsaved: summary.unsaved = record.b != 0; return;
    case NoteKind::vertices: summary.vertices = record.b; return;
    case NoteKind::polygons: summary.polygons = record.b; return;
    case NoteKind::object_name: summary.object_name = record.text; return;
  }
}

// Adds what record says to summary.
void add_to_summary(SessionSummary& summary, const JournalRecord& record) {
  if (record.kind == RecordKind::note) note(summary, record);
  if (record.kind == RecordKind::same) summary.reads += record.a;
  if (record.kind == RecordKind::frame) ++summary.frames;
  if (is_read_record(record.kind)) ++summary.reads;
  if (record.kind == RecordKind::close) summary.close_requested = true;
  if (record.kind == RecordKind::write_failed) summary.writing_failed_at = record.a;
  if (record.kind == RecordKind::end) {
    summary.ended = true;
    summary.status = record.a;
    summary.close_requested = summary.close_requested || record.b != 0;
    // Needs the close request merged just above and the unsaved note from earlier records: status
    // 0 with b = 1 is not a clean end.
    summary.ended_cleanly = record.a == 0 && !summary.close_requested && !summary.unsaved;
  }
}

// The summary of the journal at path from its header and records alone:
// reads are counted, never resolved. False when it is no journal or its
// counts are more than a session's.
bool summarize_journal_file(const std::string& path, SessionSummary& summary) {
  std::string bytes;
  if (!read_whole_file(path.c_str(), bytes)) return false;
  summary = SessionSummary{};
  summary.path = path;
  JournalCounts counts;
  std::string problem;
  bool refused = false;
  // Returns false for two reasons: counts out of bounds set refused and reject the journal, while
  // a write_failed record is taken into the summary first and leaves refused unset.
  const auto take = [&](JournalRecord& record) {
    if (!count_record(counts, record, bytes.size(), problem)) {
      refused = true;
      return false;
    }
    add_to_summary(summary, record);
    return record.kind != RecordKind::write_failed;
  };
  size_t ignored = 0;
  // The scan has to come first in this expression, since it is what sets refused.
  return scan_journal(bytes, summary.header, take, ignored) && !refused;
}

}  // namespace

std::string session_folder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  // A relative or empty value is passed over in favour of HOME.
  if (state != nullptr && state[0] == '/') return std::string(state) + "/kob/sessions";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/state/kob/sessions";
  return "";
}

std::string new_session_path(const std::string& folder) {
  std::error_code error;
  if (folder.empty()) return "";
  fs::create_directories(folder, error);
  // This check decides, not the error from creating: a folder that already exists is fine.
  if (!fs::is_directory(folder, error)) return "";
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char name[64];
  std::strftime(name, sizeof name, "%Y%m%d-%H%M%S", &local);
  return folder + "/" + name + "-" + std::to_string(getpid()) + journal_extension;
}

SessionSummary summarize_journal(const std::string& path, const Journal& journal) {
  SessionSummary summary;
  summary.path = path;
  summary.header = journal.header;
  for (const JournalRecord& record : journal.records) add_to_summary(summary, record);
  // The journal's own field has the last word over what a write_failed record set above.
  summary.writing_failed_at = journal.writing_failed_at;
  return summary;
}

std::vector<SessionSummary> list_sessions(const std::string& folder) {
  std::vector<SessionSummary> sessions;
  std::error_code error;
  // With error passed, a folder that cannot be opened gives an empty list instead of an exception.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    if (entry.path().extension() != journal_extension) continue;
    SessionSummary summary;
    if (!summarize_journal_file(entry.path().string(), summary)) continue;
    sessions.push_back(std::move(summary));
  }
  std::sort(sessions.begin(), sessions.end(), [](const SessionSummary& a, const SessionSummary& b) {
    if (a.header.start_time != b.header.start_time)
      return a.header.start_time < b.header.start_time;
    // Equal start times fall back to the path, so the order does not hang on how the directory is
    // read.
    return a.path < b.path;
  });
  return sessions;
}

bool session_still_running(const SessionSummary& session) {
  // A pid of 0 or below must not reach kill(), which would take it for a group of processes.
  if (session.ended || session.header.pid <= 0) return false;
  if (session.header.pid == getpid()) return true;
  // Signal 0 only probes; EPERM means the process exists but belongs to someone else.
  return kill(static_cast<pid_t>(session.header.pid), 0) == 0 || errno == EPERM;
}

std::vector<SessionSummary> finished_sessions(const std::string& folder) {
  std::vector<SessionSummary> sessions = list_sessions(folder);
  std::erase_if(sessions, [](const SessionSummary& s) { return session_still_running(s); });
  return sessions;
}

void prune_sessions(const std::vector<SessionSummary>& finished, int keep) {
  // With 12 finished and keep 10 the first two, the oldest, go; with 7 the excess is -3 and the
  // loop never runs.
  const int excess = static_cast<int>(finished.size()) - keep;
  for (int i = 0; i < excess; ++i) std::remove(finished[i].path.c_str());
}

std::string clean_exit_marker(const std::string& folder) { return folder + "/last-clean-exit"; }

SessionSummary unfinished_last_session(const std::string& folder,
                                       const std::vector<SessionSummary>& finished) {
  if (finished.empty()) return {};
  const SessionSummary& last = finished.back();
  // A clean exit after the last journal's last write makes that one the
  // last session to end.
  struct stat marker;
  struct stat written;
  // Times compare in whole seconds and a tie counts as clean; if either file cannot be examined,
  // the journal's records decide below.
  if (stat(clean_exit_marker(folder).c_str(), &marker) == 0 &&
      stat(last.path.c_str(), &written) == 0 && marker.st_mtime >= written.st_mtime)
    return {};
  // An editor that ends with changes unsaved has rescued them, unless it
  // says otherwise with a failed status (no rescue file could be written).
  if ((last.ended && last.status == 0) || !last.unsaved) return {};
  return last;
}
