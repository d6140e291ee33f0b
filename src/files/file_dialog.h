// The Open and Save file dialog: the object files of the current directory,
// a name field, OK and CANCEL.
#pragma once

#include <cstdint>

constexpr int file_list_slots = 100;
constexpr int file_list_slot_size = 13;

extern char file_list[file_list_slots][file_list_slot_size];
extern int32_t file_list_count;

// The file list empty and no rescue made (rescue_power_on), as the editor
// starts.
void files_power_on();

void open_dialog();

// What OK in the Open dialog does, for a name chosen elsewhere (the
// command line): file_name becomes name (at most 12 characters), the
// status line shows it, the file is loaded (or the failure shown as Open
// shows it) and the view starts afresh.
void open_named_file(const char* name);
void save_dialog();
void draw_file_dialog(int32_t x0, int32_t y0);
void scan_object_files();

// Whether the Open dialog lists a regular file of that name: a base name
// before ".kob" in any case, 5 to 12 characters in all.
bool listed_object_file_name(const char* name);
void enter_file_name(int32_t x, int32_t y, const char* old);
