// What kobtool replay and kobtool recover make of a session journal's run
// (run_journal, platform/headless/journal_run.h): its pictures and its line.
#pragma once

#include <string>

#include "platform/headless/journal_run.h"

// Writes a picture as a screenshot step does: ".png" through the DAC,
// ".raw" as display memory and the DAC. False, writing nothing, for an
// empty picture (the journal ended before the session showed one).
bool write_picture(const std::string& path, const JournalPicture& picture);

// One line about the replay for standard error: reads, pictures compared
// and whether every one matched the session's.
std::string describe_journal_run(const JournalRun& run);
