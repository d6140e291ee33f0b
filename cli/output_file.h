// Where kobtool's outputs go: written as the editor's Save writes objects,
// so that a failure never costs the user a file, or to standard output.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Writes bytes as the whole content of path. "-" is standard output; a
// device or FIFO is written directly; anything else goes through a
// temporary file beside the target (through symbolic links) that takes the
// old file's mode and replaces it only when complete, and on failure only
// that temporary file is removed. False with the system's reason in error.
bool write_output_file(const std::string& path, std::span<const uint8_t> bytes, std::string& error);

// One file of an output that comes in several.
struct OutputFile {
  std::string path;
  std::span<const uint8_t> bytes;
};

// Writes the files of one output (a mesh and its companions) in their
// order, each as write_output_file() writes it, so that they appear
// together or not at all: every file is complete on disk before the first
// replaces its old version, and each old version stays beside it under a
// backup name until the last file is in place. On failure none of the new
// files is left, the old ones are back as they were, and failed and error
// say which file failed and why; on success no backup is left.
bool write_output_files(const std::vector<OutputFile>& files, std::string& failed,
                        std::string& error);
