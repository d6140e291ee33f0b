// The palette table: sixteen fixed colours given outright, then fifteen
// ramps of sixteen shades given by a few anchor shades and filled in
// between them by straight-line blending.
#include "asset_maker.h"

uint8_t palette_table[palette_entries * 3];

constexpr int fixed_colours = 16;
constexpr int ramp_count = 15;
constexpr int ramp_length = 16;
static_assert(fixed_colours + ramp_count * ramp_length == palette_entries);

static void set_entry(int index, const int rgb[3]) {
  for (int c = 0; c < 3; ++c) palette_table[3 * index + c] = static_cast<uint8_t>(rgb[c]);
}

// "colour INDEX R G B NAME...": the fixed colours, in index order.
static void read_fixed_colour(const SourceLine& line, int expected_index) {
  if (line.words.size() < 5) source_error(line, "expected: colour INDEX R G B NAME...");
  int index = parse_number(line, line.words[1], 0, fixed_colours - 1);
  if (index != expected_index)
    source_error(line, "expected colour " + std::to_string(expected_index));
  int rgb[3];
  for (int c = 0; c < 3; ++c) rgb[c] = parse_number(line, line.words[2 + c], 0, 63);
  set_entry(index, rgb);
  for (size_t w = 5; w < line.words.size(); ++w) colour_names[line.words[w]] = index;
}

// "ramp NAME S: R G B  S: R G B ...": anchors at rising shades, the first
// at 0 and the last at 15. Shades between two anchors blend them, rounded
// to the nearest DAC step.
static void read_ramp(const SourceLine& line, int ramp) {
  if (line.words.size() < 2) source_error(line, "expected: ramp NAME S: R G B ...");
  const std::string& name = line.words[1];
  struct Anchor {
    int shade;
    int rgb[3];
  };
  std::vector<Anchor> anchors;
  size_t w = 2;
  while (w < line.words.size()) {
    const std::string& word = line.words[w];
    if (word.size() < 2 || word.back() != ':' || w + 3 >= line.words.size()) {
      source_error(line, "expected an anchor \"S: R G B\" at \"" + word + "\"");
    }
    Anchor anchor{};
    anchor.shade = parse_number(line, word.substr(0, word.size() - 1), 0, ramp_length - 1);
    for (int c = 0; c < 3; ++c) anchor.rgb[c] = parse_number(line, line.words[w + 1 + c], 0, 63);
    if (!anchors.empty() && anchor.shade <= anchors.back().shade) {
      source_error(line, "anchor shades must rise");
    }
    anchors.push_back(anchor);
    w += 4;
  }
  if (anchors.size() < 2 || anchors.front().shade != 0 || anchors.back().shade != ramp_length - 1) {
    source_error(line, "a ramp needs anchors at shades 0 and 15");
  }
  int base = fixed_colours + ramp * ramp_length;
  for (size_t a = 0; a + 1 < anchors.size(); ++a) {
    const Anchor& from = anchors[a];
    const Anchor& to = anchors[a + 1];
    int span = to.shade - from.shade;
    for (int shade = from.shade; shade <= to.shade; ++shade) {
      int rgb[3];
      int step = shade - from.shade;
      for (int c = 0; c < 3; ++c) {
        // Rounded half up in integers: from + (to - from) * step / span.
        int scaled = 2 * from.rgb[c] * span + 2 * (to.rgb[c] - from.rgb[c]) * step + span;
        rgb[c] = scaled / (2 * span);
      }
      set_entry(base + shade, rgb);
    }
  }
  for (int shade = 0; shade < ramp_length; ++shade) {
    colour_names[name + "." + std::to_string(shade)] = base + shade;
  }
}

void read_palette(const std::string& path) {
  int fixed_read = 0;
  int ramps_read = 0;
  SourceLine last{path, 0, "", {}};
  for (const SourceLine& line : read_source(path)) {
    last = line;
    if (line.words.empty()) continue;
    const std::string& keyword = line.words[0];
    if (keyword == "colour") {
      if (ramps_read > 0) source_error(line, "the fixed colours come before the ramps");
      read_fixed_colour(line, fixed_read++);
    } else if (keyword == "ramp") {
      if (fixed_read != fixed_colours) source_error(line, "all sixteen fixed colours come first");
      if (ramps_read == ramp_count) source_error(line, "there are only fifteen ramps");
      read_ramp(line, ramps_read++);
    } else {
      source_error(line, "unknown word \"" + keyword + "\"");
    }
  }
  if (ramps_read != ramp_count) source_error(last, "expected fifteen ramps");
}
