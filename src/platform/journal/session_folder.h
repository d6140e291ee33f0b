// The folder where every session of the editor leaves its journal
// ($XDG_STATE_HOME/kob/sessions, else ~/.local/state/kob/sessions), and
// what a journal there says about its session without replaying it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/journal/journal_reader.h"

// The folder's path ("" when neither variable gives one).
std::string session_folder();

// A fresh journal's path in folder, named by the start time and process
// id; the folder is created when missing. "" when it cannot be.
std::string new_session_path(const std::string& folder);

// What a journal tells of its session.
struct SessionSummary {
  std::string path;
  JournalHeader header;
  bool ended = false;            // the editor exited (an end record)
  int64_t status = 0;            // its exit status, when it ended
  bool ended_cleanly = false;    // exited with status 0, no close request, nothing unsaved
  bool close_requested = false;  // the window was closed or the terminal interrupted
  bool unsaved = false;          // unsaved changes at the last note
  int64_t vertices = 0;
  int64_t polygons = 0;
  std::string object_name;
  int64_t reads = 0;   // reads recorded
  int64_t frames = 0;  // pictures recorded
  // The reads the journal holds before writing it failed, -1 when it did
  // not: the session's later work is not in it.
  int64_t writing_failed_at = -1;
};
SessionSummary summarize_journal(const std::string& path, const Journal& journal);

// Every journal in folder, oldest first, each summarized from its header
// and records without resolving its reads; unreadable files, and journals
// that claim more than a session could read, are left out.
std::vector<SessionSummary> list_sessions(const std::string& folder);

// Whether the process that wrote the journal still runs.
bool session_still_running(const SessionSummary& session);

// The journals of ended or dead sessions in folder, oldest first: what
// start-up looks at, listed once.
std::vector<SessionSummary> finished_sessions(const std::string& folder);

// Removes all but the keep most recent of the finished sessions.
void prune_sessions(const std::vector<SessionSummary>& finished, int keep);

// The file a clean end touches, so that start-up can tell whether the last
// session that ended was a clean one.
std::string clean_exit_marker(const std::string& folder);

// The journal of the last session when it did not end cleanly and left
// unsaved changes, else nullptr-like (path empty).
// finished is finished_sessions(folder).
SessionSummary unfinished_last_session(const std::string& folder,
                                       const std::vector<SessionSummary>& finished);
