// Parsing the options of kobtool import and export.
#include "exchange_arguments.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// The next argument becomes the value whatever it looks like, even another option, and i moves
// onto it so that the caller's loop skips it. At the end of the line the result is still true,
// with value nullptr.
bool option_value(int argc, char** argv, int& i, const char* name, const char*& value) {
  const size_t length = std::strlen(name);
  if (std::strncmp(argv[i], name, length) != 0) return false;
  if (argv[i][length] == '=') {
    value = argv[i] + length + 1;
    return true;
  }
  if (argv[i][length] != '\0') return false;
  value = i + 1 < argc ? argv[++i] : nullptr;
  return true;
}

bool parse_positive(const char* text, double high, double& value) {
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  value = std::strtod(text, &end);
  // Text after the number, as in "2.5mm", leaves end before the terminator and fails.
  return *end == '\0' && std::isfinite(value) && value > 0.0 && value <= high;
}

bool parse_count(const char* text, long low, long high, long& value) {
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  // Cleared first, because only a fresh overflow in strtol may count.
  errno = 0;
  value = std::strtol(text, &end, 10);
  return errno == 0 && *end == '\0' && value >= low && value <= high;
}

bool parse_up(const char* text, FileAxis& axis) {
  // The null test comes first, since option_value reports a missing value as nullptr.
  return text != nullptr && parse_file_axis(text, axis);
}

int usage_error(const char* verb, const std::string& message) {
  std::fprintf(stderr, "kobtool %s: %s (see kobtool %s --help)\n", verb, message.c_str(), verb);
  return 2;
}

int file_error(const char* verb, const std::string& file, const std::string& reason) {
  std::fprintf(stderr, "kobtool %s: %s: %s\n", verb, file.c_str(), reason.c_str());
  return 1;
}
