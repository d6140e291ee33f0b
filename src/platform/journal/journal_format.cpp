// Numbers, strings and the picture hash of the journal's records.
#include "platform/journal/journal_format.h"

#include <bit>
#include <cstring>

// Writes seven bits a byte, lowest first, with the high bit set on every byte but the last: 300
// becomes AC 02. Zero still takes one byte.
void put_unsigned(std::string& out, uint64_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<char>((value & 0x7F) | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<char>(value));
}

void put_signed(std::string& out, int64_t value) {
  const uint64_t bits = static_cast<uint64_t>(value);
  // Zigzag moves the sign to bit 0, so small negatives stay short: 0, -1, 1, -2 become 0, 1, 2, 3.
  // Shifting the unsigned copy keeps the lowest int64_t from overflowing.
  put_unsigned(out, (bits << 1) ^ (value < 0 ? ~uint64_t{0} : 0));
}

void put_text(std::string& out, std::string_view text) {
  put_unsigned(out, text.size());
  out.append(text);
}

void put_hash(std::string& out, uint32_t hash) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(hash >> shift));
}

std::string encode_header(const JournalHeader& header) {
  std::string out(journal_magic);
  put_signed(out, header.start_time);
  put_signed(out, header.pid);
  put_text(out, header.directory);
  put_unsigned(out, header.arguments.size());
  for (const std::string& argument : header.arguments) put_text(out, argument);
  return out;
}

bool take_unsigned(std::string_view& in, uint64_t& value) {
  value = 0;
  // Shifts run from 0 to 63, so a number has at most ten bytes; a tenth with its high bit still
  // set fails.
  for (int shift = 0; shift < 64; shift += 7) {
    if (in.empty()) return false;
    const uint8_t byte = static_cast<uint8_t>(in.front());
    in.remove_prefix(1);
    value |= uint64_t{byte & 0x7Fu} << shift;
    if ((byte & 0x80) == 0) return true;
  }
  return false;
}

bool take_signed(std::string_view& in, int64_t& value) {
  uint64_t bits = 0;
  if (!take_unsigned(in, bits)) return false;
  // The complement plus one is 0 for even bits and all ones for odd: 3 gives 1 ^ ~0 = -2.
  value = static_cast<int64_t>((bits >> 1) ^ (~(bits & 1) + 1));
  return true;
}

bool take_text(std::string_view& in, std::string& text) {
  uint64_t length = 0;
  if (!take_unsigned(in, length) || length > in.size()) return false;
  const auto size = static_cast<size_t>(length);  // no more than in holds
  text.assign(in.substr(0, size));
  in.remove_prefix(size);
  return true;
}

bool take_hash(std::string_view& in, uint32_t& hash) {
  if (in.size() < 4) return false;
  hash = 0;
  for (int i = 0; i < 4; ++i) hash |= uint32_t{static_cast<uint8_t>(in[i])} << (8 * i);
  in.remove_prefix(4);
  return true;
}

bool decode_header(std::string_view& in, JournalHeader& header) {
  if (in.substr(0, journal_magic.size()) != journal_magic) return false;
  in.remove_prefix(journal_magic.size());
  uint64_t arguments = 0;
  // Each argument takes at least its length byte, so a count above the bytes left cannot be true;
  // it is refused before the resize allocates for it.
  if (!take_signed(in, header.start_time) || !take_signed(in, header.pid) ||
      !take_text(in, header.directory) || !take_unsigned(in, arguments) || arguments > in.size())
    return false;
  header.arguments.resize(static_cast<size_t>(arguments));
  for (std::string& argument : header.arguments)
    if (!take_text(in, argument)) return false;
  return true;
}

namespace {

// FNV-1a over 64-bit little-endian words, which every machine the editor
// runs on reads natively: eight bytes a step keeps a hash of every
// presented picture cheap.
static_assert(std::endian::native == std::endian::little);
constexpr uint64_t fnv_offset = 14695981039346656037u;
constexpr uint64_t fnv_prime = 1099511628211u;

uint64_t hash_words(uint64_t hash, const uint8_t* bytes, size_t size) {
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    // Copied rather than cast, since bytes need not be aligned for a 64-bit load.
    std::memcpy(&word, bytes + i, 8);
    hash = (hash ^ word) * fnv_prime;
  }
  for (; i < size; ++i) hash = (hash ^ bytes[i]) * fnv_prime;
  return hash;
}

}  // namespace

// Frame records store this value, so changing the hash makes the pictures of existing journals
// compare as different.
uint32_t picture_hash(const uint8_t* pixels, const DacEntry* dac) {
  uint64_t hash = hash_words(fnv_offset, pixels, display_size);
  hash = hash_words(hash, reinterpret_cast<const uint8_t*>(dac), dac_size * sizeof(DacEntry));
  // Multiplying carries differences only upwards, so the low half alone would miss bytes 4 to 7 of
  // every word; folding in the high half brings them in.
  return static_cast<uint32_t>(hash ^ (hash >> 32));
}
