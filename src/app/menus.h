// The File, View and Mode menus and the commands behind their entries.
#pragma once

void file_menu();
void view_menu();
void mode_menu();

void new_object();
void command_shell();
void exit_editor();

// The six view presets; preset_front is also the tool panel's front view.
void preset_front();
void preset_back();
void preset_left();
void preset_right();
void preset_top();
void preset_bottom();

// The three render modes.
void mode_dot();
void mode_wire();
void mode_polygon();
