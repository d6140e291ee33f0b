// The child reads the file with its limits set and writes what it made
// into a pipe: an outcome byte, then either a reason or the mesh's counts
// and tables. The parent reads the pipe against a clock, then collects the
// child and says what became of it.
#include "exchange/contained_read.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <string_view>
#include <type_traits>

#ifdef __linux__
#include <sys/prctl.h>
#endif

#include "exchange/mesh_reader.h"

namespace {

// The sanitizers reserve terabytes of address space for their own tables;
// under them the limit is on what the reading takes beyond those.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool address_space_limitable = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool address_space_limitable = false;
#else
constexpr bool address_space_limitable = true;
#endif
#else
constexpr bool address_space_limitable = true;
#endif

enum class Answer : uint8_t { mesh = 1, problem = 2, out_of_memory = 3 };

// A reason longer than this is cut; assimp's are a line.
constexpr uint32_t max_reason_length = 1000;

// A texture note is a line; a file names few pictures that could not be
// used, and more notes than this are dropped.
constexpr uint64_t max_texture_notes = 64;

// What the reading process runs on: the file's mesh's counts.
struct Counts {
  uint64_t file_vertices, positions, triangles, points;
  uint64_t palette_entries;  // 0, or one a triangle
  uint64_t texture_notes;
  uint64_t palette_colours;  // 0 or 1
};

// --- the child ----------------------------------------------------------------

bool write_all(int fd, const void* data, size_t size) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

template <typename T>
bool write_table(int fd, const std::vector<T>& table) {
  static_assert(std::is_trivially_copyable_v<T>);
  return write_all(fd, table.data(), table.size() * sizeof(T));
}

bool write_line(int fd, const std::string& line) {
  const uint32_t length = std::min<uint32_t>(static_cast<uint32_t>(line.size()), max_reason_length);
  return write_all(fd, &length, sizeof length) && write_all(fd, line.data(), length);
}

bool write_reason(int fd, Answer answer, const std::string& reason) {
  return write_all(fd, &answer, 1) && write_line(fd, reason);
}

bool write_mesh(int fd, const SourceMesh& mesh) {
  const Answer answer = Answer::mesh;
  const uint64_t notes = std::min<uint64_t>(mesh.unused_textures.size(), max_texture_notes);
  const Counts counts{mesh.file_vertices,
                      mesh.positions.size(),
                      mesh.triangles.size(),
                      mesh.points.size(),
                      mesh.palette_entries.size(),
                      notes,
                      mesh.palette_colours ? 1u : 0u};
  bool written = write_all(fd, &answer, 1) && write_all(fd, &counts, sizeof counts) &&
                 write_table(fd, mesh.positions) && write_table(fd, mesh.triangles) &&
                 write_table(fd, mesh.triangle_colours) && write_table(fd, mesh.points) &&
                 write_table(fd, mesh.palette_entries);
  for (uint64_t i = 0; written && i < notes; ++i) written = write_line(fd, mesh.unused_textures[i]);
  return written;
}

void set_limit(int resource, rlim_t soft, rlim_t hard) {
  rlimit limit{};
  if (getrlimit(resource, &limit) != 0) return;
  // Never above what is allowed already.
  if (limit.rlim_max != RLIM_INFINITY) hard = std::min(hard, limit.rlim_max);
  limit.rlim_cur = std::min(soft, hard);
  limit.rlim_max = hard;
  setrlimit(resource, &limit);
}

// The reader's stack: deep enough for any sound file (thousands of levels
// of nesting), and ending in a crash rather than in the memory of the
// machine on a file nested without end.
constexpr rlim_t reader_stack_bytes = rlim_t{16} << 20;

int answer_fd = -1;

// Whatever fails to get memory, even where the libraries would catch it
// and go on or call the file damaged, ends the reading as out of memory.
void out_of_memory() {
  const Answer answer = Answer::out_of_memory;
  const uint32_t length = 0;
  if (write_all(answer_fd, &answer, 1) && write_all(answer_fd, &length, sizeof length)) _exit(0);
  _exit(1);
}

// What the sanitizers have reserved for their tables when the reading
// starts, which its memory comes on top of (0 without them).
rlim_t reserved_address_space() {
  if (address_space_limitable) return 0;
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  unsigned long long pages = 0;
  if (statm != nullptr) {
    if (std::fscanf(statm, "%llu", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  return static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

[[noreturn]] void run_reader(const std::string& path, bool partial, const ReaderLimits& limits,
                             int fd) {
#ifdef __linux__
  prctl(PR_SET_PDEATHSIG, SIGKILL);  // gone with the parent
  prctl(PR_SET_DUMPABLE, 0);         // and never a core dump
#endif
  set_limit(RLIMIT_CORE, 0, 0);
  const rlim_t address_space = static_cast<rlim_t>(limits.memory_bytes) + reserved_address_space();
  set_limit(RLIMIT_AS, address_space, address_space);
  set_limit(RLIMIT_CPU, limits.cpu_seconds, limits.cpu_seconds + 1);
  rlimit stack{};
  if (getrlimit(RLIMIT_STACK, &stack) == 0 &&
      (stack.rlim_cur == RLIM_INFINITY || stack.rlim_cur > reader_stack_bytes)) {
    set_limit(RLIMIT_STACK, reader_stack_bytes, stack.rlim_max);
  }
  // A fault ends the child as its signal, whatever handler the program
  // (or a sanitizer) set up; what the libraries print goes nowhere.
  for (int signal_number : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) {
    ::signal(signal_number, SIG_DFL);
  }
  const int null_device = ::open("/dev/null", O_RDWR);
  if (null_device >= 0) {
    ::dup2(null_device, STDIN_FILENO);
    ::dup2(null_device, STDOUT_FILENO);
    ::dup2(null_device, STDERR_FILENO);
  }
  answer_fd = fd;
  std::set_new_handler(out_of_memory);
  bool written = false;
  try {
    SourceMesh mesh;
    std::string problem;
    if (read_source_mesh(path, mesh, problem, partial)) {
      written = write_mesh(fd, mesh);
    } else {
      written = write_reason(fd, Answer::problem, problem);
    }
  } catch (const std::bad_alloc&) {
    written = write_reason(fd, Answer::out_of_memory, "");
  } catch (const std::length_error&) {  // a table asked to be longer than memory holds
    written = write_reason(fd, Answer::out_of_memory, "");
  }
  _exit(written ? 0 : 1);
}

// --- the parent ---------------------------------------------------------------

#ifdef F_SETPIPE_SZ
constexpr int pipe_bytes = 1 << 20;
#endif

using Clock = std::chrono::steady_clock;

// The pipe from the child, read until a deadline.
class AnswerPipe {
 public:
  AnswerPipe(int fd, Clock::time_point deadline) : fd_(fd), deadline_(deadline) {}

  // False when the child closed the pipe first, or the time ran out
  // (timed_out() then says so).
  bool read(void* data, size_t size) {
    auto* bytes = static_cast<uint8_t*>(data);
    while (size > 0) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline_ - Clock::now());
      if (left.count() <= 0) {
        timed_out_ = true;
        return false;
      }
      pollfd waiting{fd_, POLLIN, 0};
      const int ready =
          ::poll(&waiting, 1, static_cast<int>(std::min<int64_t>(left.count(), 60000)));
      if (ready < 0 && errno == EINTR) continue;
      if (ready < 0) return false;
      if (ready == 0) continue;
      const ssize_t got = ::read(fd_, bytes, size);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;
      bytes += got;
      size -= static_cast<size_t>(got);
    }
    return true;
  }

  template <typename T>
  bool read_table(std::vector<T>& table, uint64_t count) {
    table.resize(static_cast<size_t>(count));
    return read(table.data(), table.size() * sizeof(T));
  }

  bool timed_out() const { return timed_out_; }

 private:
  int fd_;
  Clock::time_point deadline_;
  bool timed_out_ = false;
};

// Whether the counts the child sent describe tables that its limits let
// it hold at all; they are untrusted until then.
bool plausible(const Counts& counts, const ReaderLimits& limits) {
  const uint64_t bound = limits.memory_bytes;
  if (counts.positions > bound / sizeof(std::array<double, 3>) ||
      counts.triangles > bound / (sizeof(std::array<uint32_t, 3>) + sizeof(Rgb)) ||
      counts.points > bound / sizeof(uint32_t)) {
    return false;
  }
  const uint64_t total = counts.positions * sizeof(std::array<double, 3>) +
                         counts.triangles * (sizeof(std::array<uint32_t, 3>) + sizeof(Rgb)) +
                         counts.points * sizeof(uint32_t);
  return total <= bound && counts.positions <= std::numeric_limits<uint32_t>::max() &&
         (counts.palette_entries == 0 || counts.palette_entries == counts.triangles) &&
         counts.texture_notes <= max_texture_notes && counts.palette_colours <= 1;
}

bool indices_within(const SourceMesh& mesh) {
  const auto palette_entry = [](int16_t entry) { return entry >= -1 && entry <= 255; };
  if (!std::all_of(mesh.palette_entries.begin(), mesh.palette_entries.end(), palette_entry)) {
    return false;
  }
  const size_t positions = mesh.positions.size();
  for (const auto& triangle : mesh.triangles) {
    for (uint32_t v : triangle) {
      if (v >= positions) return false;
    }
  }
  return std::all_of(mesh.points.begin(), mesh.points.end(),
                     [&](uint32_t p) { return p < positions; });
}

// What the child's answer said; damaged when it is not an answer.
enum class Received { mesh, problem, out_of_memory, damaged, cut_short };

// One line of the child's, its control characters made spaces; mesh when
// it came whole.
Received receive_line(AnswerPipe& pipe, std::string& line) {
  uint32_t length = 0;
  if (!pipe.read(&length, sizeof length)) return Received::cut_short;
  if (length > max_reason_length) return Received::damaged;
  line.assign(length, '\0');
  if (!pipe.read(line.data(), length)) return Received::cut_short;
  for (char& c : line) {
    if (static_cast<unsigned char>(c) < ' ') c = ' ';
  }
  return Received::mesh;
}

Received receive(AnswerPipe& pipe, const ReaderLimits& limits, SourceMesh& mesh,
                 std::string& reason) {
  Answer answer{};
  if (!pipe.read(&answer, 1)) return Received::cut_short;
  if (answer == Answer::problem || answer == Answer::out_of_memory) {
    const Received line = receive_line(pipe, reason);
    if (line != Received::mesh) return line;
    return answer == Answer::problem ? Received::problem : Received::out_of_memory;
  }
  if (answer != Answer::mesh) return Received::damaged;
  Counts counts{};
  if (!pipe.read(&counts, sizeof counts)) return Received::cut_short;
  if (!plausible(counts, limits)) return Received::damaged;
  mesh = SourceMesh{};
  mesh.file_vertices = static_cast<size_t>(counts.file_vertices);
  if (!pipe.read_table(mesh.positions, counts.positions) ||
      !pipe.read_table(mesh.triangles, counts.triangles) ||
      !pipe.read_table(mesh.triangle_colours, counts.triangles) ||
      !pipe.read_table(mesh.points, counts.points) ||
      !pipe.read_table(mesh.palette_entries, counts.palette_entries)) {
    return Received::cut_short;
  }
  mesh.palette_colours = counts.palette_colours != 0;
  for (uint64_t i = 0; i < counts.texture_notes; ++i) {
    std::string note;
    const Received line = receive_line(pipe, note);
    if (line != Received::mesh) return line;
    mesh.unused_textures.push_back(note);
  }
  uint8_t more = 0;
  if (pipe.read(&more, 1)) return Received::damaged;  // more than it announced
  if (pipe.timed_out()) return Received::cut_short;
  return indices_within(mesh) ? Received::mesh : Received::damaged;
}

// Waits for the child until the deadline, then kills it; its wait status,
// and whether it had to be killed.
int collect(pid_t child, Clock::time_point deadline, bool& killed) {
  killed = false;
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == child) return status;
    if (done < 0 && errno != EINTR) return 0;
    if (Clock::now() >= deadline) break;
    ::usleep(2000);
  }
  ::kill(child, SIGKILL);
  killed = true;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

std::string what_stopped(int status) {
  if (WIFSIGNALED(status)) {
    const int number = WTERMSIG(status);
    if (number == SIGXCPU) return "CPU time limit";
    return "killed by signal " + std::to_string(number) + " (" + strsignal(number) + ")";
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
    return "it exited with status " + std::to_string(WEXITSTATUS(status));
  }
  return "its answer was incomplete";
}

}  // namespace

ReadOutcome read_source_mesh_contained(const std::string& path, bool partial,
                                       const ReaderLimits& limits, SourceMesh& mesh,
                                       std::string& problem) {
  int ends[2];
  if (::pipe(ends) != 0) {
    problem = std::string("no reader could be started (") + std::strerror(errno) + ")";
    return ReadOutcome::stopped;
  }
#ifdef F_SETPIPE_SZ
  // A mesh is tens of megabytes: in larger pieces it crosses with fewer
  // turns between the two processes (the system may give less).
  ::fcntl(ends[1], F_SETPIPE_SZ, pipe_bytes);
#endif
  std::fflush(nullptr);  // nothing buffered is written twice
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(limits.wall_seconds());
  const pid_t child = ::fork();
  if (child < 0) {
    problem = std::string("no reader could be started (") + std::strerror(errno) + ")";
    ::close(ends[0]);
    ::close(ends[1]);
    return ReadOutcome::stopped;
  }
  if (child == 0) {
    ::close(ends[0]);
    run_reader(path, partial, limits, ends[1]);
  }
  ::close(ends[1]);
  AnswerPipe pipe(ends[0], deadline);
  std::string reason;
  const Received received = receive(pipe, limits, mesh, reason);
  ::close(ends[0]);
  // A child whose answer makes no sense is not waited for.
  bool killed = false;
  const int status =
      collect(child, received == Received::damaged ? Clock::now() : deadline, killed);
  if (pipe.timed_out() || (killed && received != Received::damaged)) {
    problem = "timed out";
    mesh = SourceMesh{};
    return ReadOutcome::stopped;
  }
  // Only a child that ended well is believed.
  const bool exited_well = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (received == Received::mesh && exited_well) return ReadOutcome::read;
  if (received == Received::problem && exited_well) {
    problem = reason;
    return ReadOutcome::unreadable;
  }
  if (received == Received::out_of_memory) {
    problem = "out of memory";
  } else if (received == Received::damaged) {
    problem = "its answer was damaged";
  } else {
    problem = what_stopped(status);
  }
  mesh = SourceMesh{};
  return ReadOutcome::stopped;
}
