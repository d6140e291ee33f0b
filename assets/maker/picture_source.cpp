// Character pictures: one character per pixel, with a legend that maps
// characters to colours. Icons and the little labels are kept this way so
// that the source shows what the screen will.
#include "asset_maker.h"

std::map<std::string, Picture> pictures;

static std::string trimmed(const std::string& text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// "legend C COLOUR" (COLOUR may be "clear"); "picture NAME" followed by
// its rows, one a line, up to the next blank line. A legend holds for the
// rest of the file; '#' is a pixel inside a picture, a comment outside.
void read_pictures(const std::string& path) {
  std::map<char, int> legend;
  std::vector<SourceLine> lines = read_source(path);
  size_t i = 0;
  while (i < lines.size()) {
    const SourceLine& line = lines[i++];
    if (line.words.empty()) continue;
    const std::string& keyword = line.words[0];
    if (keyword == "legend") {
      if (line.words.size() != 3 || line.words[1].size() != 1) {
        source_error(line, "expected: legend CHARACTER COLOUR");
      }
      legend[line.words[1][0]] =
          line.words[2] == "clear" ? transparent : parse_colour(line, line.words[2]);
      continue;
    }
    if (keyword != "picture" || line.words.size() != 2)
      source_error(line, "expected: picture NAME");
    const std::string& name = line.words[1];
    if (pictures.count(name)) source_error(line, "a picture \"" + name + "\" already exists");
    Picture picture;
    while (i < lines.size() && !trimmed(lines[i].text).empty()) {
      const SourceLine& row_line = lines[i++];
      std::string row = trimmed(row_line.text);
      if (picture.height == 0) picture.width = static_cast<int>(row.size());
      if (static_cast<int>(row.size()) != picture.width) {
        source_error(row_line, "every row of \"" + name + "\" must be " +
                                   std::to_string(picture.width) + " wide");
      }
      for (char c : row) {
        auto found = legend.find(c);
        if (found == legend.end()) source_error(row_line, std::string("no legend for '") + c + "'");
        picture.pixels.push_back(found->second);
      }
      ++picture.height;
    }
    if (picture.height == 0) source_error(line, "picture \"" + name + "\" has no rows");
    pictures[name] = picture;
  }
}
