// Reading a whole file at once, for the programs around the editor: the
// journal reader, kobtool's tapes and the benchmarks. Plain stdio, so that
// the browser machine does not carry the stream library's locales.
#include <cerrno>
#include <cstdio>
#include <utility>

#include "platform/platform.h"

bool read_whole_file(const char* name, std::string& bytes) {
  std::FILE* in = std::fopen(name, "rb");
  if (!in) return false;
  std::string contents;
  char block[65536];
  size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, in)) > 0) contents.append(block, got);
  if (std::ferror(in)) {
    const int why = errno;
    std::fclose(in);
    errno = why;
    return false;
  }
  std::fclose(in);
  bytes = std::move(contents);
  return true;
}
