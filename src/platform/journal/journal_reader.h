// Reading a journal back: the header and every whole record, in order.
// Whatever follows the last whole record (a record cut short by a crash,
// or the zeros a power cut can leave) is counted and ignored.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/journal/journal_format.h"

// One record; which fields mean what depends on kind (journal_format.h).
struct JournalRecord {
  RecordKind kind = RecordKind::same;
  int64_t a = 0;      // the first number: value, dx, count, delta, items, ok, status, which
  int64_t b = 0;      // the second number: dy, ok of open and rename, close requested
  uint32_t hash = 0;  // frame
  std::string text;   // name, path, from, note text
  std::string other;  // mode, to
  std::string bytes;  // what a read returned
};

struct Journal {
  JournalHeader header;
  std::vector<JournalRecord> records;
  size_t ignored_bytes = 0;  // after the last whole record
};

// False when bytes do not begin with a whole journal header.
bool parse_journal(std::string_view bytes, Journal& journal);

// Reads and parses the file at path; false when it cannot be read or is no
// journal.
bool read_journal_file(const std::string& path, Journal& journal);

// Whether bytes begin with the journal's magic line.
bool looks_like_journal(std::string_view bytes);
