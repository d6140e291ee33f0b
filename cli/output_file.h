// Where kobtool's outputs go: written as the editor's Save writes objects,
// so that a failure never costs the user a file, or to standard output.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// Writes bytes as the whole content of path. "-" is standard output; a
// device or FIFO is written directly; anything else goes through a
// temporary file beside the target (through symbolic links) that takes the
// old file's mode and replaces it only when complete, and on failure only
// that temporary file is removed. False with the system's reason in error.
bool write_output_file(const std::string& path, std::span<const uint8_t> bytes, std::string& error);
