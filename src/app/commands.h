// Every command a click can start, named once, and the one place that runs
// them: the region table of the main loop and the menu tables hold these
// names instead of procedures.
#pragma once

enum class Command {
  none,
  // menu bar titles
  file_menu,
  view_menu,
  options_dialog,
  mode_menu,
  info_box,
  // tool panel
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
  rotate_x_plus,
  rotate_x_minus,
  rotate_y_minus,
  rotate_y_plus,
  rotate_z_minus,
  rotate_z_plus,
  // File menu
  new_object,
  open_dialog,
  save_dialog,
  command_shell,
  exit_editor,
  // View menu (preset_front is also the tool panel's front view button)
  preset_front,
  preset_back,
  preset_left,
  preset_right,
  preset_top,
  preset_bottom,
  // Mode menu
  mode_dot,
  mode_wire,
  mode_polygon,
};

// Runs the command and returns when it is finished; none does nothing.
void run_command(Command command);
