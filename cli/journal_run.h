// Running the editor on the virtual machine from a session journal, for
// kobtool replay and kobtool recover.
#pragma once

#include <cstdint>
#include <string>

#include "platform/headless/headless.h"
#include "platform/journal/journal.h"

struct JournalRun {
  HeadlessRun run;       // how the editor ended, when it did
  bool journal_ended;    // the journal ran out first (the session did not end in it)
  JournalReplay replay;  // reads, pictures compared, divergence
};

// Replays journal in the current directory (files the session wrote go
// there), stopping before read stop_after + 1 when not -1 and keeping the
// picture before read picture_after + 1 when not -1.
JournalRun run_journal(Journal journal, int64_t stop_after = -1, int64_t picture_after = -1);

// Writes a picture as a screenshot step does: ".png" through the DAC,
// ".raw" as display memory and the DAC. False, writing nothing, for an
// empty picture (the journal ended before the session showed one).
bool write_picture(const std::string& path, const JournalPicture& picture);

// One line about the replay for standard error: reads, pictures compared
// and whether every one matched the session's.
std::string describe_journal_run(const JournalRun& run);
