// Writing kobtool's output files the way the editor saves: into a
// temporary file beside the target, renamed over it only when every byte
// is on disk. A failure leaves no partial file and the old one intact.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// Writes bytes to path. A symbolic link is written through (its target is
// replaced, the link stays); an existing file keeps its permissions. False
// with error (the system's reason) when anything fails.
bool write_output_file(const std::string& path, std::span<const uint8_t> bytes, std::string& error);
