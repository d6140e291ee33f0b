// The File, View and Mode menus, and the commands behind their entries.
#include "app/menus.h"

#include <iterator>

#include "app/commands.h"
#include "app/startup.h"
#include "files/file_dialog.h"
#include "gfx/canvas.h"
#include "gfx/colours.h"
#include "gfx/text.h"
#include "platform/platform.h"
#include "tools/view_controls.h"
#include "ui/editor_state.h"
#include "ui/pointer.h"
#include "view3d/object_model.h"
#include "view3d/render.h"

namespace {

struct MenuEntry {
  const char* label;
  int32_t label_row;
  int32_t first_row, last_row;  // rows that choose it, inclusive
  Command command;
};

struct Menu {
  Rect box;  // the raised box
  int32_t label_column;
  int32_t first_column, last_column;  // columns in which entries answer
  int entry_count;
  MenuEntry entries[6];
};

// Each box opens under its title, over the view window, so the refresh
// after the chosen entry paints it away. An entry answers on its own text
// row only; the frame and the margins around the labels answer nothing.
// Laid out by hand: each box reads as its frame, its columns and its entries.
// clang-format off
constexpr Menu file_box = {{0, 12, 35, 55}, 2, 2, 34, 5,
                           {{"New", 14, 14, 21, Command::new_object},
                            {"Open", 22, 22, 29, Command::open_dialog},
                            {"Save", 30, 30, 37, Command::save_dialog},
                            {"DOS", 38, 38, 45, Command::command_shell},
                            {"Exit", 46, 46, 53, Command::exit_editor}}};

constexpr Menu view_box = {{36, 12, 87, 63}, 38, 38, 85, 6,
                           {{"Front", 14, 14, 21, Command::preset_front},
                            {"Back", 22, 22, 29, Command::preset_back},
                            {"Left", 30, 30, 37, Command::preset_left},
                            {"Right", 38, 38, 45, Command::preset_right},
                            {"Top", 46, 46, 53, Command::preset_top},
                            {"Bottom", 54, 54, 61, Command::preset_bottom}}};

constexpr Menu mode_box = {{132, 12, 191, 39}, 134, 133, 189, 3,
                           {{"Dot", 14, 14, 21, Command::mode_dot},
                            {"Wire", 22, 22, 29, Command::mode_wire},
                            {"Polygon", 30, 30, 37, Command::mode_polygon}}};
// clang-format on

constexpr bool entries_fit(const Menu& menu) {
  if (menu.entry_count < 1 || menu.entry_count > static_cast<int>(std::size(menu.entries)))
    return false;
  for (int i = 0; i < menu.entry_count; ++i) {
    const MenuEntry& entry = menu.entries[i];
    if (entry.first_row <= menu.box.top || entry.last_row >= menu.box.bottom) return false;
    if (entry.label == nullptr || entry.command == Command::none) return false;
  }
  return menu.first_column > menu.box.left && menu.last_column < menu.box.right;
}
static_assert(entries_fit(file_box) && entries_fit(view_box) && entries_fit(mode_box));
static_assert(file_box.entry_count == 5 && view_box.entry_count == 6 && mode_box.entry_count == 3);

void draw_menu(const Menu& menu) {
  const Rect& box = menu.box;
  fill_rect(box.left, box.top, box.right, box.bottom, panel);
  draw_raised_frame(box.left, box.top, box.right, box.bottom);
  for (int i = 0; i < menu.entry_count; ++i)
    draw_text(menu.label_column, menu.entries[i].label_row, black, menu.entries[i].label);
}

// The columns in which entries answer, on entry's own rows.
constexpr Rect entry_area(const Menu& menu, const MenuEntry& entry) {
  return {menu.first_column, entry.first_row, menu.last_column, entry.last_row};
}

Command entry_at_pointer(const Menu& menu) {
  for (int i = 0; i < menu.entry_count; ++i) {
    const MenuEntry& entry = menu.entries[i];
    if (pointer_in(entry_area(menu, entry))) return entry.command;
  }
  return Command::none;
}

// A menu is left only by choosing an entry: every other click, the menu
// bar's titles included, is ignored while it is open.
void run_menu(const Menu& menu) {
  draw_menu(menu);
  for (;;) {
    wait_click();
    const Command chosen = entry_at_pointer(menu);
    if (chosen != Command::none) {
      run_command(chosen);
      return;
    }
  }
}

void set_view_angles(int32_t x, int32_t y, int32_t z) {
  angle_x = x;
  angle_y = y;
  angle_z = z;
  refresh_view();
}

void set_render_mode(int32_t mode) {
  render_mode = mode;
  refresh_view();
}

}  // namespace

void file_menu() { run_menu(file_box); }
void view_menu() { run_menu(view_box); }
void mode_menu() { run_menu(mode_box); }

// New empties the object but keeps the polygon records, the options and the
// file name; an unsaved change stays flagged, so Exit still offers to save.
void new_object() {
  for (Vertex& vertex : vertices) {
    vertex.x = 0;
    vertex.y = 0;
    vertex.z = 0;
  }
  vertex_count = 0;
  polygon_count = 0;
  visible_count = 0;
  reset_zoom();
  angle_x = 0;
  angle_y = 0;
  angle_z = 0;
  clear_view_window();
}

// The object, the view and the options survive the shell; the artwork and
// palette are read afresh, so edits made to them meanwhile show.
void command_shell() {
  set_video_mode(text_mode);
  run_command_shell();
  load_editor_screen();
  refresh_view();
}

// CANCEL in the Save dialog still ends the editor, and so does a save that
// failed; the changes then go to a rescue file as the editor ends, as when
// the window is closed, rather than being lost.
void exit_editor() {
  if (modified != 0) save_dialog();
  quit_requested = 1;
}

// A quarter or half turn is one step short of 256, 512 and 768.
void preset_front() { set_view_angles(0, 0, 0); }
void preset_back() { set_view_angles(0, 511, 0); }
void preset_left() { set_view_angles(0, 255, 0); }
void preset_right() { set_view_angles(0, 767, 0); }
void preset_top() { set_view_angles(767, 0, 0); }
void preset_bottom() { set_view_angles(255, 0, 0); }

void mode_dot() { set_render_mode(render_dots); }
void mode_wire() { set_render_mode(render_wireframe); }
void mode_polygon() { set_render_mode(render_polygons); }
