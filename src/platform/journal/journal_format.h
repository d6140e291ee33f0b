// The bytes of a session journal. A journal is the text line
// "KOB journal 1" and a small header, then records appended one after the
// other as the editor reads the world. Every record is a kind byte and
// fields whose lengths follow from the kind (unsigned LEB128 numbers,
// zigzag for signed ones, length-prefixed strings, one fixed 32-bit
// picture hash), so a record cut short by a crash is always recognised as
// incomplete and the journal ends before it. The fields of each kind are
// laid out in one table (journal_records.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

// The first line of every journal; tapes, being steps, never start so.
constexpr std::string_view journal_magic = "KOB journal 1\n";

// What a record holds. Reads are answers the editor received; markers say
// where, counted in platform calls, something happened that is not a read;
// notes are what the editor's state looked like, for listings.
enum class RecordKind : uint8_t {
  // kind 0 never starts a record: a tail of zero bytes is no record.
  buttons = 1,
  motion = 2,
  key_waiting = 3,
  key = 4,
  same = 5,   // that many reads, each the same as the last of its kind
  frame = 6,  // a picture presented
  close = 7,  // the user asked the window to close
  shot = 8,   // the user took a screenshot
  open = 9,
  read = 10,
  write = 11,
  flush = 12,
  close_file = 13,
  rename = 14,
  remove = 15,
  exists = 16,
  directory = 17,
  entry = 18,
  shell = 19,
  note = 20,
  end = 21,           // the editor's exit
  save = 22,          // a whole file written at once
  read_again = 23,    // the bytes of an earlier read again
  write_failed = 24,  // writing the journal failed here: nothing after it was kept
};
// The highest kind; a byte above it starts no record.
constexpr RecordKind last_record_kind = RecordKind::write_failed;

// What a note describes.
enum class NoteKind : uint8_t { unsaved = 1, vertices = 2, polygons = 3, object_name = 4 };

// The header after the magic line: when and where the session began.
struct JournalHeader {
  int64_t start_time = 0;  // seconds since 1970
  int64_t pid = 0;
  std::string directory;               // the editor's current directory
  std::vector<std::string> arguments;  // the editor's command line after its name
};

// Appending.
void put_unsigned(std::string& out, uint64_t value);
void put_signed(std::string& out, int64_t value);
void put_text(std::string& out, std::string_view text);
void put_hash(std::string& out, uint32_t hash);
std::string encode_header(const JournalHeader& header);

// Reading: each takes from the front of in and returns false, leaving it
// unusable, when in ends first.
bool take_unsigned(std::string_view& in, uint64_t& value);
bool take_signed(std::string_view& in, int64_t& value);
bool take_text(std::string_view& in, std::string& text);
bool take_hash(std::string_view& in, uint32_t& hash);
bool decode_header(std::string_view& in, JournalHeader& header);

// The hash of a presented picture: display memory, then the DAC.
uint32_t picture_hash(const uint8_t* pixels, const DacEntry* dac);
