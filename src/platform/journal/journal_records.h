// The journal's records: one table (journal_records.cpp) gives each kind's
// fields in order, how each is written and where its value lives in a
// JournalRecord. The writer encodes every record through it and the reader
// decodes every record through it, so the two never disagree on a kind.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/journal/journal_format.h"

// One record; which fields it has and what they mean depend on kind (the
// table in journal_records.cpp).
struct JournalRecord {
  RecordKind kind = RecordKind::same;
  int64_t a = 0;      // the first number: value, dx, count, delta, items, ok, status, which, flags
  int64_t b = 0;      // the second number: dy, earlier read, note value, close requested
  uint32_t hash = 0;  // frame
  std::string text;   // name, path, from, note text
  std::string other;  // mode, to
  std::string bytes;  // what a read returned
};

// Appends the kind byte and the fields of record.
void encode_record(std::string& out, const JournalRecord& record);

// Takes one record from the front of in; false, leaving in unusable, when
// in does not begin with a whole good record (a torn one, a kind byte that
// starts none, a flag other than 0 or 1, a number above 2^63 - 1).
bool decode_record(std::string_view& in, JournalRecord& record);

// Whether a record is one read of the editor's (a run of repeats is as
// many reads as its count; markers, notes and the end are none).
bool is_read_record(RecordKind kind);

// The input reads (buttons, motion, key waiting, key) come in runs of
// repeats (RecordKind::same), each repeating the last answer of its kind.
// Before the first record of a kind that answer is this one, for the
// writer that leaves it out and the replay that gives it.
JournalRecord input_before_first(RecordKind kind);

// Tables of the last answer of each input kind are indexed by kind.
constexpr size_t input_kind_slots = static_cast<size_t>(RecordKind::key) + 1;
