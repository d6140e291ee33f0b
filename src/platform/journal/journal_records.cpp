// The journal's records, field by field, from one table.
#include "platform/journal/journal_records.h"

#include <cstdint>
#include <iterator>

namespace {

// How a field is written.
enum class FieldType : uint8_t {
  number,         // unsigned LEB128
  signed_number,  // zigzag, then unsigned LEB128
  flag,           // a number that is 0 or 1; anything else makes the record bad
  string,         // its length as a number, then its bytes
  hash32,         // four bytes, least significant first
};

// Where a field's value lives in a JournalRecord.
enum class FieldSlot : uint8_t { a, b, hash, text, other, bytes };

// Whether a field is there: most always are; two kinds have a field that
// depends on their first.
enum class FieldPresence : uint8_t {
  always,
  when_a_has_bit_0,      // entry: a name only when there is an entry
  when_a_is_name_note,   // note: the object's name is text ...
  when_a_is_number_note  // ... every other note a signed number
};

struct RecordField {
  FieldType type;
  FieldSlot slot;
  FieldPresence presence = FieldPresence::always;
};

struct RecordLayout {
  RecordKind kind;
  uint8_t field_count;
  RecordField fields[3];
};

using enum FieldType;
using enum FieldPresence;
constexpr FieldSlot in_a = FieldSlot::a;
constexpr FieldSlot in_b = FieldSlot::b;
constexpr FieldSlot in_hash = FieldSlot::hash;
constexpr FieldSlot in_text = FieldSlot::text;
constexpr FieldSlot in_other = FieldSlot::other;
constexpr FieldSlot in_bytes = FieldSlot::bytes;

// By kind: what a read answered, what a marker says (the calls since the
// last marker), what a note shows.
constexpr RecordLayout layouts[] = {
    {RecordKind{0}, 0, {}},  // kind 0 starts no record: a tail of zeros is none
    {RecordKind::buttons, 1, {{number, in_a}}},
    {RecordKind::motion, 2, {{signed_number, in_a}, {signed_number, in_b}}},  // dx, dy
    {RecordKind::key_waiting, 1, {{flag, in_a}}},
    {RecordKind::key, 1, {{number, in_a}}},
    {RecordKind::same, 1, {{number, in_a}}},                      // how many reads repeat
    {RecordKind::frame, 2, {{number, in_a}, {hash32, in_hash}}},  // calls, picture
    {RecordKind::close, 1, {{number, in_a}}},                     // calls
    {RecordKind::shot, 1, {{number, in_a}}},                      // calls
    {RecordKind::open, 3, {{string, in_text}, {string, in_other}, {flag, in_a}}},  // name, mode
    {RecordKind::read, 2, {{number, in_a}, {string, in_bytes}}},                   // items, bytes
    {RecordKind::write, 1, {{number, in_a}}},                                      // items
    {RecordKind::flush, 1, {{flag, in_a}}},
    {RecordKind::close_file, 1, {{flag, in_a}}},
    {RecordKind::rename, 3, {{string, in_text}, {string, in_other}, {flag, in_a}}},  // from, to
    {RecordKind::remove, 2, {{string, in_text}, {flag, in_a}}},
    {RecordKind::exists, 2, {{string, in_text}, {flag, in_a}}},
    {RecordKind::directory, 2, {{string, in_text}, {flag, in_a}}},
    // flags 1 there is an entry, 2 it is a regular file; then its name
    {RecordKind::entry, 2, {{number, in_a}, {string, in_text, when_a_has_bit_0}}},
    {RecordKind::shell, 1, {{signed_number, in_a}}},  // status
    {RecordKind::note,
     3,
     {{number, in_a},  // which
      {string, in_text, when_a_is_name_note},
      {signed_number, in_b, when_a_is_number_note}}},
    {RecordKind::end, 2, {{signed_number, in_a}, {flag, in_b}}},  // status, close requested
    {RecordKind::save, 2, {{string, in_text}, {flag, in_a}}},
    {RecordKind::read_again, 2, {{number, in_a}, {number, in_b}}},  // items, earlier read
    {RecordKind::write_failed, 1, {{number, in_a}}},  // the reads the journal holds before it
};
static_assert(std::size(layouts) == static_cast<size_t>(last_record_kind) + 1);

constexpr bool layouts_in_kind_order() {
  for (size_t k = 0; k < std::size(layouts); ++k)
    if (static_cast<size_t>(layouts[k].kind) != k) return false;
  return true;
}
static_assert(layouts_in_kind_order());

bool present(FieldPresence presence, int64_t a) {
  switch (presence) {
    case always: return true;
    case when_a_has_bit_0: return (a & 1) != 0;
    case when_a_is_name_note: return a == static_cast<int64_t>(NoteKind::object_name);
    case when_a_is_number_note: return a != static_cast<int64_t>(NoteKind::object_name);
  }
  return false;
}

int64_t number_in(const JournalRecord& record, FieldSlot slot) {
  return slot == FieldSlot::b ? record.b : record.a;
}

int64_t& number_slot(JournalRecord& record, FieldSlot slot) {
  return slot == FieldSlot::b ? record.b : record.a;
}

const std::string& text_in(const JournalRecord& record, FieldSlot slot) {
  if (slot == FieldSlot::other) return record.other;
  if (slot == FieldSlot::bytes) return record.bytes;
  return record.text;
}

std::string& text_slot(JournalRecord& record, FieldSlot slot) {
  if (slot == FieldSlot::other) return record.other;
  if (slot == FieldSlot::bytes) return record.bytes;
  return record.text;
}

void put_field(std::string& out, const RecordField& field, const JournalRecord& record) {
  switch (field.type) {
    case number: put_unsigned(out, static_cast<uint64_t>(number_in(record, field.slot))); return;
    case signed_number: put_signed(out, number_in(record, field.slot)); return;
    case flag: put_unsigned(out, number_in(record, field.slot) != 0 ? 1 : 0); return;
    case string: put_text(out, text_in(record, field.slot)); return;
    case hash32: put_hash(out, record.hash); return;
  }
}

bool take_field(std::string_view& in, const RecordField& field, JournalRecord& record) {
  uint64_t bits = 0;
  switch (field.type) {
    case number:
      // No count or value of a session comes near 2^63: above it the
      // record is bad rather than a negative number.
      if (!take_unsigned(in, bits) || bits > static_cast<uint64_t>(INT64_MAX)) return false;
      number_slot(record, field.slot) = static_cast<int64_t>(bits);
      return true;
    case signed_number: return take_signed(in, number_slot(record, field.slot));
    case flag:
      if (!take_unsigned(in, bits) || bits > 1) return false;
      number_slot(record, field.slot) = static_cast<int64_t>(bits);
      return true;
    case string: return take_text(in, text_slot(record, field.slot));
    case hash32: return take_hash(in, record.hash);
  }
  return false;
}

const RecordLayout& record_layout(RecordKind kind) { return layouts[static_cast<size_t>(kind)]; }

}  // namespace

void encode_record(std::string& out, const JournalRecord& record) {
  const RecordLayout& layout = record_layout(record.kind);
  out.push_back(static_cast<char>(record.kind));
  for (size_t i = 0; i < layout.field_count; ++i) {
    const RecordField& field = layout.fields[i];
    if (present(field.presence, record.a)) put_field(out, field, record);
  }
}

bool decode_record(std::string_view& in, JournalRecord& record) {
  if (in.empty()) return false;
  const auto kind = static_cast<uint8_t>(in.front());
  if (kind < static_cast<uint8_t>(RecordKind::buttons) ||
      kind > static_cast<uint8_t>(last_record_kind))
    return false;
  in.remove_prefix(1);
  record = JournalRecord{};
  record.kind = static_cast<RecordKind>(kind);
  const RecordLayout& layout = record_layout(record.kind);
  for (size_t i = 0; i < layout.field_count; ++i) {
    const RecordField& field = layout.fields[i];
    if (present(field.presence, record.a) && !take_field(in, field, record)) return false;
  }
  return true;
}

bool is_read_record(RecordKind kind) {
  switch (kind) {
    case RecordKind::same:
    case RecordKind::frame:
    case RecordKind::close:
    case RecordKind::shot:
    case RecordKind::note:
    case RecordKind::end:
    case RecordKind::write_failed: return false;
    default: return true;
  }
}

JournalRecord input_before_first(RecordKind kind) {
  JournalRecord record;
  record.kind = kind;
  record.a = 0;
  record.b = 0;
  return record;
}
