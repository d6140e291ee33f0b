// The editor from its entry point, answered by a journal instead of a tape.
#include "platform/headless/journal_run.h"

namespace {

// A replay ends when its journal does; the machine's watchdog, meant for
// tapes that ran out, must not end it sooner however long the session was.
constexpr int64_t no_watchdog_ns = INT64_MAX / 4;

}  // namespace

JournalRun run_journal(Journal journal, void (*entry)(), int64_t stop_after,
                       int64_t picture_after) {
  headless_reset();
  headless_set_watchdog_ns(no_watchdog_ns);
  JournalRun result{};
  result.writing_failed_at = journal.writing_failed_at;
  journal_replay(std::move(journal), stop_after, picture_after);
  try {
    result.run = headless_run(entry);
  } catch (const JournalStop&) {
    result.journal_ended = true;
  }
  result.replay = journal_replay_state();
  journal_power_on();
  if (!result.replay.pictured && picture_after >= 0 && !result.replay.shown.pixels.empty()) {
    // The journal ended before that read: the picture is the last one the
    // session showed.
    result.replay.picture = result.replay.shown;
    result.replay.pictured = true;
  }
  return result;
}
