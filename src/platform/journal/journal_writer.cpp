// The journal's file and its buffer, over POSIX: one write() per frame
// that has something new, and every two seconds an fdatasync() on the
// syncer's thread, so that even a power cut loses little.
#include "platform/journal/journal_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/journal/journal_sync.h"

namespace {

constexpr int64_t run_flush_interval_ns = 1'000'000'000;
constexpr int64_t sync_interval_ns = 2'000'000'000;

int descriptor = -1;
std::string path_written;
std::string buffer;
int64_t bytes_written = 0;
int64_t pending_same = 0;
int64_t last_write_ns = 0;
int64_t last_sync_ns = 0;
bool unsynced = false;

// The last answer of each kind of input read, for the runs of repeats.
JournalRecord last_input[input_kind_slots];

// Reads worth referring back to, with the bytes they returned: the first
// of each that was big enough, up to a bound on what is kept.
constexpr size_t smallest_kept_read = 512;
constexpr size_t most_kept_bytes = 1 << 20;
struct KeptRead {
  int64_t number;  // among the session's reads, 0 the first
  std::string bytes;
};
std::vector<KeptRead> kept_reads;
size_t kept_bytes = 0;
int64_t reads_written = 0;

uint8_t noted_pixels[display_size];
DacEntry noted_dac[dac_size];

// Reads encoded into the buffer, and reads the file holds whole: what a
// failed write leaves behind says how far the journal got.
int64_t reads_buffered = 0;
int64_t reads_in_file = 0;
bool failed = false;

// Where the last few whole writes ended, latest first: a full device may
// take the marker of a failed write only once the journal is cut back a
// frame or two.
struct WriteEnd {
  int64_t size;   // of the file
  int64_t reads;  // it holds
};
constexpr int write_ends_kept = 4;
WriteEnd write_ends[write_ends_kept];
int write_ends_known = 0;

void note_write_end() {
  for (int i = write_ends_kept - 1; i > 0; --i) write_ends[i] = write_ends[i - 1];
  write_ends[0] = {bytes_written, reads_in_file};
  write_ends_known = std::min(write_ends_known + 1, write_ends_kept);
}

// Cuts the file back to end and appends the marker there; false, the file
// cut back to end again, when the device does not take the whole marker.
bool mark_failure_at(const WriteEnd& end) {
  if (ftruncate(descriptor, static_cast<off_t>(end.size)) != 0) return false;
  JournalRecord marker;
  marker.kind = RecordKind::write_failed;
  marker.a = end.reads;
  std::string bytes;
  encode_record(bytes, marker);
  if (::write(descriptor, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size())) {
    fdatasync(descriptor);
    return true;
  }
  [[maybe_unused]] const int cut = ftruncate(descriptor, static_cast<off_t>(end.size));
  return false;
}

void end_run() {
  if (pending_same == 0) return;
  JournalRecord run;
  run.kind = RecordKind::same;
  run.a = pending_same;
  reads_buffered += pending_same;
  pending_same = 0;
  encode_record(buffer, run);
}

// A journal that cannot be written any more is given up, with one line
// saying so: the editor goes on unharmed, and knows (writer_failed). What
// a failed write left of its bytes is cut off again and, where the device
// still takes a few bytes, a write_failed record says how many reads the
// journal holds, so that no reader takes the journal for the whole
// session.
void give_up(const char* what) {
  if (bytes_written == 0) {
    // Not even the header went out: there is no journal (writer_open says so).
    ::close(descriptor);
    descriptor = -1;
    return;
  }
  std::fprintf(stderr,
               "kob: the session journal %s %s: later work is not in it, and unsaved "
               "changes are rescued at the end\n",
               path_written.c_str(), what);
  failed = true;
  for (int i = 0; i < write_ends_known; ++i)
    if (mark_failure_at(write_ends[i])) break;
  ::close(descriptor);
  descriptor = -1;
  journal_sync_stop();
}

void write_buffer() {
  size_t done = 0;
  while (descriptor >= 0 && done < buffer.size()) {
    const ssize_t n = ::write(descriptor, buffer.data() + done, buffer.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      give_up("cannot be written any more");
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (descriptor >= 0) {
    bytes_written += static_cast<int64_t>(done);
    reads_in_file += reads_buffered;
    unsynced = unsynced || done > 0;
    note_write_end();
  }
  reads_buffered = 0;
  buffer.clear();
}

}  // namespace

bool writer_open(const std::string& path, const JournalHeader& header) {
  writer_close(false);
  descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0600);
  if (descriptor < 0) return false;
  path_written = path;
  bytes_written = 0;
  pending_same = 0;
  last_write_ns = last_sync_ns = 0;
  for (size_t kind = 0; kind < input_kind_slots; ++kind)
    last_input[kind] = input_before_first(static_cast<RecordKind>(kind));
  kept_reads.clear();
  kept_bytes = 0;
  reads_written = 0;
  reads_buffered = 0;
  reads_in_file = 0;
  failed = false;
  write_ends_known = 0;
  std::memset(noted_pixels, 0, sizeof noted_pixels);
  std::memset(noted_dac, 0, sizeof noted_dac);
  buffer = encode_header(header);
  write_buffer();
  if (descriptor >= 0) journal_sync_start(descriptor);
  return descriptor >= 0;
}

bool writer_is_open() { return descriptor >= 0; }

const std::string& writer_path() { return path_written; }

void writer_input(RecordKind kind, int64_t a, int64_t b) {
  JournalRecord& last = last_input[static_cast<size_t>(kind)];
  if (last.a == a && last.b == b) {
    ++pending_same;
    return;
  }
  last.a = a;
  last.b = b;
  writer_record(last);
}

void writer_read(size_t items, std::string_view bytes) {
  const int64_t number = reads_written++;
  const bool worth_keeping = bytes.size() >= smallest_kept_read;
  if (worth_keeping) {
    for (const KeptRead& earlier : kept_reads) {
      if (earlier.bytes != bytes) continue;
      JournalRecord again;
      again.kind = RecordKind::read_again;
      again.a = static_cast<int64_t>(items);
      again.b = earlier.number;
      writer_record(again);
      return;
    }
  }
  JournalRecord read;
  read.kind = RecordKind::read;
  read.a = static_cast<int64_t>(items);
  read.bytes = bytes;
  writer_record(read);
  if (worth_keeping && kept_bytes + bytes.size() <= most_kept_bytes) {
    kept_reads.push_back({number, std::string(bytes)});
    kept_bytes += bytes.size();
  }
}

void writer_record(const JournalRecord& record) {
  if (descriptor < 0) return;  // given up: nothing would ever write the buffer
  end_run();
  if (is_read_record(record.kind)) ++reads_buffered;
  encode_record(buffer, record);
}

bool writer_picture_changed(const uint8_t* pixels, const DacEntry* dac) {
  if (std::memcmp(noted_pixels, pixels, sizeof noted_pixels) == 0 &&
      std::memcmp(noted_dac, dac, sizeof noted_dac) == 0)
    return false;
  std::memcpy(noted_pixels, pixels, sizeof noted_pixels);
  std::memcpy(noted_dac, dac, sizeof noted_dac);
  return true;
}

void writer_frame_boundary(int64_t now_ns) {
  if (descriptor < 0) return;
  if (buffer.empty() && pending_same > 0 && now_ns - last_write_ns >= run_flush_interval_ns)
    end_run();
  if (!buffer.empty()) {
    write_buffer();
    last_write_ns = now_ns;
  }
  if (descriptor >= 0 && journal_sync_failed()) give_up("cannot be synced to its device");
  if (unsynced && descriptor >= 0 && now_ns - last_sync_ns >= sync_interval_ns) {
    journal_sync_request();
    last_sync_ns = now_ns;
    unsynced = false;
  }
}

void writer_flush() {
  end_run();
  write_buffer();
}

void writer_close(bool remove) {
  journal_sync_stop();
  if (descriptor >= 0) {
    writer_flush();
    if (descriptor >= 0) {
      fdatasync(descriptor);
      ::close(descriptor);
    }
  }
  descriptor = -1;
  buffer.clear();
  if (remove && !path_written.empty()) ::unlink(path_written.c_str());
}

int64_t writer_bytes_written() { return bytes_written; }

bool writer_failed() { return failed; }
