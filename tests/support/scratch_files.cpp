// The files a test makes for itself.
#include "support/scratch_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

// Gives tests a fresh folder and moves whole files in binary mode, so that no byte is translated.
// mkdtemp replaces the six X characters in the string's own buffer, which is why the pattern
// itself is returned.
std::string make_temp_folder(const std::string& prefix) {
  std::string pattern = (fs::temp_directory_path() / (prefix + "XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "cannot make a folder " << pattern;
    return {};
  }
  return pattern;
}

void remove_folder(const fs::path& folder) {
  if (folder.empty()) return;
  std::error_code ignored;
  // Entries can't be unlinked from a folder without write permission, so the owner's rights are
  // added before the removal.
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(folder, ignored);
}

std::string read_test_file(const fs::path& path) {
  std::ifstream stream(path, std::ios::binary);
  std::ostringstream contents;
  contents << stream.rdbuf();
  return contents.str();
}

void write_test_file(const fs::path& path, const std::string& bytes) {
  std::ofstream stream(path, std::ios::binary);
  stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
