// The journal's syncer thread. Each journal gets one with a state of its
// own, shared with the thread, which is detached: a process that ends
// while a sync runs is never held up by it, and a new journal never meets
// the flags of an old one.
#include "platform/journal/journal_sync.h"

#include <fcntl.h>
#include <unistd.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

struct Syncer {
  std::mutex mutex;
  std::condition_variable wakeup;
  bool due = false;       // a sync was asked for
  bool stopping = false;  // the journal is closed
  int descriptor = -1;    // the syncer's own duplicate
  bool failed = false;    // an fdatasync() failed
};

std::shared_ptr<Syncer> current;

void run_syncer(std::shared_ptr<Syncer> syncer) {
  std::unique_lock lock(syncer->mutex);
  for (;;) {
    syncer->wakeup.wait(lock, [&] { return syncer->due || syncer->stopping; });
    if (syncer->stopping) break;
    syncer->due = false;
    lock.unlock();
    const bool synced = fdatasync(syncer->descriptor) == 0;
    lock.lock();
    syncer->failed = syncer->failed || !synced;
  }
  close(syncer->descriptor);
}

}  // namespace

void journal_sync_start(int descriptor) {
  journal_sync_stop();
  auto syncer = std::make_shared<Syncer>();
  syncer->descriptor = fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
  if (syncer->descriptor < 0) return;
  current = syncer;
  std::thread(run_syncer, std::move(syncer)).detach();
}

void journal_sync_request() {
  if (!current) return;
  {
    const std::lock_guard lock(current->mutex);
    current->due = true;
  }
  current->wakeup.notify_one();
}

void journal_sync_stop() {
  if (!current) return;
  {
    const std::lock_guard lock(current->mutex);
    current->stopping = true;
  }
  current->wakeup.notify_one();
  current.reset();
}

bool journal_sync_failed() {
  if (!current) return false;
  const std::lock_guard lock(current->mutex);
  return current->failed;
}
