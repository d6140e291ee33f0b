// Editor reset and scheduled input shared by the test suites.
#include "support/app_support.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ui/editor_state.h"
#include "ui/pointer.h"
#include "files/file_dialog.h"
#include "files/rescue.h"
#include "gfx/canvas.h"
#include "gfx/palette.h"
#include "gfx/text.h"
#include "platform/headless/headless.h"
#include "tools/vertex_tools.h"
#include "view3d/object_model.h"
#include "view3d/render.h"
#include "support/view3d_support.h"

int64_t input_cursor_ns = 0;

void reset_editor(const char* data_folder) {
  reset_view3d();  // the machine, the tables, the object and the view
  headless_set_pointer_probe(&pointer_x, &pointer_y);
  if (data_folder != nullptr) headless_set_data_folders({data_folder});
  input_cursor_ns = 0;

  std::memset(new_vertex_position, 0, sizeof new_vertex_position);
  std::memset(span_left, 0, sizeof span_left);
  std::memset(span_right, 0, sizeof span_right);

  pointer_x = last_pointer_x = 140;
  pointer_y = last_pointer_y = 100;
  mouse_dx = mouse_dy = 0;
  mouse_buttons = 0;

  modified = 0;
  dialog_cancelled = 0;
  quit_requested = 0;
  std::strcpy(file_name, "OBJECT.KOB");
  std::memset(file_list, 0, sizeof file_list);
  file_list_count = 0;
  rescue_result = RescueResult::none;
  rescue_file_name[0] = '\0';

  std::memset(palette, 0, sizeof palette);
  std::memset(font_glyphs, 0, sizeof font_glyphs);
}

void input_wait_frames(int frames) {
  input_cursor_ns += frame_boundary_ns(frames);
}

void input_wait_ms(int ms) { input_cursor_ns += int64_t{ms} * 1'000'000; }

void input_move(int dx, int dy) { headless_schedule_motion(input_cursor_ns, dx, dy); }

void input_pointer_to(int x, int y) { headless_schedule_pointer_to(input_cursor_ns, x, y); }

void input_buttons(uint32_t buttons) { headless_schedule_buttons(input_cursor_ns, buttons); }

void input_click(int x, int y) {
  input_pointer_to(x, y);
  input_buttons(1);
  input_wait_frames(6);
  input_buttons(0);
  input_wait_frames(6);
}

void input_key(int code) { headless_schedule_key(input_cursor_ns, code); }

std::string make_temp_folder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kob-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

void remove_folder(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

void write_test_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
