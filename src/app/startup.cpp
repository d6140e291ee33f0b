// The editor from its entry point to its exit banner, and the screen set-up
// that start-up and the return from the command shell share.
#include "app/startup.h"

#include <cstdio>
#include <cstring>

#include "app/main_loop.h"
#include "files/file_dialog.h"
#include "files/rescue.h"
#include "gfx/canvas.h"
#include "gfx/palette.h"
#include "gfx/text.h"
#include "platform/platform.h"
#include "tools/vertex_tools.h"
#include "ui/editor_state.h"
#include "ui/pointer.h"
#include "ui/screen_layout.h"
#include "view3d/object_model.h"
#include "view3d/trig.h"

namespace {

constexpr const char* artwork_file = "kob20b.gfx";
constexpr const char* palette_file = "kob20b.pal";
constexpr const char* load_failure = "\n\nError: could not load editor's graphics\n";

// The first credit line is followed by an empty line.
constexpr const char* banner_lines[] = {
    "\nKOB 2.0 beta - Vector Editor\n",
    "Vertices, triangles and a view window in 320 x 200.\n\n",
    "Left button chooses, right button finishes.\n",
    "Objects are kept in .KOB files.\n",
};

void print_banner() {
  for (const char* line : banner_lines) console_print(line);
}

// The text mode set restores the standard colours that the start-up fade
// took away, so the message can be read; the line after it says where the
// file was looked for. On the way back from the command shell the object
// may hold unsaved work; it is rescued before the editor ends instead of
// being lost. The editor could not run, so it ends with a failure.
[[noreturn]] void fail_to_load(const char* missing) {
  set_video_mode(text_mode);
  rescue_save();
  console_print(load_failure);
  char folders[1024];
  describe_data_folders(folders, sizeof folders);
  char where[1200];
  std::snprintf(where, sizeof where, "Looked for %s in: %s\n", missing, folders);
  console_print(where);
  print_rescue_note();
  platform_exit(1);
}

// A short artwork or palette still starts the editor (the picture or the
// colours are just incomplete), but the user is told, in text mode before
// the screen appears.
void read_data_file(PlatformFile* file, const char* name, void* destination, size_t size) {
  const size_t got = file_read(destination, 1, size, file);
  file_close(file);
  if (got < size) {
    char warning[160];
    std::snprintf(warning, sizeof warning, "Warning: %s is only %zu bytes long (%zu expected)\n",
                  name, got, size);
    console_print(warning);
  }
}

// Exit and the window's close button end the same way: what the user
// neither saved nor chose to drop goes to a rescue file, then the banner
// and the note saying where it went. Changes that no rescue file could
// take end the editor with a failure, which is how the session journal
// that still holds them is told from one whose changes were rescued.
[[noreturn]] void end_editor() {
  rescue_save();
  set_video_mode(text_mode);
  print_banner();
  print_rescue_note();
  platform_exit(rescue_failed() ? 1 : 0);
}

}  // namespace

void load_editor_screen() {
  PlatformFile* file = open_data_file(artwork_file);
  if (file == nullptr) fail_to_load(artwork_file);
  // A short artwork file leaves the rest of the picture at colour 0.
  std::memset(canvas, 0, sizeof canvas);
  read_data_file(file, artwork_file, canvas, sizeof canvas);

  file = open_data_file(palette_file);
  if (file == nullptr) fail_to_load(palette_file);
  // A short palette file keeps the entries it does not reach as they were.
  read_data_file(file, palette_file, palette, palette_size);

  set_video_mode(graphics_mode);
  static constexpr uint8_t all_black[palette_size] = {};
  write_dac_palette(all_black);
  // The font is captured from the console's drawing, unseen while every
  // colour is black.
  capture_font();
  std::memcpy(screen, canvas, sizeof canvas);
  draw_menu_bar();
  home_pointer();
  delay_ms(1000);
  fade_in(palette, 1);
}

void editor_power_on() {
  gfx_power_on();
  view3d_power_on();
  ui_power_on();
  tools_power_on();
  files_power_on();
}

void editor_main() { run_editor(EditorArguments{}); }

void run_editor(const EditorArguments& arguments) {
  editor_power_on();
  build_trig_tables();
  build_row_offsets();
  fade_out(1);
  load_editor_screen();
  mouse_reset();
  if (!arguments.open_file.empty()) open_named_file(arguments.open_file.c_str());
  run_main_loop();
  end_editor();
}

void editor_close_requested() { end_editor(); }
