// The artwork maker: turns the text sources in assets/ (palette table,
// drawing steps, character pictures) into the editor's raw screen image
// and palette. Runs at build time only; the editor never sees this code.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

constexpr int image_width = 320;
constexpr int image_height = 200;
constexpr int image_size = image_width * image_height;
constexpr int palette_entries = 256;

// The screen image being drawn: one palette index per pixel, row-major.
extern uint8_t artwork[image_size];

// The palette being built: 256 entries of r, g, b, each 0..63.
extern uint8_t palette_table[palette_entries * 3];

// Colour names a source may use instead of an index: the sixteen fixed
// colours by name ("panel", "dark_edge"), and each ramp's shades as
// "name.shade" (shade 0 darkest, 15 lightest).
extern std::map<std::string, int> colour_names;

// A character picture resolved to palette indices; transparent marks
// pixels that leave whatever lies under them.
constexpr int transparent = -1;
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<int> pixels;  // row-major, palette index or transparent
};

// Every picture read so far, by name.
extern std::map<std::string, Picture> pictures;

// One line of a source file, cut into blank-separated words, with where it
// came from for error messages.
struct SourceLine {
  std::string file;
  int number = 0;
  std::string text;
  std::vector<std::string> words;
};

// Reads a whole source file; lines keep their text, and a line whose first
// word starts with '#' is a comment and has no words.
std::vector<SourceLine> read_source(const std::string& path);

// Prints "file:line: message" and ends the maker with status 1; the build
// step fails and no half-made files are left behind.
[[noreturn]] void source_error(const SourceLine& line, const std::string& message);

int parse_number(const SourceLine& line, const std::string& word, int low, int high);

// A palette index written as a number 0..255 or as a colour name.
int parse_colour(const SourceLine& line, const std::string& word);

void read_palette(const std::string& path);   // fills palette_table, colour_names
void read_pictures(const std::string& path);  // adds to pictures
void draw_screen(const std::string& path);    // runs the drawing steps into artwork
