// The editor from its entry point, answered by a journal instead of a tape.
#include "journal_run.h"

#include <cstdio>

#include "app/session_journal.h"

namespace {

// A replay ends when its journal does; the machine's watchdog, meant for
// tapes that ran out, must not end it sooner however long the session was.
constexpr int64_t no_watchdog_ns = INT64_MAX / 4;

}  // namespace

JournalRun run_journal(Journal journal, int64_t stop_after, int64_t picture_after) {
  headless_reset();
  headless_set_watchdog_ns(no_watchdog_ns);
  journal_replay(std::move(journal), stop_after, picture_after);
  JournalRun result{};
  try {
    result.run = headless_run(replay_session_entry);
  } catch (const JournalStop&) {
    result.journal_ended = true;
  }
  result.replay = journal_replay_state();
  if (!result.replay.pictured && picture_after >= 0 && !result.replay.shown.pixels.empty()) {
    // The journal ended before that read: the picture is the last one the
    // session showed.
    result.replay.picture = result.replay.shown;
    result.replay.pictured = true;
  }
  return result;
}

bool write_picture(const std::string& path, const JournalPicture& picture) {
  // A journal cut before the session's first picture leaves none to write.
  if (picture.pixels.size() != display_size || picture.dac.size() != dac_size) return false;
  if (path.ends_with(".raw") || path.ends_with(".RAW"))
    return headless_write_raw_picture(path, picture.pixels.data(), picture.dac.data());
  return headless_write_png_picture(path, picture.pixels.data(), picture.dac.data());
}

std::string describe_journal_run(const JournalRun& run) {
  const JournalReplay& replay = run.replay;
  char line[160];
  std::snprintf(line, sizeof line, "%lld reads, %lld pictures compared, %lld differing",
                static_cast<long long>(replay.reads), static_cast<long long>(replay.frames_checked),
                static_cast<long long>(replay.frames_differing));
  std::string text = line;
  if (!replay.first_difference.empty()) text += "; first: " + replay.first_difference;
  return text;
}
