// Parsing a journal record by record, stopping at the first that is not
// whole.
#include "platform/journal/journal_reader.h"

#include "platform/platform.h"

namespace {

// A read that returned an earlier read's bytes again becomes a read of
// those bytes; false when there was no such read.
bool resolve_read_again(JournalRecord& record, const Journal& journal,
                        const std::vector<size_t>& reads) {
  if (record.kind != RecordKind::read_again) return true;
  if (record.b < 0 || static_cast<uint64_t>(record.b) >= reads.size()) return false;
  record.kind = RecordKind::read;
  record.bytes = journal.records[reads[static_cast<size_t>(record.b)]].bytes;
  record.b = 0;
  return true;
}

}  // namespace

bool parse_journal(std::string_view bytes, Journal& journal) {
  journal = Journal{};
  if (!decode_header(bytes, journal.header)) return false;
  std::vector<size_t> reads;  // where each read is among the records
  while (!bytes.empty()) {
    std::string_view rest = bytes;
    JournalRecord record;
    if (!decode_record(rest, record) || !resolve_read_again(record, journal, reads)) break;
    if (record.kind == RecordKind::read) reads.push_back(journal.records.size());
    journal.records.push_back(std::move(record));
    bytes = rest;
  }
  journal.ignored_bytes = bytes.size();
  return true;
}

bool read_journal_file(const std::string& path, Journal& journal) {
  std::string bytes;
  return read_whole_file(path.c_str(), bytes) && parse_journal(bytes, journal);
}

bool looks_like_journal(std::string_view bytes) { return bytes.starts_with(journal_magic); }
