// The files a test makes for itself: a new empty folder of its own under
// the system's temporary folder, and whole files read and written at once.
// Every test that needs a folder makes it here.
#pragma once

#include <filesystem>
#include <string>

// A new empty folder PREFIX and six random characters under the system's
// temporary folder; "" (and the running test fails) when none can be made.
std::string make_temp_folder(const std::string& prefix = "kob-test-");

// Takes the folder away with everything in it, even when a test left it
// without write permission; nothing for "".
void remove_folder(const std::filesystem::path& folder);

// The whole contents of a file, or "" when it cannot be read (the
// platform's read_whole_file answers false instead).
std::string read_test_file(const std::filesystem::path& path);

// The file holds bytes and nothing else afterwards: written in place, with
// no temporary file, no flush to the device and no answer (the platform's
// write_whole_file has all three).
void write_test_file(const std::filesystem::path& path, const std::string& bytes);
