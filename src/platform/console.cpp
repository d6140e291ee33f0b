// The text console. In text mode the text goes to the machine's terminal;
// in mode 0x13 it is drawn into display memory the way the PC's teletype
// output draws it: 8 x 8 glyphs in colour 15 on 0 on a 40 x 25 grid.
#include <cstring>

#include "platform/backend.h"
#include "platform/font8x8.h"
#include "platform/shared.h"

int console_column = 0;
int console_row = 0;

namespace {

constexpr int console_columns = screen_width / 8;
constexpr int console_rows = screen_height / 8;
constexpr uint8_t console_ink = 15;
constexpr uint8_t console_paper = 0;

void draw_glyph(int column, int row, unsigned char code) {
  uint8_t* cell = display_memory + row * 8 * screen_width + column * 8;
  for (int j = 0; j < 8; ++j) {
    const uint8_t bits = font_8x8[code][j];
    for (int i = 0; i < 8; ++i) {
      cell[j * screen_width + i] = (bits & (0x80 >> i)) ? console_ink : console_paper;
    }
  }
}

// One text row up; the freed bottom row is cleared.
void scroll_up() {
  constexpr int row_bytes = 8 * screen_width;
  std::memmove(display_memory, display_memory + row_bytes, display_size - row_bytes);
  std::memset(display_memory + display_size - row_bytes, console_paper, row_bytes);
}

void line_feed() {
  console_column = 0;
  if (++console_row == console_rows) {
    scroll_up();
    console_row = console_rows - 1;
  }
}

// The controls a program's standard output sends: "\n" ends the line (the
// C runtime adds the carriage return), "\r" returns, backspace steps back
// within the line, the bell is silent here. Everything else is a glyph.
void put_character(unsigned char code) {
  switch (code) {
    case '\n': line_feed(); return;
    case '\r': console_column = 0; return;
    case '\b':
      if (console_column > 0) --console_column;
      return;
    case '\a': return;
    default:
      draw_glyph(console_column, console_row, code);
      if (++console_column == console_columns) line_feed();
      return;
  }
}

}  // namespace

void console_home() {
  console_column = 0;
  console_row = 0;
}

void console_print(const char* text) {
  if (video_mode() != graphics_mode) {
    backend_console_output(text);
    return;
  }
  for (const char* c = text; *c != '\0'; ++c) put_character(static_cast<unsigned char>(*c));
}
