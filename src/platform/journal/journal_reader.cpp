// Parsing a journal record by record, stopping at the first that is not
// whole, and the bounds a journal's counts are held to.
#include "platform/journal/journal_reader.h"

#include <algorithm>

#include "platform/platform.h"

namespace {

// Everything a session reads from files: the artwork and palette, read
// again after each return from the shell, and the objects it opens, each a
// few dozen kilobytes. A read_again of three bytes repeats up to 64 KiB,
// so without a bound a small journal could claim gigabytes.
constexpr int64_t most_read_bytes = int64_t{256} << 20;

// Polls come at most one a millisecond, and the writer ends a run of
// repeated answers at the first picture a second after its last write, so
// a second of polling costs a journal at least one run record of three
// bytes: about 340 reads a byte at the very most. Eight times that bounds
// what a journal of its size can claim, and so how long its replay runs.
constexpr int64_t most_reads_per_byte = 4096;

// Platform calls between markers are counted in 64 bits; 2^40 of them is
// over thirty years of polling, and keeps every sum far from overflowing.
constexpr int64_t most_calls = int64_t{1} << 40;

bool is_marker(RecordKind kind) {
  return kind == RecordKind::frame || kind == RecordKind::close || kind == RecordKind::shot;
}

// Adds amount to total unless that goes past most: false then.
bool add_within(int64_t& total, int64_t amount, int64_t most) {
  if (amount < 0 || amount > most - total) return false;
  total += amount;
  return true;
}

std::string at_record(size_t index) { return " at record " + std::to_string(index + 1); }

// A read that returned an earlier read's bytes again becomes a read of
// those bytes; false when there was no such read.
bool resolve_read_again(JournalRecord& record, const Journal& journal,
                        const std::vector<size_t>& reads) {
  if (record.kind != RecordKind::read_again) return true;
  if (static_cast<uint64_t>(record.b) >= reads.size()) return false;
  record.kind = RecordKind::read;
  record.bytes = journal.records[reads[static_cast<size_t>(record.b)]].bytes;
  record.b = 0;
  return true;
}

}  // namespace

bool count_record(JournalCounts& counts, const JournalRecord& record, size_t journal_size,
                  std::string& problem) {
  const int64_t most_reads =
      most_reads_per_byte * static_cast<int64_t>(std::min<size_t>(journal_size, 1u << 30));
  const int64_t reads = record.kind == RecordKind::same ? record.a
                        : is_read_record(record.kind)   ? 1
                                                        : 0;
  if (!add_within(counts.reads, reads, most_reads)) {
    problem = (record.kind == RecordKind::same
                   ? "a run of " + std::to_string(record.a) + " repeated reads takes it past "
                   : std::string("it claims more than ")) +
              "the reads a journal of " + std::to_string(journal_size) + " bytes can hold";
    return false;
  }
  if (is_marker(record.kind) && !add_within(counts.calls, record.a, most_calls)) {
    problem = "it claims more platform calls than a session makes (" + std::to_string(record.a) +
              " before one picture)";
    return false;
  }
  const auto bytes = static_cast<int64_t>(record.bytes.size());
  if (record.kind == RecordKind::read && !add_within(counts.read_bytes, bytes, most_read_bytes)) {
    problem = "its reads come to more than 256 MiB, more than a session reads";
    return false;
  }
  return true;
}

bool scan_journal(std::string_view bytes, JournalHeader& header,
                  const std::function<bool(JournalRecord&)>& each, size_t& ignored_bytes) {
  if (!decode_header(bytes, header)) return false;
  JournalRecord record;
  while (!bytes.empty()) {
    std::string_view rest = bytes;
    if (!decode_record(rest, record) || !each(record)) break;
    bytes = rest;
  }
  ignored_bytes = bytes.size();
  return true;
}

bool parse_journal(std::string_view bytes, Journal& journal) {
  journal = Journal{};
  std::vector<size_t> reads;  // where each read is among the records
  JournalCounts counts;
  bool refused = false;
  const auto take = [&](JournalRecord& record) {
    if (record.kind == RecordKind::write_failed) {
      journal.writing_failed_at = record.a;
      return false;
    }
    if (!resolve_read_again(record, journal, reads)) return false;
    if (!count_record(counts, record, bytes.size(), journal.problem)) {
      journal.problem =
          "the journal is refused" + at_record(journal.records.size()) + ": " + journal.problem;
      refused = true;
      return false;
    }
    if (record.kind == RecordKind::read) reads.push_back(journal.records.size());
    journal.records.push_back(std::move(record));
    return true;
  };
  if (!scan_journal(bytes, journal.header, take, journal.ignored_bytes)) {
    journal.problem = "the journal's header is not whole";
    return false;
  }
  if (refused) {
    journal.records.clear();
    return false;
  }
  // The marker of a failed write is the last record the writer made.
  if (journal.writing_failed_at >= 0) {
    JournalRecord marker;
    std::string_view rest = bytes.substr(bytes.size() - journal.ignored_bytes);
    decode_record(rest, marker);
    journal.ignored_bytes = rest.size();
  }
  return true;
}

bool read_journal_file(const std::string& path, Journal& journal) {
  std::string bytes;
  if (!read_whole_file(path.c_str(), bytes)) {
    journal = Journal{};
    journal.problem = "it cannot be read";
    return false;
  }
  return parse_journal(bytes, journal);
}

std::string early_end_note(int64_t writing_failed_at) {
  if (writing_failed_at < 0) return "";
  return "the journal ends early (writing failed at read " + std::to_string(writing_failed_at + 1) +
         "): later work is not in it";
}

bool looks_like_journal(std::string_view bytes) { return bytes.starts_with(journal_magic); }
