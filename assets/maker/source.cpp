// Reading the text sources: lines, words, numbers and colour names, and
// the one way a source is refused.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "asset_maker.h"

// Cuts text sources into numbered lines and words, then turns words into range-checked numbers or
// palette indices. Names resolve through colour_names, so read_palette must run before any source
// that uses them. Bad words exit through source_error, so callers need no failure check.
std::map<std::string, int> colour_names;

std::vector<SourceLine> read_source(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
    std::exit(1);
  }
  std::vector<SourceLine> lines;
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ++number;
    // A carriage return left in text would count as a pixel in a picture row and keep a blank line
    // from ending the picture.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    SourceLine line{path, number, text, {}};
    std::istringstream words(text);
    std::string word;
    while (words >> word) line.words.push_back(word);
    // Only words is cleared; read_pictures takes rows from text, where '#' can be a pixel.
    if (!line.words.empty() && line.words[0][0] == '#') line.words.clear();
    lines.push_back(line);
  }
  return lines;
}

void source_error(const SourceLine& line, const std::string& message) {
  std::fprintf(stderr, "%s:%d: %s\n", line.file.c_str(), line.number, message.c_str());
  std::exit(1);
}

int parse_number(const SourceLine& line, const std::string& word, int low, int high) {
  char* end = nullptr;
  long value = std::strtol(word.c_str(), &end, 10);
  // "12x" stops at 'x' and is refused; overflow saturates and fails the range check below.
  if (word.empty() || *end != '\0') source_error(line, "\"" + word + "\" is not a number");
  if (value < low || value > high) {
    source_error(line, word + " is outside " + std::to_string(low) + ".." + std::to_string(high));
  }
  return static_cast<int>(value);
}

int parse_colour(const SourceLine& line, const std::string& word) {
  // A leading digit always means an index, so a colour name starting with one can't be looked up.
  if (!word.empty() && word[0] >= '0' && word[0] <= '9') return parse_number(line, word, 0, 255);
  auto found = colour_names.find(word);
  if (found == colour_names.end()) source_error(line, "no colour is called \"" + word + "\"");
  return found->second;
}
