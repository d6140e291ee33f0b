// kobtool recover: the work of sessions that did not end cleanly. Without
// arguments it lists their journals; with a journal and an output file it
// replays the journal (in a scratch folder, so nothing the session wrote
// is written again) and writes the object as it stood at the journal's
// last read, byte for byte as Save would have written it.

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "app/session_journal.h"
#include "arguments.h"
#include "files/object_codec.h"
#include "journal_run.h"
#include "output_file.h"
#include "platform/journal/session_folder.h"
#include "scratch_folder.h"
#include "verbs.h"

namespace fs = std::filesystem;

namespace {

// Chooses its work by the file names given: none lists the sessions that did not end cleanly, two
// replay a journal and write the object. The replay runs editor code in this process, so
// encode_object() takes the object from the editor's own state and no object is passed between the
// two steps. A replay that departs from the session shows in the exit status and does not hold the
// object back.
constexpr const char* verb = "recover";

constexpr const char* recover_help =
    "usage: kobtool recover\n"
    "       kobtool recover JOURNAL OUT.KOB\n"
    "\n"
    "Without arguments, lists the journals that sessions of kob left in the\n"
    "sessions folder ($XDG_STATE_HOME/kob/sessions, else\n"
    "~/.local/state/kob/sessions) without ending cleanly: when each began, its\n"
    "object, its counts, whether changes were unsaved, and how it ended.\n"
    "\n"
    "With JOURNAL and OUT.KOB, replays the journal on the virtual machine and\n"
    "writes the object as it stood at the journal's last read to OUT.KOB, as\n"
    "Save would have written it: an existing OUT.KOB is replaced only once the\n"
    "new one is complete, keeping its permissions, owner and links; - writes\n"
    "the object to standard output.\n"
    "\n"
    "Exit status: 0 done; 1 the journal cannot be read, names a file outside\n"
    "the replay's folder, or the file cannot be written; 2 wrong arguments;\n"
    "3 writing the journal failed during the session, so the object is the\n"
    "session's only as far as its journal goes (it is still written);\n"
    "4 the replay departed from the session (the object is still written, as\n"
    "far as the replay got).\n";

// The order of the tests matters: a running session whose journal holds no end yet would be called
// a crash if the first test came later. The caller has already skipped clean ends, so "exited" is
// left for a session that ended by itself but not cleanly.
std::string describe_end(const SessionSummary& session) {
  if (session_still_running(session)) return "still running";
  if (!session.ended) return "ended without a word (crash or kill)";
  if (session.close_requested) return "closed from outside";
  return "exited";
}

int list_unfinished_sessions() {
  const std::string folder = session_folder();
  int listed = 0;
  for (const SessionSummary& session : list_sessions(folder)) {
    if (session.ended_cleanly) continue;
    char started[32];
    const std::time_t start = static_cast<std::time_t>(session.header.start_time);
    std::tm local{};
    localtime_r(&start, &local);
    std::strftime(started, sizeof started, "%Y-%m-%d %H:%M:%S", &local);
    std::printf("%s\n  %s  %s  %lld vertices, %lld triangles  %s  %s\n  in %s, %lld reads\n",
                session.path.c_str(), started,
                session.object_name.empty() ? "(no name)" : session.object_name.c_str(),
                static_cast<long long>(session.vertices), static_cast<long long>(session.polygons),
                session.unsaved ? "UNSAVED CHANGES" : "nothing unsaved",
                describe_end(session).c_str(), session.header.directory.c_str(),
                static_cast<long long>(session.reads));
    // Negative means that writing never failed; 0 already counts as a failure.
    if (session.writing_failed_at >= 0)
      std::printf("  %s\n", early_end_note(session.writing_failed_at).c_str());
    ++listed;
  }
  if (listed == 0) std::printf("No unfinished sessions in %s\n", folder.c_str());
  return 0;
}

int recover_object(const std::string& journal_path, const std::string& out_path) {
  Journal journal;
  if (!read_journal_file(journal_path, journal)) {
    return file_error(verb, journal_path, "not a readable journal: " + journal.problem);
  }
  // Made absolute before the scratch folder is entered, since a relative name would afterwards
  // point into that folder and the object would go with it. "-" stays as it is because
  // write_output_file() compares for exactly that text.
  const std::string out = out_path == "-" ? out_path : fs::absolute(out_path).string();
  // It lasts until the object is written, and goes also when a signal
  // ends kobtool first.
  const ScratchFolder scratch("kobtool-recover");
  if (!scratch.entered()) {
    std::error_code error;
    return file_error(verb, fs::temp_directory_path(error).string(),
                      "no scratch folder for the replay there");
  }
  // The journal is moved into the run, so it must not be used below this line.
  const JournalRun run = run_journal(std::move(journal), replay_session_entry);
  // Returning before any output leaves an existing file at out untouched.
  if (!run.replay.refused.empty()) return file_error(verb, journal_path, run.replay.refused);

  // encode_object() writes through a bare pointer, so the buffer needs its full size first; the
  // length it returns then cuts the buffer to the bytes of the file.
  std::vector<uint8_t> bytes(encoded_object_size());
  bytes.resize(encode_object(bytes.data()));
  std::string problem;
  if (!write_output_file(out, bytes, problem)) return file_error(verb, out_path, problem);
  // The report goes to standard error because standard output may be carrying the object's bytes.
  std::fprintf(stderr, "kobtool recover: %s; wrote %s\n", describe_journal_run(run).c_str(),
               out_path.c_str());
  // A departure outranks a journal that broke off: with one differing picture and
  // writing_failed_at at 120 the status is 4, not 3.
  if (run.replay.diverged || run.replay.frames_differing > 0) return 4;
  // The object is the session's as far as its journal goes, not as it ended.
  return run.writing_failed_at >= 0 ? 3 : 0;
}

}  // namespace

int kobtool_recover(int argc, char** argv) {
  if (help_requested(argc, argv)) {
    std::fputs(recover_help, stdout);
    return 0;
  }
  const char* journal = nullptr;
  const char* out = nullptr;
  for (int i = 1; i < argc; ++i) {
    const int status =
        take_file_name(verb, argv[i], journal, out, "one journal and one object file");
    if (status != 0) return status;
  }
  // This test has to come first: without arguments both names are null, and the next line would
  // turn a plain listing into a usage error.
  if (journal == nullptr) return list_unfinished_sessions();
  if (out == nullptr) return usage_error(verb, "no object file to write named");
  return recover_object(journal, out);
}
