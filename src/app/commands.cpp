// The one switch from a command's name to the procedure that carries it out.
#include "app/commands.h"

#include "app/dialogs.h"
#include "app/menus.h"
#include "files/file_dialog.h"
#include "tools/polygon_tools.h"
#include "tools/vertex_delete.h"
#include "tools/vertex_tools.h"
#include "tools/view_controls.h"

void run_command(Command command) {
  switch (command) {
    case Command::none: return;
    case Command::file_menu: file_menu(); return;
    case Command::view_menu: view_menu(); return;
    case Command::options_dialog: options_dialog(); return;
    case Command::mode_menu: mode_menu(); return;
    case Command::info_box: info_box(); return;
    case Command::add_vertices: add_vertices(); return;
    case Command::delete_vertices: delete_vertices(); return;
    case Command::add_polygons: add_polygons(); return;
    case Command::delete_polygons: delete_polygons(); return;
    case Command::recolor_polygons: recolor_polygons(); return;
    case Command::move_vertex: move_vertex(); return;
    case Command::color_readout: color_readout(); return;
    case Command::vertex_readout: vertex_readout(); return;
    case Command::reset_zoom: reset_zoom(); return;
    case Command::drag_zoom: drag_zoom(); return;
    case Command::rotate_all_plus: rotate_all_plus(); return;
    case Command::rotate_x_plus: rotate_x_plus(); return;
    case Command::rotate_x_minus: rotate_x_minus(); return;
    case Command::rotate_y_minus: rotate_y_minus(); return;
    case Command::rotate_y_plus: rotate_y_plus(); return;
    case Command::rotate_z_minus: rotate_z_minus(); return;
    case Command::rotate_z_plus: rotate_z_plus(); return;
    case Command::new_object: new_object(); return;
    case Command::open_dialog: open_dialog(); return;
    case Command::save_dialog: save_dialog(); return;
    case Command::command_shell: command_shell(); return;
    case Command::exit_editor: exit_editor(); return;
    case Command::preset_front: preset_front(); return;
    case Command::preset_back: preset_back(); return;
    case Command::preset_left: preset_left(); return;
    case Command::preset_right: preset_right(); return;
    case Command::preset_top: preset_top(); return;
    case Command::preset_bottom: preset_bottom(); return;
    case Command::mode_dot: mode_dot(); return;
    case Command::mode_wire: mode_wire(); return;
    case Command::mode_polygon: mode_polygon(); return;
  }
}
