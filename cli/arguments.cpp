// kobtool's command-line helpers, shared by its verbs.
#include "arguments.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Scans every argument from index 1, option values included, so -h counts wherever it stands.
bool help_requested(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
  }
  return false;
}

// The character after the matched prefix decides: '=' starts the value, the end of the text means
// the next argument is the value, and anything else is a longer option, as "--scales" is for
// "--scale". "--name=" yields an empty value, not nullptr.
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

bool parse_whole_number(const char* text, long low, long high, long& value) {
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it, so an old error would otherwise reject a
  // good number.
  errno = 0;
  value = std::strtol(text, &end, 10);
  // value is already overwritten when this fails, so callers must go by the result.
  return errno == 0 && *end == '\0' && value >= low && value <= high;
}

bool parse_positive(const char* text, double high, double& value) {
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  value = std::strtod(text, &end);
  // Overflow yields infinity, and "inf" and "nan" parse as whole texts; isfinite rejects all
  // three.
  return *end == '\0' && std::isfinite(value) && value > 0.0 && value <= high;
}

int take_file_name(const char* verb, const char* argument, const char*& first, const char*& second,
                   const char* names) {
  const std::string word = argument;
  // A lone "-" passes as a file name. The names must start as nullptr, which marks them as not yet
  // given.
  if (word.size() > 1 && word[0] == '-') return usage_error(verb, "unknown option '" + word + "'");
  if (first == nullptr) {
    first = argument;
  } else if (second == nullptr) {
    second = argument;
  } else {
    return usage_error(verb, std::string(names) + " only, but '" + word + "' follows them");
  }
  return 0;
}

int take_file_name(const char* verb, const char* argument, const char*& only, const char* name) {
  const std::string word = argument;
  if (word.size() > 1 && word[0] == '-') return usage_error(verb, "unknown option '" + word + "'");
  if (only != nullptr) {
    return usage_error(verb,
                       std::string(name) + " only, but '" + word + "' follows '" + only + "'");
  }
  // Keeps the pointer without copying, so argument must outlive its use, as argv does.
  only = argument;
  return 0;
}

int usage_error(const char* verb, const std::string& message) {
  std::fprintf(stderr, "kobtool %s: %s (see kobtool %s --help)\n", verb, message.c_str(), verb);
  return 2;
}

int file_error(const char* verb, const std::string& file, const std::string& reason) {
  std::fprintf(stderr, "kobtool %s: %s: %s\n", verb, file.c_str(), reason.c_str());
  return 1;
}
