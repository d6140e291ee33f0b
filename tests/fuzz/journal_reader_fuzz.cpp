// Fuzz target: any bytes as a journal file, parsed as replay and recover
// parse one.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_target.h"
#include "platform/journal/journal_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Journal journal;
  parse_journal(std::string_view(reinterpret_cast<const char*>(data), size), journal);
  return 0;
}
