// Reading object files for kobtool, with the same checks as the editor's
// loader, through a fixed buffer: a file longer than any object is refused
// after reading one byte past the largest.
#include "object_input.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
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
  // One byte more than the largest valid file tells a file that is too
  // long from one that just fits, without reading an endless device.
  input.size = std::fread(input.bytes, 1, sizeof input.bytes, file);
  const bool failed = std::ferror(file) != 0;
  const int reason = errno;
  std::fclose(file);
  if (failed) {
    read_problem = std::strerror(reason);
    return input;
  }
  if (input.size > max_object_file_size) {
    read_problem =
        "too long: an object file holds at most " + std::to_string(max_object_file_size) + " bytes";
    return input;
  }

  input.opened = true;
  input.check = check_object_file(input.bytes, input.size);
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
