// The scratch folder, and its removal from a signal handler: only calls
// that are safe there (open, getdents64, unlinkat, rmdir, raise), on a
// path kept in a fixed buffer. Only one scratch folder is alive at a time.
#include "scratch_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The signals that end kobtool by default and that a user or a session
// manager sends to stop it.
constexpr int ending_signals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr size_t ending_signal_count = sizeof ending_signals / sizeof ending_signals[0];

// The folder a signal removes; empty when there is none.
char scratch_path[PATH_MAX];
struct sigaction handlers_before[ending_signal_count];

// Removes the folder's entries (the replay writes files only; a folder in
// it is removed when empty) and then the folder.
void remove_scratch_now() {
  if (scratch_path[0] == '\0') return;
  const int folder = open(scratch_path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    alignas(8) char entries[4096];
    ssize_t length;
    while ((length = getdents64(folder, entries, sizeof entries)) > 0) {
      for (ssize_t at = 0; at < length;) {
        const auto* entry = reinterpret_cast<const struct dirent64*>(entries + at);
        at += entry->d_reclen;
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        if (unlinkat(folder, name, 0) != 0) unlinkat(folder, name, AT_REMOVEDIR);
      }
    }
    close(folder);
  }
  rmdir(scratch_path);
}

// The handler resets itself on entry (SA_RESETHAND), so the signal raised
// again ends kobtool as it would have, once the handler returns.
extern "C" void remove_scratch_and_end(int signal) {
  remove_scratch_now();
  raise(signal);
}

sigset_t ending_signal_set() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : ending_signals) sigaddset(&set, signal);
  return set;
}

}  // namespace

ScratchFolder::ScratchFolder(const char* prefix) {
  std::error_code error;
  before_ = fs::current_path(error);
  std::string name = (fs::temp_directory_path(error) / prefix).string() + "-XXXXXX";
  if (name.size() >= sizeof scratch_path) return;
  // The folder exists only with the handlers in place: no signal comes
  // between.
  const sigset_t ending = ending_signal_set();
  sigset_t mask_before;
  sigprocmask(SIG_BLOCK, &ending, &mask_before);
  if (mkdtemp(name.data()) != nullptr) {
    path_ = name;
    std::memcpy(scratch_path, name.c_str(), name.size() + 1);
    struct sigaction handler {};
    handler.sa_handler = remove_scratch_and_end;
    handler.sa_mask = ending;
    handler.sa_flags = SA_RESETHAND;
    for (size_t k = 0; k < ending_signal_count; ++k) {
      sigaction(ending_signals[k], nullptr, &handlers_before[k]);
      // A signal the caller chose to ignore stays ignored.
      if (handlers_before[k].sa_handler != SIG_IGN) {
        sigaction(ending_signals[k], &handler, nullptr);
      }
    }
    entered_ = chdir(path_.c_str()) == 0;
  }
  sigprocmask(SIG_SETMASK, &mask_before, nullptr);
}

ScratchFolder::~ScratchFolder() {
  if (path_.empty()) return;
  std::error_code error;
  fs::current_path(before_, error);
  fs::remove_all(path_, error);
  const sigset_t ending = ending_signal_set();
  sigset_t mask_before;
  sigprocmask(SIG_BLOCK, &ending, &mask_before);
  for (size_t k = 0; k < ending_signal_count; ++k) {
    sigaction(ending_signals[k], &handlers_before[k], nullptr);
  }
  scratch_path[0] = '\0';
  sigprocmask(SIG_SETMASK, &mask_before, nullptr);
}
