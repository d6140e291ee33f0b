// Reading object files for kobtool, with the same checks as the editor's
// loader, through a fixed buffer whatever the file's length.
#include "object_input.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

ObjectInput input;
std::string read_problem;

}  // namespace

const ObjectInput& read_object_input(const char* path) {
  input.opened = false;
  input.size = 0;
  input.check = ObjectFileCheck{};
  read_problem.clear();

  std::error_code error;
  if (fs::is_directory(path, error)) {
    read_problem = "it is a folder";
    return input;
  }
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) {
    read_problem = std::strerror(errno);
    return input;
  }
  input.size = std::fread(input.bytes, 1, sizeof input.bytes, file);
  // A valid file ends within the buffer; whatever lies beyond it is only
  // counted.
  size_t beyond = 0;
  uint8_t chunk[4096];
  for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) beyond += got;
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    read_problem = "read error";
    return input;
  }

  input.opened = true;
  input.check = check_object_file(input.bytes, input.size);
  input.check.trailing_bytes += beyond;
  return input;
}

std::string object_input_problem(const ObjectInput& object) {
  if (!object.opened) return read_problem;
  return object.check.problem;
}

std::vector<std::string> shipped_data_folders() {
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const fs::path folder = executable.parent_path();
  return {folder.string(), (folder / ".." / "share" / "kob").lexically_normal().string()};
}

std::string find_shipped_file(const char* name) {
  std::error_code error;
  for (const std::string& folder : shipped_data_folders()) {
    const fs::path candidate = fs::path(folder) / name;
    if (fs::is_regular_file(candidate, error)) return candidate.string();
  }
  return {};
}
