// Reading a whole file at once, for the programs around the editor: the
// journal reader, kobtool's tapes and the benchmarks.
#include <fstream>
#include <sstream>

#include "platform/platform.h"

bool read_whole_file(const char* name, std::string& bytes) {
  std::ifstream in(name, std::ios::binary);
  if (!in) return false;
  std::ostringstream contents;
  contents << in.rdbuf();
  if (in.bad()) return false;
  bytes = contents.str();
  return true;
}
