// The menu bar titles and the bevel of a tool button.
#include "ui/screen_layout.h"

#include "gfx/canvas.h"
#include "gfx/text.h"

struct MenuTitle {
  const char* text;
  int32_t column;
};

constexpr MenuTitle menu_titles[] = {
    {"File", 2}, {"View", 38}, {"Options", 74}, {"Mode", 134}, {"Info", 170},
};
constexpr int32_t menu_title_row = 2;

void draw_menu_bar() {
  for (const MenuTitle& title : menu_titles) draw_text(title.column, menu_title_row, 0, title.text);
}

constexpr int dark_edge = 8;
constexpr int light_edge = 15;

// A button covers columns x..x+17 and rows y..y+15. The pressed bevel is
// not the sunken frame: its top edge stops one column short and its right
// edge runs from row y, so its top-right corner ends up light.
static void draw_button_bevel(int32_t x, int32_t y, int top_left, int bottom_right) {
  draw_line(x, y, x + 16, y, top_left);
  draw_line(x, y, x, y + 15, top_left);
  draw_line(x + 1, y + 15, x + 17, y + 15, bottom_right);
  draw_line(x + 17, y, x + 17, y + 15, bottom_right);
}

void draw_button_pressed(int32_t x, int32_t y) { draw_button_bevel(x, y, dark_edge, light_edge); }

void draw_button_released(int32_t x, int32_t y) { draw_button_bevel(x, y, light_edge, dark_edge); }
