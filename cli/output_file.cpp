// kobtool's output files over the platform's safe write, and standard
// output for "-".
#include "output_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"

namespace {

bool write_standard_output(std::span<const uint8_t> bytes) {
  errno = 0;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
  const bool flushed = std::fflush(stdout) == 0;
  // A failed write to a pipe that sets no errno still needs a reason.
  if (!(written && flushed) && errno == 0) errno = EIO;
  return written && flushed;
}

}  // namespace

bool write_output_file(const std::string& path, std::span<const uint8_t> bytes,
                       std::string& error) {
  const bool written = path == "-" ? write_standard_output(bytes)
                                   : file_save(path.c_str(), bytes.data(), bytes.size());
  if (!written) error = std::strerror(errno);
  return written;
}
