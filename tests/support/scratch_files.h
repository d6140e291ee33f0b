// The files a test makes for itself: a fresh folder of its own under the
// system's temporary folder, and whole files read and written at once.
#pragma once

#include <filesystem>
#include <string>

// The folder PREFIX, process id, "_", running test's name under the
// system's temporary folder, emptied of what an earlier run left there and
// made anew.
std::filesystem::path fresh_test_folder(const std::string& prefix);

// The whole contents of a file, or "" when it cannot be read.
std::string read_whole_file(const std::filesystem::path& path);

// The file holds bytes and nothing else afterwards.
void write_whole_file(const std::filesystem::path& path, const std::string& bytes);
