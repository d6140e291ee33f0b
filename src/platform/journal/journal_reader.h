// Reading a journal back: the header and every whole record, in order.
// Whatever follows the last whole record (a record cut short by a crash,
// or the zeros a power cut can leave) is counted and ignored.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/journal/journal_records.h"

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
