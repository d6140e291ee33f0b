// The fixed layout of the editor screen: the menu bar titles, the view
// window, the tool panel's buttons and the status line, named once for
// every loop that answers clicks and every tool that draws on them; and the
// look of a tool button while its command runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "gfx/canvas.h"
#include "gfx/rect.h"

// --- The menu bar --------------------------------------------------------

enum class MenuTitle { file, view, options, mode, info };

struct MenuTitleArea {
  const char* text;
  int32_t column;  // where the title's text starts, on row menu_title_row
  Rect area;       // what answers a click on the title
};

constexpr int32_t menu_title_row = 2;

// In MenuTitle order; the areas run edge to edge along rows 0..11.
constexpr MenuTitleArea menu_titles[] = {
    {"File", 2, {0, 0, 35, 11}},       {"View", 38, {36, 0, 71, 11}},
    {"Options", 74, {72, 0, 131, 11}}, {"Mode", 134, {132, 0, 167, 11}},
    {"Info", 170, {168, 0, 203, 11}},
};
static_assert(std::size(menu_titles) == 5, "one entry per MenuTitle");

constexpr const MenuTitleArea& menu_title(MenuTitle title) {
  return menu_titles[static_cast<size_t>(title)];
}

// --- The tool panel ------------------------------------------------------

// The eighteen buttons, left column then right, top row first.
enum class ToolButton {
  add_vertices,
  delete_vertices,
  add_polygons,
  delete_polygons,
  recolor_polygons,
  move_vertex,
  color_readout,
  vertex_readout,
  reset_zoom,
  drag_zoom,
  rotate_all_plus,
  front_view,
  rotate_x_plus,
  rotate_x_minus,
  rotate_y_minus,
  rotate_y_plus,
  rotate_z_minus,
  rotate_z_plus,
};
constexpr int tool_button_count = 18;

// Two columns of 18 x 16 buttons, 282..299 and 300..317, one-row gaps
// between the rows and a wider gap (80..97) above the view buttons.
constexpr int32_t tool_button_width = 18;
constexpr int32_t tool_button_height = 16;

// Top-left corners, in ToolButton order.
constexpr Point tool_button_corners[] = {
    {282, 13},  {300, 13},  {282, 30},  {300, 30},  {282, 47},  {300, 47},
    {282, 64},  {300, 64},  {282, 98},  {300, 98},  {282, 115}, {300, 115},
    {282, 132}, {300, 132}, {282, 149}, {300, 149}, {282, 166}, {300, 166},
};
static_assert(std::size(tool_button_corners) == tool_button_count, "one corner per ToolButton");
static_assert(static_cast<int>(ToolButton::rotate_z_plus) + 1 == tool_button_count);

constexpr Point tool_button_corner(ToolButton button) {
  return tool_button_corners[static_cast<size_t>(button)];
}

// The pixels a button covers, which are also the ones that answer a click.
constexpr Rect tool_button_area(ToolButton button) {
  const Point corner = tool_button_corner(button);
  return {corner.x, corner.y, corner.x + tool_button_width - 1, corner.y + tool_button_height - 1};
}

// The stretch of the screen right of the view window that the buttons fill.
constexpr Rect tool_panel = {282, 13, 317, 181};

constexpr bool buttons_inside_panel() {
  for (int i = 0; i < tool_button_count; ++i) {
    const Rect area = tool_button_area(static_cast<ToolButton>(i));
    if (!tool_panel.contains(area.left, area.top) || !tool_panel.contains(area.right, area.bottom))
      return false;
    if (view_window.contains(area.left, area.top)) return false;
  }
  return true;
}
static_assert(buttons_inside_panel(), "every button lies on the panel, beside the view window");

// --- The status line -----------------------------------------------------

// Under the view window; its texts start at the top-left corner, and the
// artwork paints all of it in the panel grey.
constexpr Rect status_line = {2, 190, 300, 197};

// --- Drawing -------------------------------------------------------------

void draw_menu_bar();

// A button's bevels at corner x, y: pressed while its command runs,
// released (as the artwork draws it) afterwards.
void draw_button_pressed(int32_t x, int32_t y);
void draw_button_released(int32_t x, int32_t y);
void draw_button_pressed(ToolButton button);
void draw_button_released(ToolButton button);
