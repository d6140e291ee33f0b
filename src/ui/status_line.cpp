// The status line and the error beep.
#include "ui/status_line.h"

#include "gfx/canvas.h"
#include "gfx/text.h"
#include "platform/platform.h"

constexpr int32_t status_column = 2;
constexpr int32_t status_row = 190;
constexpr int status_background = 7;

void show_status(int32_t fill_right, int32_t fill_bottom, const char* text) {
  fill_rect(status_column, status_row, fill_right, fill_bottom, status_background);
  show_status_text(text);
}

void show_status_text(const char* text) {
  draw_text_opaque(status_column, status_row, 0, status_background, text);
}

void error_beep(int hz) {
  tone_on(hz);
  delay_ms(1000);
  tone_off();
}
