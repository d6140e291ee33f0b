// Temporary file, fsync, rename: the editor's way of replacing a file.
#include "output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The file a path names in the end, following symbolic links.
std::string final_target(const std::string& path) {
  fs::path target = path;
  std::error_code error;
  for (int hops = 0; hops < 40 && fs::is_symlink(target, error); ++hops) {
    const fs::path link = fs::read_symlink(target, error);
    if (error) break;
    target = link.is_absolute() ? link : target.parent_path() / link;
  }
  return target.string();
}

// Creates a new file beside target that no one else has; -1 on failure.
int create_temporary(const std::string& target, mode_t mode, std::string& temporary) {
  const fs::path path = target;
  std::random_device seed;
  std::mt19937 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = (path.parent_path() / ("." + path.filename().string() + "." +
                                       std::to_string(random() % 1000000) + ".tmp"))
                    .string();
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool write_all(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

bool write_output_file(const std::string& path, std::span<const uint8_t> bytes,
                       std::string& error) {
  const std::string target = final_target(path);
  struct stat existing;
  const bool exists = stat(target.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) {
    error = std::strerror(EISDIR);
    return false;
  }
  std::string temporary;
  const int fd = create_temporary(target, 0666, temporary);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  auto fail = [&]() {
    error = std::strerror(errno);
    if (fd >= 0) close(fd);
    unlink(temporary.c_str());
    return false;
  };
  if (!write_all(fd, bytes)) return fail();
  if (exists && fchmod(fd, existing.st_mode & 07777) != 0) return fail();
  if (fsync(fd) != 0) return fail();
  if (close(fd) != 0) {
    error = std::strerror(errno);
    unlink(temporary.c_str());
    return false;
  }
  if (std::rename(temporary.c_str(), target.c_str()) != 0) {
    error = std::strerror(errno);
    unlink(temporary.c_str());
    return false;
  }
  return true;
}
