// kob's session journal: by default one file per session in the user's
// sessions folder, removed again after a clean exit; the ten most recent
// others are kept for recovery and bug reports.
#include "app/session_journal.h"

#include <cstdio>
#include <ctime>

#include "platform/journal/journal.h"
#include "platform/journal/session_folder.h"
#include "ui/editor_state.h"
#include "view3d/object_model.h"

namespace {
constexpr int journals_kept = 10;
}

// The words after kob's name as parse_command_line reads them.
static ParsedCommandLine parse_words(const std::vector<std::string>& words) {
  std::vector<const char*> argv = {"kob"};
  for (const std::string& word : words) argv.push_back(word.c_str());
  argv.push_back(nullptr);
  return parse_command_line(static_cast<int>(argv.size()) - 1, argv.data());
}

void editor_entry_with(const std::vector<std::string>& arguments) {
  editor_entry(parse_words(arguments));
}

void replay_session_entry() { editor_entry_with(journal_replay_header().arguments); }

std::vector<std::string> journalled_arguments(int argc, const char* const* argv,
                                              const ParsedCommandLine& parsed) {
  std::vector<std::string> words;
  const int file = parsed.open_file_argument;
  for (int i = 1; i < argc; ++i) {
    if (i != file) {
      words.push_back(argv[i]);
    } else if (!parsed.arguments.open_file.empty()) {
      words.push_back(parsed.arguments.open_file);
    }
  }
  // A base name that starts with a dash, of a path that did not: no "--"
  // came before it, and one goes at the end, before the name.
  if (file > 0 && !parsed.arguments.open_file.empty() &&
      parse_words(words).arguments.open_file != parsed.arguments.open_file) {
    words.erase(words.begin() + (file - 1));
    words.push_back("--");
    words.push_back(parsed.arguments.open_file);
  }
  return words;
}

void watch_editor_for_journal() {
  journal_watch({&modified, &vertex_count, &polygon_count, file_name});
}

bool record_session_journal(const std::string& path, const std::vector<std::string>& arguments) {
  if (!journal_record_to(path, arguments)) return false;
  journal_keep_after_clean_exit(true);
  watch_editor_for_journal();
  return true;
}

// The start-up line for a last session that ended without saving ("" when
// there is nothing to say).
static std::string unfinished_session_line(const std::string& folder,
                                           const std::vector<SessionSummary>& finished) {
  const SessionSummary last = unfinished_last_session(folder, finished);
  if (last.path.empty()) return "";
  char started[32];
  const std::time_t start = static_cast<std::time_t>(last.header.start_time);
  std::tm local{};
  localtime_r(&start, &local);
  std::strftime(started, sizeof started, "%Y-%m-%d %H:%M", &local);
  const std::string early_end = early_end_note(last.writing_failed_at);
  return "kob: the session of " + std::string(started) + " ended without saving its changes to " +
         (last.object_name.empty() ? std::string("its object") : last.object_name) +
         "; 'kobtool recover " + last.path + " OUT.KOB' gets them back" +
         (early_end.empty() ? "" : " (but " + early_end + ")") + "\n";
}

// Journals the session to path ("" when there is none to write). A journal
// in the sessions folder (sessions_folder, else nullptr) also touches the
// folder's clean-exit marker when the editor exits cleanly.
static void record_session(const std::string& path, const std::vector<std::string>& arguments,
                           bool keep, const std::string* sessions_folder) {
  if (path.empty() || !journal_record_to(path, arguments)) {
    std::fprintf(stderr, "kob: cannot write a session journal%s%s; running without one\n",
                 path.empty() ? "" : " at ", path.c_str());
    return;
  }
  if (sessions_folder != nullptr)
    journal_touch_after_clean_exit(clean_exit_marker(*sessions_folder));
  journal_keep_after_clean_exit(keep);
  watch_editor_for_journal();
}

void start_session_journal(const JournalChoice& choice, const std::vector<std::string>& arguments) {
  if (choice.off) return;
  if (!choice.path.empty()) {
    record_session(choice.path, arguments, choice.keep, nullptr);
    return;
  }
  // Only here is the sessions folder reached, so that a machine that keeps
  // none (the browser) links none of its code.
  if (!journal_sessions_kept()) return;
  const std::string folder = session_folder();
  if (folder.empty()) {
    record_session("", arguments, choice.keep, nullptr);
    return;
  }
  const std::vector<SessionSummary> finished = finished_sessions(folder);
  std::fputs(unfinished_session_line(folder, finished).c_str(), stdout);
  std::fflush(stdout);
  prune_sessions(finished, journals_kept);
  record_session(new_session_path(folder), arguments, choice.keep, &folder);
}
