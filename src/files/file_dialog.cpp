// The Open and Save file dialog: the object files of the current
// directory, ten at a time, a name field, OK and CANCEL. Drawn straight
// into display memory over the view window; the refresh that ends the
// dialog paints it away.
#include "files/file_dialog.h"

#include <cstdio>
#include <cstring>

#include "files/object_file.h"
#include "files/rescue.h"
#include "gfx/canvas.h"
#include "gfx/colours.h"
#include "gfx/rect.h"
#include "gfx/text.h"
#include "platform/platform.h"
#include "tools/view_controls.h"
#include "ui/editor_state.h"
#include "ui/pointer.h"
#include "ui/status_line.h"
#include "view3d/object_model.h"
#include "view3d/render.h"

// Their start values are set by files_power_on.
char file_list[file_list_slots][file_list_slot_size];
int32_t file_list_count;

void files_power_on() {
  std::memset(file_list, 0, sizeof file_list);
  file_list_count = 0;
  rescue_power_on();
}

// Both dialogs open at the same corner; every position below is relative
// to it.
constexpr int32_t dialog_x0 = 60;
constexpr int32_t dialog_y0 = 36;

constexpr int field_color = black;
constexpr int name_color = light_green;
constexpr int label_color = white;

constexpr int list_rows = 10;
constexpr int name_cells = 8;        // a base name of up to 8 characters
constexpr int extension_length = 4;  // ".KOB", never shown in the list
constexpr int32_t list_x = 10;
constexpr int32_t list_y = 23;
constexpr int32_t name_x = 10;
constexpr int32_t name_y = 111;

// --- The frame -----------------------------------------------------------------

enum class Shape { fill, raised, sunken, line, pixel, text };

struct DialogPart {
  Shape shape;
  int32_t x1, y1, x2, y2;  // rectangle or line ends; x1, y1 alone for a pixel or text
  int color;
  const char* text;
};

// In drawing order; the two arrows are white on the grey buttons.
constexpr DialogPart dialog_parts[] = {
    {Shape::fill, 1, 1, 157, 126, panel, nullptr},
    {Shape::raised, 0, 0, 158, 127, 0, nullptr},
    {Shape::fill, 9, 22, 74, 103, field_color, nullptr},
    {Shape::sunken, 8, 21, 75, 104, 0, nullptr},
    {Shape::sunken, 8, 109, 75, 120, 0, nullptr},
    {Shape::fill, 9, 110, 74, 119, field_color, nullptr},
    {Shape::raised, 80, 21, 92, 32, 0, nullptr},
    {Shape::line, 86, 23, 86, 29, label_color, nullptr},
    {Shape::line, 86, 23, 83, 26, label_color, nullptr},
    {Shape::line, 86, 23, 89, 26, label_color, nullptr},
    {Shape::raised, 80, 93, 92, 104, 0, nullptr},
    {Shape::line, 86, 102, 86, 96, label_color, nullptr},
    {Shape::line, 86, 102, 83, 99, label_color, nullptr},
    {Shape::pixel, 87, 101, 0, 0, label_color, nullptr},
    {Shape::pixel, 88, 100, 0, 0, label_color, nullptr},
    {Shape::pixel, 89, 99, 0, 0, label_color, nullptr},
    {Shape::raised, 99, 21, 150, 32, 0, nullptr},
    {Shape::text, 117, 23, 0, 0, label_color, "OK"},
    {Shape::raised, 99, 45, 150, 56, 0, nullptr},
    {Shape::text, 101, 47, 0, 0, label_color, "CANCEL"},
    {Shape::text, 77, 111, 0, 0, name_color, ".KOB"},
};
static_assert(sizeof dialog_parts / sizeof dialog_parts[0] == 21);

void draw_file_dialog(int32_t x0, int32_t y0) {
  for (const DialogPart& part : dialog_parts) {
    const int32_t x1 = x0 + part.x1, y1 = y0 + part.y1;
    const int32_t x2 = x0 + part.x2, y2 = y0 + part.y2;
    switch (part.shape) {
      case Shape::fill: fill_rect(x1, y1, x2, y2, part.color); break;
      case Shape::raised: draw_raised_frame(x1, y1, x2, y2); break;
      case Shape::sunken: draw_sunken_frame(x1, y1, x2, y2); break;
      case Shape::line: draw_line(x1, y1, x2, y2, part.color); break;
      case Shape::pixel: screen[row_offset[y1] + x1] = static_cast<uint8_t>(part.color); break;
      case Shape::text: draw_text(x1, y1, part.color, part.text); break;
    }
  }
}

// --- The directory listing -------------------------------------------------------

// Byte by byte with A..Z taken as a..z; the first differing pair decides as
// unsigned values, and the end of a name sorts below any character. So "_"
// sorts below the letters, and the digits below both.
static int compare_names(const char* a, const char* b) {
  for (int i = 0;; i++) {
    unsigned char ca = static_cast<unsigned char>(a[i]);
    unsigned char cb = static_cast<unsigned char>(b[i]);
    if (ca >= 'A' && ca <= 'Z') ca = static_cast<unsigned char>(ca - 'A' + 'a');
    if (cb >= 'A' && cb <= 'Z') cb = static_cast<unsigned char>(cb - 'A' + 'a');
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
}

// A name the list can hold and show: a regular file, a base name before
// ".kob" in any case, and no longer than a slot.
bool listed_object_file_name(const char* name) {
  const size_t length = std::strlen(name);
  if (length <= extension_length || length >= file_list_slot_size) return false;
  return compare_names(name + length - extension_length, ".kob") == 0;
}

static bool is_object_file_name(const DirectoryEntry& entry) {
  return entry.regular && listed_object_file_name(entry.name);
}

static void copy_into_slot(int slot, const char* name) {
  std::memset(file_list[slot], 0, file_list_slot_size);
  std::memcpy(file_list[slot], name, std::strlen(name));
}

// Once the list is full, a name still finds a place when it sorts before
// the greatest one held, so the list always shows the alphabetically first
// names of a crowded folder, whatever order the directory yields them in.
static void offer_to_full_list(const char* name) {
  int greatest = 0;
  for (int slot = 1; slot < file_list_slots; slot++)
    if (compare_names(file_list[slot], file_list[greatest]) > 0) greatest = slot;
  if (compare_names(name, file_list[greatest]) < 0) copy_into_slot(greatest, name);
}

static void sort_file_list() {
  for (int i = 0; i < file_list_count - 1; i++) {
    for (int j = i + 1; j < file_list_count; j++) {
      if (compare_names(file_list[i], file_list[j]) > 0) {
        char held[file_list_slot_size];
        std::memcpy(held, file_list[i], file_list_slot_size);
        std::memcpy(file_list[i], file_list[j], file_list_slot_size);
        std::memcpy(file_list[j], held, file_list_slot_size);
      }
    }
  }
}

// Every slot is cleared first, so no name from an earlier scan can be
// shown or chosen.
void scan_object_files() {
  file_list_count = 0;
  std::memset(file_list, 0, sizeof file_list);
  PlatformDirectory* directory = directory_open(".");
  if (!directory) return;
  DirectoryEntry entry;
  while (directory_next(directory, entry)) {
    if (!is_object_file_name(entry)) continue;
    if (file_list_count < file_list_slots) {
      copy_into_slot(file_list_count, entry.name);
      file_list_count++;
    } else {
      offer_to_full_list(entry.name);
    }
  }
  directory_close(directory);
  sort_file_list();
}

// --- Names on the screen ----------------------------------------------------------

// A name without its extension in eight opaque cells, blank-padded. A name
// of no more than the extension's length draws nothing at all.
static void draw_base_name(int32_t x, int32_t y, const char* name) {
  const int length = static_cast<int>(strnlen(name, file_list_slot_size));
  if (length <= extension_length) return;
  const int base_length = length - extension_length;
  for (int cell = 0; cell < name_cells; cell++) {
    const int ch = cell < base_length ? static_cast<unsigned char>(name[cell]) : ' ';
    draw_char_opaque(x + 8 * cell, y, name_color, field_color, ch);
  }
}

static void draw_file_list(int32_t top) {
  for (int row = 0; row < list_rows; row++)
    draw_base_name(dialog_x0 + list_x, dialog_y0 + list_y + 8 * row, file_list[top + row]);
}

static void draw_name_field() { draw_base_name(dialog_x0 + name_x, dialog_y0 + name_y, file_name); }

// --- Typing a name ---------------------------------------------------------------

static bool is_name_character(int key) {
  return (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z') || (key >= '0' && key <= '9') ||
         key == '_';
}

static void blacken_name_field(int32_t x, int32_t y) {
  draw_text_opaque(x, y, field_color, field_color, "        ");
}

// The typed part: what stands before the first "." within the first eight
// characters.
static void echo_typed_name(int32_t x, int32_t y) {
  blacken_name_field(x, y);
  for (int cell = 0; cell < name_cells && file_name[cell] != '.' && file_name[cell] != 0; cell++)
    draw_char_opaque(x + 8 * cell, y, name_color, field_color,
                     static_cast<unsigned char>(file_name[cell]));
}

void enter_file_name(int32_t x, int32_t y, const char* old) {
  char restore[file_name_size] = {};
  for (int i = 0; i < file_name_size - 1 && old[i] != 0; i++) restore[i] = old[i];

  std::memset(file_name, ' ', file_name_size - 1);
  file_name[file_name_size - 1] = 0;
  blacken_name_field(x, y);

  int length = 0;
  for (;;) {
    const int key = read_key() & 0xFF;
    bool finished = false;
    bool accepted = false;
    if (is_name_character(key)) {
      const char ch = static_cast<char>(key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key);
      if (length < name_cells) length++;
      file_name[length - 1] = ch;
    } else if (key == key_backspace) {
      // A full name gives up its last two characters, not one.
      const int removed = length == name_cells ? 2 : length > 0 ? 1 : 0;
      for (int i = 0; i < removed; i++) file_name[--length] = ' ';
    } else if (key == key_escape) {
      std::memcpy(file_name, restore, file_name_size);
      dialog_cancelled = 1;
      finished = true;
    } else if (key == key_enter) {
      file_name[length] = 0;
      finished = accepted = true;
    }
    echo_typed_name(x, y);
    if (finished) {
      if (accepted) std::memcpy(file_name + length, ".KOB", extension_length + 1);
      return;
    }
  }
}

// --- The two dialogs ---------------------------------------------------------------

enum class DialogArea { name_field, ok, cancel, up, down, list };

struct HitArea {
  DialogArea area;
  Rect bounds;  // relative to the corner
};

constexpr HitArea name_field_area = {DialogArea::name_field, {10, 111, 75, 120}};
constexpr HitArea ok_area = {DialogArea::ok, {99, 21, 150, 32}};
constexpr HitArea cancel_area = {DialogArea::cancel, {99, 45, 150, 56}};
constexpr HitArea up_area = {DialogArea::up, {80, 21, 92, 32}};
constexpr HitArea down_area = {DialogArea::down, {80, 93, 92, 104}};
constexpr HitArea list_area = {DialogArea::list, {10, 23, 73, 102}};

// Tested in these orders; Open has no name field to click.
constexpr HitArea open_areas[] = {ok_area, cancel_area, up_area, down_area, list_area};
constexpr HitArea save_areas[] = {name_field_area, ok_area,   cancel_area,
                                  up_area,         down_area, list_area};
static_assert(sizeof open_areas / sizeof open_areas[0] == 5);
static_assert(sizeof save_areas / sizeof save_areas[0] == 6);

// Runs the dialog's clicks until OK or CANCEL. saved_name is the name the
// Save dialog opened with (CANCEL and Esc put it back); Open passes none.
template <size_t area_count>
static void run_file_dialog(const char* title, const HitArea (&areas)[area_count],
                            const char* saved_name) {
  refresh_view();
  draw_file_dialog(dialog_x0, dialog_y0);
  draw_text(dialog_x0 + 26, dialog_y0 + 6, name_color, title);
  scan_object_files();
  int32_t top = 0;
  draw_file_list(top);
  draw_name_field();

  for (;;) {
    wait_click();
    const HitArea* hit = nullptr;
    for (const HitArea& area : areas) {
      if (pointer_in(area.bounds.moved_by(dialog_x0, dialog_y0))) {
        hit = &area;
        break;
      }
    }
    if (!hit) continue;
    switch (hit->area) {
      case DialogArea::name_field:
        enter_file_name(dialog_x0 + name_x, dialog_y0 + name_y, saved_name);
        break;
      case DialogArea::ok: dialog_cancelled = 0; return;
      case DialogArea::cancel:
        if (saved_name) std::memcpy(file_name, saved_name, file_name_size);
        dialog_cancelled = 1;
        return;
      case DialogArea::up:
        if (file_list_count > 0) {
          if (top > 0) top--;
          draw_file_list(top);
        }
        break;
      case DialogArea::down:
        if (file_list_count > list_rows) {
          if (top < file_list_count - list_rows) top++;
          draw_file_list(top);
        }
        break;
      case DialogArea::list: {
        // A row without a name is not a choice.
        const int32_t slot = top + (pointer_y - (dialog_y0 + list_y)) / 8;
        if (slot < file_list_count) {
          std::memcpy(file_name, file_list[slot], file_name_size);
          draw_name_field();
        }
        break;
      }
    }
  }
}

static void show_file_name(int32_t wipe_right) {
  char text[32];
  std::snprintf(text, sizeof text, "filename=%s", file_name);
  show_status(wipe_right, 197, text);
}

// How Open ends, whether OK took the name from the dialog or the command
// line gave it: the view window back and the name shown, then, unless
// CANCEL ended the dialog, the file loaded. The view starts afresh after
// every attempt, sound file or not.
static void finish_open() {
  refresh_view();
  show_file_name(200);
  if (dialog_cancelled) return;
  load_object();
  angle_x = 0;
  angle_y = 0;
  angle_z = 0;
  reset_zoom();
  refresh_view();
}

void open_dialog() {
  dialog_cancelled = 0;
  run_file_dialog("Open", open_areas, nullptr);
  finish_open();
}

void open_named_file(const char* name) {
  std::snprintf(file_name, sizeof file_name, "%s", name);
  dialog_cancelled = 0;  // as OK leaves it
  finish_open();
}

void save_dialog() {
  char saved_name[file_name_size];
  std::memcpy(saved_name, file_name, file_name_size);
  dialog_cancelled = 0;
  run_file_dialog("Save", save_areas, saved_name);
  refresh_view();
  show_file_name(300);
  if (!dialog_cancelled) save_object();
}
