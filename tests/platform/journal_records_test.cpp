// The journal's records: every kind reads back as it was written, at the
// ends of its fields' ranges, and a record cut anywhere short is refused,
// so a crash mid-record never yields a wrong record. A few records pinned
// byte for byte keep the journals already written readable.
#include "platform/journal/journal_records.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int64_t most = std::numeric_limits<int64_t>::max();
constexpr int64_t least = std::numeric_limits<int64_t>::min();
constexpr uint32_t all_bits = 0xFFFFFFFFu;

JournalRecord make(RecordKind kind, int64_t a, int64_t b = 0, std::string text = "",
                   std::string other = "", std::string bytes = "", uint32_t hash = 0) {
  JournalRecord record;
  record.kind = kind;
  record.a = a;
  record.b = b;
  record.text = std::move(text);
  record.other = std::move(other);
  record.bytes = std::move(bytes);
  record.hash = hash;
  return record;
}

void expect_same(const JournalRecord& got, const JournalRecord& want) {
  EXPECT_EQ(got.kind, want.kind);
  EXPECT_EQ(got.a, want.a);
  EXPECT_EQ(got.b, want.b);
  EXPECT_EQ(got.hash, want.hash);
  EXPECT_EQ(got.text, want.text);
  EXPECT_EQ(got.other, want.other);
  EXPECT_EQ(got.bytes, want.bytes);
}

const std::string long_name(300, 'N');  // a length that takes two bytes
const std::string with_zeros("\0\x80\xFF", 3);
constexpr auto object_name = static_cast<int64_t>(NoteKind::object_name);
constexpr auto vertices = static_cast<int64_t>(NoteKind::vertices);

// Each kind at 0 and at the ends of its fields: numbers up to the
// largest a record holds, signed ones down to the smallest, flags 0 and 1.
const std::vector<JournalRecord> records_at_the_ends = {
    make(RecordKind::buttons, 0),
    make(RecordKind::buttons, most),
    make(RecordKind::motion, 0, 0),
    make(RecordKind::motion, least, most),
    make(RecordKind::motion, -1, 1),
    make(RecordKind::key_waiting, 0),
    make(RecordKind::key_waiting, 1),
    make(RecordKind::key, 0),
    make(RecordKind::key, most),
    make(RecordKind::same, 0),
    make(RecordKind::same, most),
    make(RecordKind::frame, 0, 0, "", "", "", 0),
    make(RecordKind::frame, most, 0, "", "", "", all_bits),
    make(RecordKind::close, 0),
    make(RecordKind::close, most),
    make(RecordKind::shot, 0),
    make(RecordKind::shot, most),
    make(RecordKind::open, 0, 0, "", ""),
    make(RecordKind::open, 1, 0, long_name, with_zeros),
    make(RecordKind::read, 0, 0, "", "", ""),
    make(RecordKind::read, most, 0, "", "", with_zeros + long_name),
    make(RecordKind::write, 0),
    make(RecordKind::write, most),
    make(RecordKind::flush, 0),
    make(RecordKind::flush, 1),
    make(RecordKind::close_file, 0),
    make(RecordKind::close_file, 1),
    make(RecordKind::rename, 0, 0, "", ""),
    make(RecordKind::rename, 1, 0, with_zeros, long_name),
    make(RecordKind::remove, 0, 0, ""),
    make(RecordKind::remove, 1, 0, long_name),
    make(RecordKind::exists, 0, 0, ""),
    make(RecordKind::exists, 1, 0, with_zeros),
    make(RecordKind::directory, 0, 0, ""),
    make(RecordKind::directory, 1, 0, long_name),
    make(RecordKind::entry, 0),  // no entry: no name
    make(RecordKind::entry, 1, 0, ""),
    make(RecordKind::entry, 3, 0, long_name),
    make(RecordKind::shell, 0),
    make(RecordKind::shell, least),
    make(RecordKind::shell, most),
    make(RecordKind::note, vertices, 0),
    make(RecordKind::note, vertices, least),
    make(RecordKind::note, vertices, most),
    make(RecordKind::note, object_name, 0, ""),
    make(RecordKind::note, object_name, 0, long_name),
    make(RecordKind::end, 0, 0),
    make(RecordKind::end, least, 1),
    make(RecordKind::end, most, 0),
    make(RecordKind::save, 0, 0, ""),
    make(RecordKind::save, 1, 0, long_name),
    make(RecordKind::read_again, 0, 0),
    make(RecordKind::read_again, most, most),
    make(RecordKind::write_failed, 0),
    make(RecordKind::write_failed, most),
};

TEST(JournalRecords, EveryKindReadsBackAndEveryShorterPrefixIsTorn) {
  std::vector<bool> kind_seen(static_cast<size_t>(last_record_kind) + 1, false);
  for (const JournalRecord& record : records_at_the_ends) {
    kind_seen[static_cast<size_t>(record.kind)] = true;
    std::string bytes;
    encode_record(bytes, record);
    SCOPED_TRACE("kind " + std::to_string(static_cast<int>(record.kind)) + ", " +
                 std::to_string(bytes.size()) + " bytes");

    std::string_view in = bytes;
    JournalRecord back;
    ASSERT_TRUE(decode_record(in, back));
    EXPECT_TRUE(in.empty()) << in.size() << " bytes left over";
    expect_same(back, record);

    for (size_t cut = 0; cut < bytes.size(); ++cut) {
      std::string_view prefix = std::string_view(bytes).substr(0, cut);
      JournalRecord torn;
      EXPECT_FALSE(decode_record(prefix, torn)) << "cut after " << cut << " bytes";
    }
  }
  for (size_t kind = 1; kind < kind_seen.size(); ++kind) EXPECT_TRUE(kind_seen[kind]) << kind;
}

// The bytes as journals have always held them.
TEST(JournalRecords, KeepTheirBytes) {
  struct Case {
    JournalRecord record;
    std::string bytes;
  };
  const Case cases[] = {
      {make(RecordKind::buttons, 3), "\x01\x03"},
      {make(RecordKind::motion, -1, 64), std::string("\x02\x01\x80\x01", 4)},
      {make(RecordKind::same, 300), "\x05\xAC\x02"},
      {make(RecordKind::frame, 2, 0, "", "", "", 0x04030201), "\x06\x02\x01\x02\x03\x04"},
      {make(RecordKind::open, 1, 0, "A.KOB", "rb"),
       "\x09\x05"
       "A.KOB\x02rb\x01"},
      {make(RecordKind::read, 2, 0, "", "", "xy"), "\x0A\x02\x02xy"},
      {make(RecordKind::entry, 0), std::string("\x12\x00", 2)},
      {make(RecordKind::entry, 3, 0, "B"),
       "\x12\x03\x01"
       "B"},
      {make(RecordKind::shell, -2), "\x13\x03"},
      {make(RecordKind::note, vertices, 5), "\x14\x02\x0A"},
      {make(RecordKind::note, object_name, 0, "C"),
       "\x14\x04\x01"
       "C"},
      {make(RecordKind::end, 1, 1), "\x15\x02\x01"},
      {make(RecordKind::read_again, 4, 1), "\x17\x04\x01"},
      {make(RecordKind::write_failed, 300), "\x18\xAC\x02"},
  };
  for (const Case& c : cases) {
    std::string bytes;
    encode_record(bytes, c.record);
    EXPECT_EQ(bytes, c.bytes) << "kind " << static_cast<int>(c.record.kind);
  }
}

// A byte that starts no record, a flag other than 0 or 1 and a number
// past 2^63 - 1 make the record bad, as a torn one is.
TEST(JournalRecords, RefuseWhatNoWriterWrites) {
  const std::string bad[] = {
      std::string("\x00\x01", 2),  // kind 0
      std::string(1, static_cast<char>(static_cast<int>(last_record_kind) + 1)) +
          "\x01",  // past the last kind
      "\x03\x02",  // key waiting 2
      "\x0C\x02",  // flush ok 2
      "\x0F\x01"
      "A\x80\x01",     // remove ok 128
      "\x15\x00\x02",  // end, close requested 2
      // same, 2^63 and 2^64 - 1: no count is negative
      std::string("\x05\x80\x80\x80\x80\x80\x80\x80\x80\x80\x01", 11),
      std::string("\x05\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x01", 11),
  };
  for (const std::string& bytes : bad) {
    std::string_view in = bytes;
    JournalRecord record;
    EXPECT_FALSE(decode_record(in, record)) << static_cast<int>(bytes[0]);
  }
}

}  // namespace
