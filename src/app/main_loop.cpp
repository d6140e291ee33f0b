// The main loop and the fixed screen regions that answer its clicks.
#include "app/main_loop.h"

#include <iterator>

#include "ui/editor_state.h"
#include "ui/pointer.h"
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
    case Condition::polygon_mode: return render_mode == 2;
    case Condition::polygon_mode_and_dots: return render_mode == 2 && show_vertices != 0;
  }
  return false;
}

struct Region {
  int32_t left, top, right, bottom;  // inclusive
  Condition condition;
  Command command;
};

// The menu bar titles, then the tool panel: two columns of 18 x 16
// buttons, 282..299 and 300..317, one-row gaps between the rows and a
// wider gap (80..97) above the view buttons. The front view button runs the
// View menu's "Front" entry and so shows no bevel.
constexpr Region regions[] = {
    {0, 0, 35, 11, Condition::none, Command::file_menu},
    {36, 0, 71, 11, Condition::none, Command::view_menu},
    {72, 0, 131, 11, Condition::none, Command::options_dialog},
    {132, 0, 167, 11, Condition::none, Command::mode_menu},
    {168, 0, 203, 11, Condition::none, Command::info_box},
    {282, 13, 299, 28, Condition::none, Command::add_vertices},
    {300, 13, 317, 28, Condition::dots_shown, Command::delete_vertices},
    {282, 30, 299, 45, Condition::polygon_mode_and_dots, Command::add_polygons},
    {300, 30, 317, 45, Condition::polygon_mode, Command::delete_polygons},
    {282, 47, 299, 62, Condition::polygon_mode, Command::recolor_polygons},
    {300, 47, 317, 62, Condition::dots_shown, Command::move_vertex},
    {282, 64, 299, 79, Condition::polygon_mode, Command::color_readout},
    {300, 64, 317, 79, Condition::dots_shown, Command::vertex_readout},
    {282, 98, 299, 113, Condition::none, Command::reset_zoom},
    {300, 98, 317, 113, Condition::none, Command::drag_zoom},
    {282, 115, 299, 130, Condition::none, Command::rotate_all_plus},
    {300, 115, 317, 130, Condition::none, Command::preset_front},
    {282, 132, 299, 147, Condition::none, Command::rotate_x_plus},
    {300, 132, 317, 147, Condition::none, Command::rotate_x_minus},
    {282, 149, 299, 164, Condition::none, Command::rotate_y_minus},
    {300, 149, 317, 164, Condition::none, Command::rotate_y_plus},
    {282, 166, 299, 181, Condition::none, Command::rotate_z_minus},
    {300, 166, 317, 181, Condition::none, Command::rotate_z_plus},
};
static_assert(std::size(regions) == 5 + 18, "five menu titles and eighteen tool buttons");

}  // namespace

Command command_at(int32_t x, int32_t y) {
  for (const Region& region : regions) {
    if (x < region.left || x > region.right || y < region.top || y > region.bottom) continue;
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
