// The journal reader holds what a journal claims to what a session can
// make: a journal that repeats an earlier read past 256 MiB, runs more
// repeated reads than its size can hold or counts more platform calls than
// 64 bits add up is refused at once, with the reason; the listing of the
// sessions folder counts reads without resolving them.
#include "platform/journal/journal_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/journal/session_folder.h"
#include "support/scratch_files.h"

namespace {

constexpr int64_t most = std::numeric_limits<int64_t>::max();

JournalRecord make(RecordKind kind, int64_t a, int64_t b = 0, std::string bytes = "") {
  JournalRecord record;
  record.kind = kind;
  record.a = a;
  record.b = b;
  record.bytes = std::move(bytes);
  return record;
}

std::string journal_of(const std::vector<JournalRecord>& records) {
  JournalHeader header;
  header.start_time = 1;
  header.pid = 1;
  std::string bytes = encode_header(header);
  for (const JournalRecord& record : records) encode_record(bytes, record);
  return bytes;
}

// One read of 64 KiB and then that read again, times times.
std::vector<JournalRecord> read_again_flood(int times) {
  std::vector<JournalRecord> records = {make(RecordKind::read, 1, 0, std::string(65536, 'x'))};
  for (int i = 0; i < times; ++i) records.push_back(make(RecordKind::read_again, 1, 0));
  return records;
}

TEST(JournalReader, RefusesWhatNoSessionCouldHaveRead) {
  struct Case {
    const char* what;
    std::vector<JournalRecord> records;
    std::string problem;  // after "the journal is refused at record N: "
  };
  const Case cases[] = {
      {"a read of 64 KiB again 5000 times", read_again_flood(5000),
       "at record 4097: its reads come to more than 256 MiB, more than a session reads"},
      {"a run of 2^63 - 1 repeats",
       {make(RecordKind::buttons, 1), make(RecordKind::same, most)},
       "at record 2: a run of 9223372036854775807 repeated reads takes it past the reads a "
       "journal of 30 bytes can hold"},
      {"a picture 2^63 - 1 calls on",
       {make(RecordKind::frame, 5), make(RecordKind::frame, most)},
       "at record 2: it claims more platform calls than a session makes (9223372036854775807 "
       "before one picture)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Journal journal;
    EXPECT_FALSE(parse_journal(journal_of(c.records), journal));
    EXPECT_EQ(journal.problem, "the journal is refused " + c.problem);
    EXPECT_TRUE(journal.records.empty());
  }
}

// Up to the bounds a journal reads as it always did: 4096 repeats of a
// 64 KiB read are 256 MiB exactly.
TEST(JournalReader, ReadsAJournalWithinTheBounds) {
  Journal journal;
  ASSERT_TRUE(parse_journal(journal_of(read_again_flood(4095)), journal)) << journal.problem;
  EXPECT_EQ(journal.records.size(), 4096u);
  EXPECT_EQ(journal.records.back().kind, RecordKind::read);
  EXPECT_EQ(journal.records.back().bytes.size(), 65536u);
  EXPECT_EQ(journal.writing_failed_at, -1);
}

// The listing reads each journal's header and counts its records: a
// journal whose reads resolve past the bound is still listed, its reads
// counted, none of them copied.
TEST(JournalReader, ListingCountsReadsWithoutResolvingThem) {
  const std::string folder = make_temp_folder();
  std::vector<JournalRecord> records = read_again_flood(20000);
  records.push_back(make(RecordKind::same, 7));
  write_test_file(folder + "/flood.kobj", journal_of(records));
  const std::vector<SessionSummary> sessions = list_sessions(folder);
  ASSERT_EQ(sessions.size(), 1u);
  EXPECT_EQ(sessions[0].reads, 20001 + 7);
  Journal journal;
  EXPECT_FALSE(read_journal_file(folder + "/flood.kobj", journal));
  remove_folder(folder);
}

}  // namespace
