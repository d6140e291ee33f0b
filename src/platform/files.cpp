// Binary files, directory listings and the search for the editor's data
// files, over the C library and POSIX. Every answer the editor gets passes
// through the session journal; a replay takes what the session read from
// the journal, never from the disk, and writes what it wrote for real, in
// its own folder only.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/backend.h"
#include "platform/journal/journal.h"
#include "platform/journal/journal_hooks.h"

// An open file: the C library's stream, or none for a file a replay reads
// from the journal (or one it could not create as the session did).
struct PlatformFile {
  std::FILE* stream;
};

namespace {

bool reading_mode(const char* mode) { return mode[0] == 'r' && std::strchr(mode, '+') == nullptr; }

// The session's answer to an open. A replay opens a file for writing for
// real (live), so that what the session wrote lands in the replay's folder;
// it never opens one for reading.
PlatformFile* journaled_open(const char* name, const char* journal_mode, std::FILE* live) {
  const bool opened = journal_answer(RecordKind::open, name, journal_mode, live != nullptr);
  if (!opened) {
    if (live) std::fclose(live);
    return nullptr;
  }
  return new PlatformFile{live};
}

std::FILE* open_data_stream(const char* name) {
  if (std::FILE* stream = std::fopen(name, "rb")) return stream;
  int count = 0;
  const char* const* folders = backend_data_folders(count);
  for (int i = 0; i < count; ++i) {
    if (folders[i] == nullptr || folders[i][0] == '\0') continue;
    const std::string path = std::string(folders[i]) + "/" + name;
    if (std::FILE* stream = std::fopen(path.c_str(), "rb")) return stream;
  }
  return nullptr;
}

}  // namespace

PlatformFile* file_open(const char* name, const char* mode) {
  const bool from_journal = journal_replaying() && reading_mode(mode);
  if (!from_journal) journal_check_written_name(name);
  return journaled_open(name, mode, from_journal ? nullptr : std::fopen(name, mode));
}

// A replay reads nothing from the disk, not even from a file it opened
// for writing too.
size_t file_read(void* destination, size_t size, size_t count, PlatformFile* file) {
  const bool live_read = file->stream != nullptr && !journal_replaying();
  const size_t live = live_read ? std::fread(destination, size, count, file->stream) : 0;
  return journal_items_read(destination, size, count, live);
}

size_t file_write(const void* source, size_t size, size_t count, PlatformFile* file) {
  const size_t live = file->stream ? std::fwrite(source, size, count, file->stream) : 0;
  return journal_items_written(live);
}

bool file_flush(PlatformFile* file) {
  std::FILE* stream = file->stream;
  const bool live = stream && std::fflush(stream) == 0 && fsync(fileno(stream)) == 0;
  return journal_answer(RecordKind::flush, "", "", live);
}

bool file_close(PlatformFile* file) {
  std::FILE* stream = file->stream;
  delete file;
  bool live = false;
  if (stream) {
    const bool failed_before = std::ferror(stream) != 0;
    live = std::fclose(stream) == 0 && !failed_before;
  }
  return journal_answer(RecordKind::close_file, "", "", live);
}

bool file_rename(const char* from, const char* to) {
  journal_check_written_name(from);
  journal_check_written_name(to);
  return journal_answer(RecordKind::rename, from, to, std::rename(from, to) == 0);
}

bool file_remove(const char* name) {
  journal_check_written_name(name);
  return journal_answer(RecordKind::remove, name, "", std::remove(name) == 0);
}

bool file_exists(const char* name) {
  struct stat status;
  const bool live = !journal_replaying() && lstat(name, &status) == 0;
  return journal_answer(RecordKind::exists, name, "", live);
}

PlatformFile* open_data_file(const char* name) {
  return journaled_open(name, "data", journal_replaying() ? nullptr : open_data_stream(name));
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

bool platform_has_user_folders() { return backend_has_user_folders(); }

std::string find_data_subfolder(const char* name) {
  int count = 0;
  const char* const* folders = backend_data_folders(count);
  for (int i = 0; i < count; ++i) {
    if (folders[i] == nullptr || folders[i][0] == '\0') continue;
    const std::string path = std::string(folders[i]) + "/" + name;
    struct stat status;
    if (stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return path;
  }
  return "";
}

struct PlatformDirectory {
  DIR* stream;  // none in a replay
};

PlatformDirectory* directory_open(const char* path) {
  DIR* stream = journal_replaying() ? nullptr : opendir(path);
  if (!journal_answer(RecordKind::directory, path, "", stream != nullptr)) return nullptr;
  return new PlatformDirectory{stream};
}

bool directory_next(PlatformDirectory* directory, DirectoryEntry& entry) {
  bool found_one = false;
  while (const dirent* found = directory->stream ? readdir(directory->stream) : nullptr) {
    if (std::strcmp(found->d_name, ".") == 0 || std::strcmp(found->d_name, "..") == 0) continue;
    std::snprintf(entry.name, sizeof entry.name, "%s", found->d_name);
    struct stat status;
    entry.regular = fstatat(dirfd(directory->stream), found->d_name, &status, 0) == 0 &&
                    S_ISREG(status.st_mode);
    found_one = true;
    break;
  }
  return journal_entry(entry, found_one);
}

void directory_close(PlatformDirectory* directory) {
  if (directory->stream) closedir(directory->stream);
  delete directory;
}
