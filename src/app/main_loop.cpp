// The main loop and the fixed screen regions that answer its clicks.
#include "app/main_loop.h"

#include <iterator>

#include "ui/editor_state.h"
#include "ui/pointer.h"
#include "ui/screen_layout.h"
#include "view3d/object_model.h"

namespace {

// What must hold for a region to answer: the polygon tools work only while
// triangles are drawn filled, and the tools that pick vertices only while
// the dots are shown.
enum class Condition { none, dots_shown, polygon_mode, polygon_mode_and_dots };

bool condition_holds(Condition condition) {
  switch (condition) {
    case Condition::none: return true;
    case Condition::dots_shown: return show_vertices != 0;
    case Condition::polygon_mode: return render_mode == render_polygons;
    case Condition::polygon_mode_and_dots:
      return render_mode == render_polygons && show_vertices != 0;
  }
  return false;
}

struct Region {
  Rect area;
  Condition condition;
  Command command;
};

constexpr Region title_region(MenuTitle title, Command command) {
  return {menu_title(title).area, Condition::none, command};
}

constexpr Region button_region(ToolButton button, Condition condition, Command command) {
  return {tool_button_area(button), condition, command};
}

// The menu bar titles, then the tool panel's buttons, both in the order the
// layout lists them. The front view button runs the View menu's "Front"
// entry and so shows no bevel.
constexpr Region regions[] = {
    title_region(MenuTitle::file, Command::file_menu),
    title_region(MenuTitle::view, Command::view_menu),
    title_region(MenuTitle::options, Command::options_dialog),
    title_region(MenuTitle::mode, Command::mode_menu),
    title_region(MenuTitle::info, Command::info_box),
    button_region(ToolButton::add_vertices, Condition::none, Command::add_vertices),
    button_region(ToolButton::delete_vertices, Condition::dots_shown, Command::delete_vertices),
    button_region(ToolButton::add_polygons, Condition::polygon_mode_and_dots,
                  Command::add_polygons),
    button_region(ToolButton::delete_polygons, Condition::polygon_mode, Command::delete_polygons),
    button_region(ToolButton::recolor_polygons, Condition::polygon_mode, Command::recolor_polygons),
    button_region(ToolButton::move_vertex, Condition::dots_shown, Command::move_vertex),
    button_region(ToolButton::color_readout, Condition::polygon_mode, Command::color_readout),
    button_region(ToolButton::vertex_readout, Condition::dots_shown, Command::vertex_readout),
    button_region(ToolButton::reset_zoom, Condition::none, Command::reset_zoom),
    button_region(ToolButton::drag_zoom, Condition::none, Command::drag_zoom),
    button_region(ToolButton::rotate_all_plus, Condition::none, Command::rotate_all_plus),
    button_region(ToolButton::front_view, Condition::none, Command::preset_front),
    button_region(ToolButton::rotate_x_plus, Condition::none, Command::rotate_x_plus),
    button_region(ToolButton::rotate_x_minus, Condition::none, Command::rotate_x_minus),
    button_region(ToolButton::rotate_y_minus, Condition::none, Command::rotate_y_minus),
    button_region(ToolButton::rotate_y_plus, Condition::none, Command::rotate_y_plus),
    button_region(ToolButton::rotate_z_minus, Condition::none, Command::rotate_z_minus),
    button_region(ToolButton::rotate_z_plus, Condition::none, Command::rotate_z_plus),
};
constexpr int title_count = static_cast<int>(std::size(menu_titles));
static_assert(std::size(regions) == title_count + tool_button_count,
              "one region per menu title and per tool button");

// Every title and every button answers once, in the layout's order.
constexpr bool regions_follow_layout() {
  for (int i = 0; i < title_count; ++i) {
    if (!(regions[i].area == menu_titles[i].area)) return false;
  }
  for (int i = 0; i < tool_button_count; ++i) {
    if (!(regions[title_count + i].area == tool_button_area(static_cast<ToolButton>(i))))
      return false;
  }
  return true;
}
static_assert(regions_follow_layout(), "the regions are the layout's titles and buttons");

}  // namespace

Command command_at(int32_t x, int32_t y) {
  for (const Region& region : regions) {
    if (!region.area.contains(x, y)) continue;
    return condition_holds(region.condition) ? region.command : Command::none;
  }
  return Command::none;
}

void run_main_loop() {
  do {
    wait_click();
    run_command(command_at(pointer_x, pointer_y));
  } while (quit_requested == 0);
}
