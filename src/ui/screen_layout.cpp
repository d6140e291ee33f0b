// The menu bar titles and the bevels of a tool button.
#include "ui/screen_layout.h"

#include "gfx/canvas.h"
#include "gfx/colours.h"
#include "gfx/text.h"

void draw_menu_bar() {
  for (const MenuTitleArea& title : menu_titles) {
    draw_text(title.column, menu_title_row, black, title.text);
  }
}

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

void draw_button_pressed(ToolButton button) {
  const Point corner = tool_button_corner(button);
  draw_button_pressed(corner.x, corner.y);
}

void draw_button_released(ToolButton button) {
  const Point corner = tool_button_corner(button);
  draw_button_released(corner.x, corner.y);
}
