// Binary files, directory listings and the search for the editor's data
// files, over the C library and POSIX.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/backend.h"

// A PlatformFile is the C library's stream itself, behind an opaque name.
namespace {
std::FILE* stream_of(PlatformFile* file) { return reinterpret_cast<std::FILE*>(file); }
}  // namespace

PlatformFile* file_open(const char* name, const char* mode) {
  return reinterpret_cast<PlatformFile*>(std::fopen(name, mode));
}

size_t file_read(void* destination, size_t size, size_t count, PlatformFile* file) {
  return std::fread(destination, size, count, stream_of(file));
}

size_t file_write(const void* source, size_t size, size_t count, PlatformFile* file) {
  return std::fwrite(source, size, count, stream_of(file));
}

bool file_flush(PlatformFile* file) {
  std::FILE* stream = stream_of(file);
  if (std::fflush(stream) != 0) return false;
  return fsync(fileno(stream)) == 0;
}

bool file_close(PlatformFile* file) {
  std::FILE* stream = stream_of(file);
  const bool failed_before = std::ferror(stream) != 0;
  const bool closed = std::fclose(stream) == 0;
  return closed && !failed_before;
}

bool file_rename(const char* from, const char* to) { return std::rename(from, to) == 0; }

bool file_remove(const char* name) { return std::remove(name) == 0; }

bool file_exists(const char* name) {
  struct stat status;
  return lstat(name, &status) == 0;
}

PlatformFile* open_data_file(const char* name) {
  if (PlatformFile* file = file_open(name, "rb")) return file;
  int count = 0;
  const char* const* folders = backend_data_folders(count);
  for (int i = 0; i < count; ++i) {
    if (folders[i] == nullptr || folders[i][0] == '\0') continue;
    const std::string path = std::string(folders[i]) + "/" + name;
    if (PlatformFile* file = file_open(path.c_str(), "rb")) return file;
  }
  return nullptr;
}

void describe_data_folders(char* text, size_t size) {
  char current[4096];
  std::string places = getcwd(current, sizeof current) != nullptr ? current : ".";
  places += " (current directory)";
  int count = 0;
  const char* const* folders = backend_data_folders(count);
  for (int i = 0; i < count; ++i) {
    if (folders[i] == nullptr || folders[i][0] == '\0') continue;
    places += ", ";
    places += folders[i];
  }
  if (size > 0) std::snprintf(text, size, "%s", places.c_str());
}

struct PlatformDirectory {
  DIR* stream;
};

PlatformDirectory* directory_open(const char* path) {
  DIR* stream = opendir(path);
  if (stream == nullptr) return nullptr;
  return new PlatformDirectory{stream};
}

bool directory_next(PlatformDirectory* directory, DirectoryEntry& entry) {
  while (const dirent* found = readdir(directory->stream)) {
    if (std::strcmp(found->d_name, ".") == 0 || std::strcmp(found->d_name, "..") == 0) continue;
    std::snprintf(entry.name, sizeof entry.name, "%s", found->d_name);
    struct stat status;
    entry.regular = fstatat(dirfd(directory->stream), found->d_name, &status, 0) == 0 &&
                    S_ISREG(status.st_mode);
    return true;
  }
  return false;
}

void directory_close(PlatformDirectory* directory) {
  closedir(directory->stream);
  delete directory;
}
