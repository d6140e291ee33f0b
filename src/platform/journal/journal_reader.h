// Reading a journal back: the header and every whole record, in order.
// Whatever follows the last whole record (a record cut short by a crash,
// or the zeros a power cut can leave) is counted and ignored. A journal
// comes from anywhere (they are attached to bug reports), so what its
// records add up to is checked as they come: one that claims more reads,
// more read bytes or more platform calls than a session could make is
// refused before anything is built from it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/journal/journal_records.h"

struct Journal {
  JournalHeader header;
  std::vector<JournalRecord> records;  // every read_again resolved into a read
  size_t ignored_bytes = 0;            // after the last whole record
  // The reads the journal holds before the writer noted that writing it
  // failed; -1 when it did not (the journal may still be cut short by a
  // crash, which leaves no word).
  int64_t writing_failed_at = -1;
  std::string problem;  // why parse_journal refused it
};

// False, with the reason in journal.problem, when bytes do not begin with
// a whole journal header or their records claim more than a session could
// read or do.
bool parse_journal(std::string_view bytes, Journal& journal);

// Reads and parses the file at path; false when it cannot be read or is no
// journal (journal.problem says which).
bool read_journal_file(const std::string& path, Journal& journal);

// What a journal's records add up to, as a listing wants it.
struct JournalCounts {
  int64_t reads = 0;       // the editor's reads, each of a run of repeats counted
  int64_t calls = 0;       // platform calls up to the last marker
  int64_t read_bytes = 0;  // what the file reads returned
};

// Adds record to counts; false, with the reason in problem, when the
// counts go past what a session of a journal of journal_size bytes could
// make.
bool count_record(JournalCounts& counts, const JournalRecord& record, size_t journal_size,
                  std::string& problem);

// Takes the header, then hands each whole record in order to each, without
// building the journal or resolving a read_again; stops early when each
// returns false. False when bytes do not begin with a whole header; else
// ignored_bytes is what followed the last record taken.
bool scan_journal(std::string_view bytes, JournalHeader& header,
                  const std::function<bool(JournalRecord&)>& each, size_t& ignored_bytes);

// What a listing or a replay says of a journal whose writing failed after
// it held reads reads: "the journal ends early (writing failed at read
// N): later work is not in it", N the first read it lost; "" for -1.
std::string early_end_note(int64_t writing_failed_at);

// Whether bytes begin with the journal's magic line.
bool looks_like_journal(std::string_view bytes);
