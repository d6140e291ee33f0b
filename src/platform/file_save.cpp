// Writing a whole file so that a failure never costs the user the old one:
// a temporary file beside the real target (through symbolic links) takes
// the old file's mode and owner, and replaces it only once it is complete
// on the storage device. Devices and FIFOs are written as they stand.
// The editor's Save writes so too, its answer passing through the session
// journal.
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/journal/journal.h"
#include "platform/journal/journal_hooks.h"
#include "platform/platform.h"

namespace {

// Candidate names for the temporary file: the target's name with a suffix
// the file dialog never lists. Each is created exclusively, so a file the
// user keeps under such a name is never overwritten; a candidate that is
// taken (say, left behind by a crash) just moves the save on to the next.
constexpr int temporary_name_candidates = 10;

// As many links as the system itself follows before it calls it a loop.
constexpr int most_links_followed = 40;

// The name of a file beside target: target's own name with "." candidate
// and suffix after it. A name that would then be longer than a folder
// entry may be loses the end of its base part (never half a UTF-8
// character); candidates differ by their number, so two long names that
// start alike still get names of their own.
std::string name_beside(const std::string& target, int candidate, const char* suffix) {
  const size_t slash = target.rfind('/');
  const size_t base_start = slash == std::string::npos ? 0 : slash + 1;
  const std::string tail = "." + std::to_string(candidate) + suffix;
  size_t base_length = target.size() - base_start;
  if (base_length + tail.size() > NAME_MAX) {
    base_length = NAME_MAX - tail.size();
    while (base_length > 0 &&
           (static_cast<uint8_t>(target[base_start + base_length]) & 0xC0) == 0x80) {
      --base_length;
    }
  }
  return target.substr(0, base_start + base_length) + tail;
}

// The file that name finally stands for: name itself unless it is a
// symbolic link, else the end of its chain of links, which need not exist
// yet (saving through a dangling link creates its target). A relative
// link is taken from the folder that holds it. False, with errno, when
// the chain loops.
bool follow_links(const char* name, std::string& target) {
  target = name;
  for (int hops = 0; hops <= most_links_followed; ++hops) {
    char link[PATH_MAX];
    const ssize_t length = readlink(target.c_str(), link, sizeof link - 1);
    if (length < 0) {
      // Not a link (EINVAL), or nothing there yet (ENOENT): this is it.
      return errno == EINVAL || errno == ENOENT || errno == ENOTDIR;
    }
    link[length] = '\0';
    const size_t slash = target.rfind('/');
    if (link[0] == '/' || slash == std::string::npos) {
      target = link;
    } else {
      target = target.substr(0, slash + 1) + link;
    }
  }
  errno = ELOOP;
  return false;
}

bool write_all(int descriptor, const uint8_t* bytes, size_t size) {
  while (size > 0) {
    const ssize_t written = write(descriptor, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

// A device, a FIFO or a folder: written in place (a folder then fails
// with the system's own reason) and never replaced.
bool write_in_place(const char* target, const uint8_t* bytes, size_t size) {
  const int descriptor = open(target, O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (descriptor < 0) return false;
  const bool written = write_all(descriptor, bytes, size);
  const int saved = errno;
  const bool closed = close(descriptor) == 0;
  if (!written) errno = saved;
  return written && closed;
}

// The old file's owner and group where the user may give them (a group
// the user belongs to, say), then its mode, which a change of owner may
// have cut. Only a failing mode fails: a save never leaves a private file
// readable by others.
bool take_attributes(int descriptor, const struct stat& old) {
  if (fchown(descriptor, old.st_uid, old.st_gid) != 0) {
    [[maybe_unused]] const int ignored = fchown(descriptor, static_cast<uid_t>(-1), old.st_gid);
  }
  return fchmod(descriptor, old.st_mode & 07777) == 0;
}

bool write_temporary(const char* temporary, const struct stat* old, const uint8_t* bytes,
                     size_t size) {
  const int descriptor = open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor < 0) return false;
  const bool done = (old == nullptr || take_attributes(descriptor, *old)) &&
                    write_all(descriptor, bytes, size) && fsync(descriptor) == 0;
  const int saved = errno;
  const bool closed = close(descriptor) == 0;
  if (!done) errno = saved;
  return done && closed;
}

// Keeps the file at staged.target under a new name beside it: a second
// link to it, so that the target itself stays until it is replaced, or
// where the file system has no links, the file itself moved aside.
bool keep_old(StagedFile& staged) {
  for (int candidate = 0; candidate < temporary_name_candidates; candidate++) {
    const std::string backup = name_beside(staged.target, candidate, ".old");
    if (link(staged.target.c_str(), backup.c_str()) == 0) {
      staged.backup = backup;
      return true;
    }
    if (errno == EEXIST) continue;
    struct stat taken;
    if (lstat(backup.c_str(), &taken) == 0) continue;
    if (std::rename(staged.target.c_str(), backup.c_str()) != 0) return false;
    staged.backup = backup;
    return true;
  }
  errno = EEXIST;
  return false;
}

}  // namespace

bool file_stage(const char* name, const void* data, size_t size, StagedFile& staged) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  staged = StagedFile{};
  if (!follow_links(name, staged.target)) return false;

  struct stat old;
  staged.existed = stat(staged.target.c_str(), &old) == 0;
  if (!staged.existed && errno != ENOENT) return false;
  if (staged.existed && !S_ISREG(old.st_mode)) {
    return write_in_place(staged.target.c_str(), bytes, size);
  }

  for (int candidate = 0; candidate < temporary_name_candidates; candidate++) {
    const std::string temporary = name_beside(staged.target, candidate, ".tmp");
    struct stat taken;
    if (temporary == staged.target || lstat(temporary.c_str(), &taken) == 0) continue;

    if (write_temporary(temporary.c_str(), staged.existed ? &old : nullptr, bytes, size)) {
      staged.temporary = temporary;
      return true;
    }
    const int saved = errno;
    // Only the file this save created goes; a candidate that another
    // process took first (EEXIST) was never ours.
    if (saved != EEXIST) unlink(temporary.c_str());
    errno = saved;
    return false;
  }
  errno = EEXIST;
  return false;
}

bool file_commit(StagedFile& staged) {
  if (staged.temporary.empty()) return true;
  if (std::rename(staged.temporary.c_str(), staged.target.c_str()) != 0) {
    const int saved = errno;
    file_discard(staged);
    errno = saved;
    return false;
  }
  staged.temporary.clear();
  return true;
}

bool file_commit_keeping_old(StagedFile& staged) {
  if (staged.temporary.empty() || !staged.existed) return file_commit(staged);
  if (!keep_old(staged)) {
    const int saved = errno;
    file_discard(staged);
    errno = saved;
    return false;
  }
  if (!file_commit(staged)) {
    const int saved = errno;
    file_restore(staged);
    errno = saved;
    return false;
  }
  return true;
}

bool file_restore(StagedFile& staged) {
  bool restored = true;
  if (!staged.backup.empty()) {
    restored = std::rename(staged.backup.c_str(), staged.target.c_str()) == 0;
    // A backup that is a second link to what the target still holds is
    // left by the rename (both names are one file): it goes here.
    if (restored) file_drop_backup(staged);
  } else if (!staged.existed && !staged.target.empty()) {
    restored = unlink(staged.target.c_str()) == 0;
  }
  return restored;
}

void file_drop_backup(StagedFile& staged) {
  if (!staged.backup.empty()) unlink(staged.backup.c_str());
  staged.backup.clear();
}

void file_discard(StagedFile& staged) {
  if (!staged.temporary.empty()) unlink(staged.temporary.c_str());
  staged.temporary.clear();
}

bool write_whole_file(const char* name, const void* data, size_t size) {
  StagedFile staged;
  return file_stage(name, data, size, staged) && file_commit(staged);
}

// A replay writes what the session saved, for real, so that the replay's
// folder ends up holding what the session's did; a save that failed in
// the session writes nothing there.
bool file_save(const char* name, const void* bytes, size_t size) {
  if (journal_replaying()) {
    const bool saved = journal_answer(RecordKind::save, name, "", false);
    if (saved) journal_check_written_name(name);
    if (saved) write_whole_file(name, bytes, size);
    return saved;
  }
  const bool live = write_whole_file(name, bytes, size);
  const int reason = errno;
  const bool saved = journal_answer(RecordKind::save, name, "", live);
  errno = reason;
  return saved;
}
