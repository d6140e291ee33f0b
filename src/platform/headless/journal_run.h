// A session journal played on the virtual machine: the editor's entry point
// run with every read answered from the journal, as kobtool replay and
// kobtool recover play it and as the tests do.
#pragma once

#include <cstdint>

#include "platform/headless/headless.h"
#include "platform/journal/journal.h"

struct JournalRun {
  HeadlessRun run;                 // how the editor ended, when it did
  bool journal_ended;              // the journal ran out first (the session did not end in it)
  JournalReplay replay;            // reads, pictures compared, divergence
  int64_t writing_failed_at = -1;  // the journal's, when writing it failed
};

// Powers the machine on and runs entry (the editor's entry point with the
// session's command line) answered from journal, in the current directory
// (files the session wrote go there); stops before read stop_after + 1 when
// not -1 and keeps the picture before read picture_after + 1 when not -1,
// or the last one the session showed when the journal ends first. The
// journal is off again afterwards.
JournalRun run_journal(Journal journal, void (*entry)(), int64_t stop_after = -1,
                       int64_t picture_after = -1);
