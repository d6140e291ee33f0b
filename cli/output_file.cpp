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
                                   : write_whole_file(path.c_str(), bytes.data(), bytes.size());
  if (!written) error = std::strerror(errno);
  return written;
}

bool write_output_files(const std::vector<OutputFile>& files, std::string& failed,
                        std::string& error) {
  std::vector<StagedFile> staged(files.size());
  auto fail = [&](size_t k) {
    error = std::strerror(errno);
    failed = files[k].path;
    return false;
  };
  for (size_t k = 0; k < files.size(); ++k) {
    // Standard output cannot wait in a temporary file: it is written last.
    if (files[k].path == "-") continue;
    if (!file_stage(files[k].path.c_str(), files[k].bytes.data(), files[k].bytes.size(),
                    staged[k])) {
      const int saved = errno;
      for (size_t j = 0; j < k; ++j) file_discard(staged[j]);
      errno = saved;
      return fail(k);
    }
  }
  // Each old file a new one replaces is kept aside until the last file is
  // in place, so that a failure can put the whole old output back.
  for (size_t k = 0; k < files.size(); ++k) {
    const bool last = k + 1 == files.size();
    const bool written = files[k].path == "-" ? write_standard_output(files[k].bytes)
                         : last               ? file_commit(staged[k])
                                              : file_commit_keeping_old(staged[k]);
    if (!written) {
      const int saved = errno;
      for (size_t j = k + 1; j < files.size(); ++j) file_discard(staged[j]);
      for (size_t j = 0; j < k; ++j) file_restore(staged[j]);
      errno = saved;
      return fail(k);
    }
  }
  for (StagedFile& file : staged) file_drop_backup(file);
  return true;
}
