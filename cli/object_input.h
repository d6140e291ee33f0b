// What kobtool render and info share: reading an object file as the editor
// would, and finding the files shipped beside kobtool.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "files/object_codec.h"

// An object file read for checking: its bytes and the codec's verdict. A
// file longer than the largest valid object counts as not readable.
struct ObjectInput {
  bool opened;            // false: problem says why it could not be read
  ObjectFileCheck check;  // when opened
  uint8_t bytes[max_object_file_size + 1];
  size_t size;  // bytes held in bytes
};

// Reads and checks path. Static storage: the result stays valid until the
// next call.
const ObjectInput& read_object_input(const char* path);

// What kobtool prints after the file's name when the file cannot be used:
// the codec's problem or why it could not be read.
std::string object_input_problem(const ObjectInput& input);

// The folders of the files shipped with kobtool: its own folder, then
// ../share/kob beside it (empty when kobtool cannot find itself).
std::vector<std::string> shipped_data_folders();

// Where a file shipped with kobtool lies: beside the executable, else in
// ../share/kob from it. Empty when neither holds it.
std::string find_shipped_file(const char* name);
