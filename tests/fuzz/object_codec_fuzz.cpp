// Fuzz target: any bytes as an object file, checked and loaded as the
// editor's Open and kobtool do, and what loads written out again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "files/object_codec.h"
#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ObjectFileCheck check = check_object_file(data, size);
  const bool loaded = decode_object_file(data, size);
  if (loaded != check.ok) std::abort();  // the check and the load must agree
  if (loaded) {
    std::vector<uint8_t> bytes(encoded_object_size());
    bytes.resize(encode_object(bytes.data()));
    if (!check_object_file(bytes.data(), bytes.size()).ok) std::abort();
  }
  return 0;
}
