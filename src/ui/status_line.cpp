// The status line and the error beep.
#include "ui/status_line.h"

#include <cstdio>

#include "gfx/canvas.h"
#include "gfx/colours.h"
#include "gfx/text.h"
#include "platform/platform.h"
#include "ui/screen_layout.h"

namespace {

// The widest stretch a tool wipes, and the extents of the read-outs.
constexpr int32_t cleared_right = 278;
constexpr int32_t index_fill_right = 161;
constexpr int32_t color_fill_right = 73;
// One row above status_line.bottom (197), so the read-out fills leave row 197 untouched and
// clear_status_line is what wipes it.
constexpr int32_t readout_fill_bottom = 196;

constexpr char color_readout_blanks[] = "         ";
static_assert(sizeof color_readout_blanks == sizeof "color=255", "the blanks cover the read-out");

// The width of 3 pads on the left, so 7 gives "color=  7" and 255 gives "color=255": nine
// characters for any color in 0..255.
void format_color_readout(char (&text)[16], int color) {
  std::snprintf(text, sizeof text, "color=%3i", color);
}

}  // namespace

void show_status(int32_t fill_right, int32_t fill_bottom, const char* text) {
  fill_rect(status_line.left, status_line.top, fill_right, fill_bottom, panel);
  show_status_text(text);
}

// No fill comes first, so a text shorter than the one before it leaves that one's tail showing.
void show_status_text(const char* text) {
  draw_text_opaque(status_line.left, status_line.top, black, panel, text);
}

void clear_status_line() {
  fill_rect(status_line.left, status_line.top, cleared_right, status_line.bottom, panel);
}

// The text's length varies with the index, so the fill must precede it: "index=9" after "index=10"
// would otherwise keep the old 0.
void show_index_readout(int index) {
  char text[24];
  std::snprintf(text, sizeof text, "index=%i", index);
  show_status(index_fill_right, readout_fill_bottom, text);
}

void show_color_readout(int color) {
  char text[16];
  format_color_readout(text, color);
  show_status(color_fill_right, readout_fill_bottom, text);
}

// Needs no fill, as the padded text covers the previous one exactly.
void write_color_readout(int color) {
  char text[16];
  format_color_readout(text, color);
  show_status_text(text);
}

void erase_color_readout() {
  draw_text_opaque(status_line.left, status_line.top, panel, panel, color_readout_blanks);
}

// Blocks the caller for the whole second.
void error_beep(int hz) {
  tone_on(hz);
  delay_ms(1000);
  tone_off();
}
