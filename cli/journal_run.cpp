// A journal run's pictures and its line, for replay and recover.
#include "journal_run.h"

#include <cstdio>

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
  if (run.writing_failed_at >= 0) text += "; " + early_end_note(run.writing_failed_at);
  return text;
}
