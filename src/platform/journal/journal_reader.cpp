// Parsing a journal record by record, stopping at the first that is not
// whole.
#include "platform/journal/journal_reader.h"

#include "platform/platform.h"

namespace {

bool take_flag(std::string_view& in, int64_t& value) {
  uint64_t bits = 0;
  if (!take_unsigned(in, bits)) return false;
  value = static_cast<int64_t>(bits);
  return true;
}

bool take_fields(std::string_view& in, JournalRecord& record) {
  switch (record.kind) {
    case RecordKind::buttons:
    case RecordKind::key_waiting:
    case RecordKind::key:
    case RecordKind::same:
    case RecordKind::close:
    case RecordKind::shot:
    case RecordKind::write:
    case RecordKind::flush:
    case RecordKind::close_file: return take_flag(in, record.a);
    case RecordKind::motion: return take_signed(in, record.a) && take_signed(in, record.b);
    case RecordKind::frame: return take_flag(in, record.a) && take_hash(in, record.hash);
    case RecordKind::open:
      return take_text(in, record.text) && take_text(in, record.other) && take_flag(in, record.a);
    case RecordKind::read: return take_flag(in, record.a) && take_text(in, record.bytes);
    case RecordKind::read_again: return take_flag(in, record.a) && take_flag(in, record.b);
    case RecordKind::rename:
      return take_text(in, record.text) && take_text(in, record.other) && take_flag(in, record.a);
    case RecordKind::remove:
    case RecordKind::save:
    case RecordKind::exists:
    case RecordKind::directory: return take_text(in, record.text) && take_flag(in, record.a);
    case RecordKind::entry:
      return take_flag(in, record.a) && ((record.a & 1) == 0 || take_text(in, record.text));
    case RecordKind::shell: return take_signed(in, record.a);
    case RecordKind::note:
      if (!take_flag(in, record.a)) return false;
      if (record.a == static_cast<int64_t>(NoteKind::object_name))
        return take_text(in, record.text);
      return take_signed(in, record.b);
    case RecordKind::end: return take_signed(in, record.a) && take_flag(in, record.b);
  }
  return false;
}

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
    record.kind = static_cast<RecordKind>(rest.front());
    rest.remove_prefix(1);
    const uint8_t kind = static_cast<uint8_t>(record.kind);
    if (kind < static_cast<uint8_t>(RecordKind::buttons) ||
        kind > static_cast<uint8_t>(last_record_kind) || !take_fields(rest, record) ||
        !resolve_read_again(record, journal, reads))
      break;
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
