// The Open and Save dialogs: their frame, the list and its scrolling, the
// name field, and what each way out leaves in file_name, the status line,
// the object, the view and the folder.
#include "files/file_dialog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "gfx/canvas.h"
#include "platform/platform.h"
#include "support/app_support.h"
#include "support/files_support.h"
#include "ui/editor_state.h"
#include "ui/status_line.h"
#include "view3d/object_model.h"

namespace {

using namespace files_test;

using FileDialogTest = FilesTest;

// Where to click, on the screen, with the dialog at its corner 60, 36.
constexpr int ok_x = 180, ok_y = 62;
// Both button points lie inside the frames that the frame test checks: CANCEL spans 159..210 by
// 81..92, OK the same columns by 57..68.
constexpr int cancel_x = 180, cancel_y = 86;
constexpr int up_x = 146, up_y = 62;
constexpr int down_x = 146, down_y = 134;
constexpr int name_field_x = 90, name_field_y = 150;
constexpr int list_x = 80;
// Rows are 8 pixels high from y 59, and the added 4 aims at the middle: row 1 covers 67..74 and is
// clicked at 71.
constexpr int list_row_y(int row) { return 59 + 8 * row + 4; }

// Text starts one pixel inside the black areas, whose upper left corners are 69, 58 for the list
// and 69, 146 for the name. Eight cells of 8 pixels then fill columns 70..133.
constexpr int list_text_x = 70;
constexpr int list_text_y = 59;
constexpr int name_text_x = 70, name_text_y = 147;

const Bytes empty_object = object_file({}, {});
// The save tests put these same vertices and this triangle into memory with set_object, so a saved
// file can be compared with these bytes as a whole.
const Bytes triangle_object =
    object_file({{0, 0, 0}, {65536, 0, 0}, {0, 0, 65536}}, {{0, 1, 2, 40}});

// Numbers start at 0, and the format must take one int and fit 15 characters. A fixed width such
// as %02d keeps alphabetical order equal to numeric order.
void write_object_files(int count, const char* format) {
  for (int n = 0; n < count; n++) {
    char name[16];
    std::snprintf(name, sizeof name, format, n);
    write_bytes(name, empty_object);
  }
}

// A base name as the list shows it: eight cells, blank-padded.
std::string cells(const std::string& base) { return base + std::string(8 - base.size(), ' '); }

// The cast keeps a byte such as 0xE1 at 225 where plain char is signed; without it the key would
// be negative.
void type_keys(const char* keys) {
  for (const char* k = keys; *k; k++) input_key(static_cast<unsigned char>(*k));
  input_wait_frames(2);
}

// These wrappers have the plain void() form that run_until_done is given and that the table of the
// status line test stores.
void open() { open_dialog(); }
void save() { save_dialog(); }

// Draws the frame directly, with no dialog running and no input, so the pixels checked come from
// draw_file_dialog alone.
TEST_F(FileDialogTest, TheFrameIsDrawnWhereItsPartsAnswer) {
  draw_file_dialog(60, 36);
  struct Pixel {
    const char* what;
    int x, y, color;
  };
  // Raised parts have 15 at the upper left corner and 8 at the lower right; the sunken list and
  // name fields have them the other way round. The arrow entries include points just past the
  // shape, which must still have the face colour 7.
  constexpr Pixel pixels[] = {
      {"panel frame, light corner", 60, 36, 15},
      {"panel frame, dark corner", 218, 163, 8},
      {"panel face", 61, 37, 7},
      {"panel face", 217, 162, 7},
      {"list frame, dark corner", 68, 57, 8},
      {"list frame, light corner", 135, 140, 15},
      {"list inside", 69, 58, 0},
      {"list inside", 134, 139, 0},
      {"name frame, dark corner", 68, 145, 8},
      {"name frame, light corner", 135, 156, 15},
      {"name inside", 69, 146, 0},
      {"name inside", 134, 155, 0},
      {"up frame", 140, 57, 15},
      {"up frame", 152, 68, 8},
      {"up arrow tip", 146, 59, 15},
      {"up arrow stem end", 146, 65, 15},
      {"up arrow left", 143, 62, 15},
      {"up arrow right", 149, 62, 15},
      {"below the up stem", 146, 66, 7},
      {"down frame", 140, 129, 15},
      {"down frame", 152, 140, 8},
      {"down arrow tip", 146, 138, 15},
      {"down arrow stem end", 146, 132, 15},
      {"down arrow left", 143, 135, 15},
      {"down arrow right", 147, 137, 15},
      {"down arrow right", 148, 136, 15},
      {"down arrow right", 149, 135, 15},
      {"past the down arrow", 150, 134, 7},
      {"OK frame", 159, 57, 15},
      {"OK frame", 210, 68, 8},
      {"CANCEL frame", 159, 81, 15},
      {"CANCEL frame", 210, 92, 8},
  };
  for (const Pixel& p : pixels)
    EXPECT_EQ(display_memory[p.y * screen_width + p.x], p.color)
        << p.what << " at " << p.x << "," << p.y;
  EXPECT_TRUE(text_at(display_memory, 177, 59, "OK", 15, 7));
  EXPECT_TRUE(text_at(display_memory, 161, 83, "CANCEL", 15, 7));
  EXPECT_TRUE(text_at(display_memory, 137, 147, ".KOB", 10, 7));

  // Stray pixels are counted, so a misplaced fill gives one failure instead of thousands. The
  // count relies on the display being 0 everywhere before the frame is drawn.
  int outside = 0;
  for (int y = 0; y < screen_height; y++)
    for (int x = 0; x < screen_width; x++)
      if ((x < 60 || x > 218 || y < 36 || y > 163) && display_memory[y * screen_width + x] != 0)
        outside++;
  EXPECT_EQ(outside, 0);
}

TEST_F(FileDialogTest, TheListShowsBaseNamesInEightCells) {
  // The names are written out of order and have 6, 1 and 8 characters, so the picture shows both
  // the sorting and the blank padding of short names.
  for (const char* name : {"OBJECT.KOB", "a.kob", "12345678.KOB"}) write_bytes(name, empty_object);
  // The whole input is scripted before the dialog runs, because run_until_done returns after the
  // dialog has closed. The last click must therefore close it, and the screenshot has to come
  // before that click.
  input_wait_frames(2);
  input_screenshot("dialog.raw");
  input_click(cancel_x, cancel_y);
  ASSERT_TRUE(run_until_done(open));

  const Bytes shot = screenshot_bytes("dialog.raw");
  // A missing or short screenshot must end the test here, since the loop below indexes the bytes
  // without a check.
  ASSERT_EQ(shot.size(), size_t{display_size});
  EXPECT_TRUE(text_at(shot.data(), 86, 42, "Open", 10, 7));
  EXPECT_TRUE(text_at(shot.data(), list_text_x, list_text_y, "12345678", 10, 0));
  EXPECT_TRUE(text_at(shot.data(), list_text_x, list_text_y + 8, cells("a").c_str(), 10, 0));
  EXPECT_TRUE(text_at(shot.data(), list_text_x, list_text_y + 16, cells("OBJECT").c_str(), 10, 0));
  // Three names take rows 59..82, so the search starts at y 83 and runs to the last black line,
  // 139, over the full inner width 69..134.
  int drawn_below = 0;
  for (int y = list_text_y + 24; y <= 139; y++)
    for (int x = 69; x <= 134; x++) drawn_below += shot[y * screen_width + x] != 0;
  EXPECT_EQ(drawn_below, 0) << "rows without a name stay black";
  EXPECT_TRUE(text_at(shot.data(), name_text_x, name_text_y, cells("OBJECT").c_str(), 10, 0));
}

// The down button moves the list while names lie below the last row, the
// up button while names lie above the first. A click on row 0 afterwards
// picks the name shown there.
TEST_F(FileDialogTest, ScrollingStopsAtBothEnds) {
  struct Case {
    int names;
    int downs;
    int ups;
    int first_shown;
  };
  // Ten rows are visible, so the first row can go no further than 15 - 10 = 5: the sixth down
  // click changes nothing. Ten names fit exactly and do not scroll. Five downs and six ups end at
  // 0, as does an up click with the list already at its top.
  constexpr Case cases[] = {
      {15, 5, 0, 5}, {15, 6, 0, 5}, {10, 1, 0, 0}, {15, 5, 6, 0}, {3, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.names << " names, " << c.downs << " down, " << c.ups << " up");
    // The folder is shared by the cases, so the files of the case before go first; the 15 names of
    // the second case would otherwise make the 10 of the third scroll.
    for (const std::string& name : folder_entries()) std::filesystem::remove(name);
    write_object_files(c.names, "N%02d.KOB");
    reset_editor_with_font();
    input_wait_frames(2);
    for (int i = 0; i < c.downs; i++) input_click(down_x, down_y);
    for (int i = 0; i < c.ups; i++) input_click(up_x, up_y);
    input_screenshot("list.raw");
    // The click writes the name of the top row into file_name, and cancelling Open leaves it
    // there, so the scroll position can be read from file_name as well as from the picture.
    input_click(list_x, list_row_y(0));
    input_click(cancel_x, cancel_y);
    ASSERT_TRUE(run_until_done(open));

    const Bytes shot = screenshot_bytes("list.raw");
    ASSERT_EQ(shot.size(), size_t{display_size});
    // Stops at the tenth row or at the last name, whichever comes first: with 3 names it checks
    // rows 0..2.
    for (int row = 0; row < 10 && c.first_shown + row < c.names; row++) {
      char base[8];
      std::snprintf(base, sizeof base, "N%02d", c.first_shown + row);
      EXPECT_TRUE(
          text_at(shot.data(), list_text_x, list_text_y + 8 * row, cells(base).c_str(), 10, 0));
    }
    char chosen[16];
    std::snprintf(chosen, sizeof chosen, "N%02d.KOB", c.first_shown);
    EXPECT_STREQ(file_name, chosen);
  }
}

TEST_F(FileDialogTest, OpenCancelledAfterAListClickKeepsTheNameAndLoadsNothing) {
  write_bytes("A.KOB", triangle_object);
  write_bytes("B.KOB", triangle_object);
  // One vertex tells this object from those in both files, which have three; a load by mistake
  // would show in vertex_count.
  set_object({{5, 6, 7}}, {});
  // A sound load would set modified to 0 and bring the angles and the distance back to their
  // initial values, so all of them start from something else.
  modified = 1;
  angle_x = 100, angle_y = 200, angle_z = 300;
  view_distance = 2 * initial_view_distance;

  input_wait_frames(2);
  // The list is sorted, so row 1 is B.KOB. The click fills the name field but does not load the
  // file.
  input_click(list_x, list_row_y(1));
  input_click(list_x, list_row_y(5));  // no name there: nothing happens
  input_screenshot("dialog.raw");
  input_click(cancel_x, cancel_y);
  ASSERT_TRUE(run_until_done(open));

  EXPECT_STREQ(file_name, "B.KOB");
  EXPECT_EQ(dialog_cancelled, 1);
  EXPECT_TRUE(text_at(display_memory, 2, 190, "filename=B.KOB", 0, 7));
  EXPECT_TRUE(text_at(screenshot_bytes("dialog.raw").data(), name_text_x, name_text_y,
                      cells("B").c_str(), 10, 0));
  EXPECT_EQ(vertex_count, 1);
  EXPECT_EQ(vertices[0].x, 5);
  EXPECT_EQ(modified, 1);
  EXPECT_EQ(angle_x, 100);
  EXPECT_EQ(angle_z, 300);
  EXPECT_EQ(view_distance, 2 * initial_view_distance);
}

// Every attempt to load resets the view, whether the file was sound, was
// refused, or could not be opened at all.
TEST_F(FileDialogTest, OpenResetsTheViewAfterEveryLoad) {
  enum class File { sound, wrong_version, missing };
  struct Case {
    const char* what;
    File file;
    int32_t vertices_after;
    int32_t modified_after;
  };
  // The sound file brings its three vertices and clears modified. The other two must leave the
  // single vertex set below and modified at 1, although the view is reset all the same.
  const Case cases[] = {
      {"a sound file", File::sound, 3, 0},
      {"a wrong version", File::wrong_version, 1, 1},
      {"a missing file", File::missing, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_editor_with_font();
    std::filesystem::remove("X.KOB");
    Bytes bytes = triangle_object;
    // Byte 3 is the version, right after the letters KOB; it is 2 in a sound file, so 1 gets the
    // file refused.
    if (c.file == File::wrong_version) bytes[3] = 1;
    if (c.file != File::missing) write_bytes("X.KOB", bytes);
    // OK acts on file_name, so the name is set directly; a list click could not choose the file
    // that is missing.
    std::strcpy(file_name, "X.KOB");
    set_object({{5, 6, 7}}, {});
    modified = 1;
    angle_x = 100, angle_y = 200, angle_z = 300;
    view_distance = 2 * initial_view_distance;

    input_wait_frames(2);
    input_click(ok_x, ok_y);
    // Just the missing file brings up a box that waits for a click. The refused one is reported in
    // the status line instead, and the dialog ends without further input.
    if (c.file == File::missing) input_click(250, 150);  // closes the error box
    ASSERT_TRUE(run_until_done(open));

    EXPECT_EQ(vertex_count, c.vertices_after);
    EXPECT_EQ(modified, c.modified_after);
    EXPECT_EQ(angle_x, 0);
    EXPECT_EQ(angle_y, 0);
    EXPECT_EQ(angle_z, 0);
    EXPECT_EQ(view_distance, initial_view_distance);
    EXPECT_EQ(dialog_cancelled, 0);
    // After a failed opening the status line still shows the file name; the refused format alone
    // replaces it.
    const char* status = c.file == File::wrong_version ? "Wrong file format" : "filename=X.KOB";
    EXPECT_TRUE(text_at(display_memory, 2, 190, status, 0, 7));
  }
}

TEST_F(FileDialogTest, TheStatusLineIsClearedToColumn200ForOpenAnd300ForSave) {
  struct Case {
    void (*dialog)();
    int last_column;
  };
  constexpr Case cases[] = {{open, 200}, {save, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last_column);
    reset_editor_with_font();
    // Colour 3 differs from the cleared background 7 and from the black text, so each pixel tells
    // whether the dialog painted it. It has to follow the reset to be still there when the dialog
    // runs.
    fill_rect(0, 188, 319, 199, 3);
    input_wait_frames(2);
    input_click(cancel_x, cancel_y);
    ASSERT_TRUE(run_until_done(c.dialog));
    EXPECT_TRUE(text_at(display_memory, 2, 190, "filename=OBJECT.KOB", 0, 7));
    // The cleared band covers rows 190..197 from column 2. The text of 19 characters ends at
    // column 153, so both last columns lie beyond it and show the background.
    for (int y : {190, 197}) {
      EXPECT_EQ(display_memory[y * screen_width + 1], 3);
      EXPECT_EQ(display_memory[y * screen_width + c.last_column], 7);
      EXPECT_EQ(display_memory[y * screen_width + c.last_column + 1], 3);
    }
    // Column 100 is inside the band for both dialogs, so the rows just above and below it show
    // that its height is exactly 8.
    EXPECT_EQ(display_memory[189 * screen_width + 100], 3);
    EXPECT_EQ(display_memory[198 * screen_width + 100], 3);
  }
}

TEST_F(FileDialogTest, SaveUnderATypedName) {
  set_object({{0, 0, 0}, {65536, 0, 0}, {0, 0, 65536}}, {{0, 1, 2, 40}});
  modified = 1;
  input_wait_frames(2);
  input_click(name_field_x, name_field_y);
  // The click on the field starts the typing and Return ends it; after that the dialog takes
  // clicks again and OK can save. The name is turned to capitals and gets its extension.
  type_keys("cube\r");
  input_click(ok_x, ok_y);
  ASSERT_TRUE(run_until_done(save));

  EXPECT_STREQ(file_name, "CUBE.KOB");
  EXPECT_EQ(read_bytes("CUBE.KOB"), triangle_object);
  // The folder holds nothing else, so neither a file under the old name OBJECT.KOB nor a leftover
  // of the writing is there.
  EXPECT_EQ(folder_entries(), std::vector<std::string>{"CUBE.KOB"});
  EXPECT_EQ(modified, 0);
  EXPECT_TRUE(text_at(display_memory, 2, 190, "filename=CUBE.KOB", 0, 7));
}

TEST_F(FileDialogTest, EscapeInTheNameFieldRestoresTheNameTheDialogOpenedWith) {
  write_bytes("A.KOB", empty_object);
  set_object({{0, 0, 0}, {65536, 0, 0}, {0, 0, 65536}}, {{0, 1, 2, 40}});
  modified = 1;
  input_wait_frames(2);
  // This choice makes the two possible names differ: Escape must go back to OBJECT.KOB, from
  // before the click, and not to A.KOB.
  input_click(list_x, list_row_y(0));  // A.KOB
  input_click(name_field_x, name_field_y);
  type_keys("xy\x1b");
  input_click(ok_x, ok_y);
  ASSERT_TRUE(run_until_done(save));

  EXPECT_STREQ(file_name, "OBJECT.KOB");
  // Escape in the name field leaves dialog_cancelled at 1, as the typing test shows, so OK must
  // set it to 0 again for the save to go ahead.
  EXPECT_EQ(dialog_cancelled, 0) << "OK decides after Escape";
  EXPECT_EQ(read_bytes("OBJECT.KOB"), triangle_object);
  EXPECT_EQ(read_bytes("A.KOB"), empty_object);
  EXPECT_EQ(modified, 0);
}

TEST_F(FileDialogTest, SaveCancelledRestoresTheNameAndWritesNothing) {
  write_bytes("A.KOB", empty_object);
  modified = 1;
  input_wait_frames(2);
  input_click(list_x, list_row_y(0));
  input_click(name_field_x, name_field_y);
  // Return accepts NEW.KOB into the field, yet the later cancel drops it together with the list
  // choice. Open differs here: it keeps the chosen name when cancelled.
  type_keys("new\r");
  input_click(cancel_x, cancel_y);
  ASSERT_TRUE(run_until_done(save));

  EXPECT_STREQ(file_name, "OBJECT.KOB");
  EXPECT_EQ(dialog_cancelled, 1);
  EXPECT_EQ(folder_entries(), std::vector<std::string>{"A.KOB"});
  EXPECT_EQ(modified, 1);
}

// Runs the name field by itself, without the dialog around it. The last argument is the name that
// Escape brings back.
void enter_name() { enter_file_name(name_text_x, name_text_y, "OLD.KOB"); }

TEST_F(FileDialogTest, TypingANameInTheNameField) {
  struct Case {
    const char* keys;
    const char* name;
    const char* shown;
    int32_t cancelled;
  };
  // Typing starts from an empty name, not from OLD, so a backspace followed by Return gives the
  // bare extension. A ninth letter overwrites the eighth: ABCDEFGH and then i becomes ABCDEFGI.
  // Escape returns the old name whatever was typed.
  const Case cases[] = {
      {"abc\r", "ABC.KOB", "ABC", 0},
      {"ABCDEFG\r", "ABCDEFG.KOB", "ABCDEFG", 0},
      {"abcdefghi\r", "ABCDEFGI.KOB", "ABCDEFGI", 0},  // the ninth replaces the eighth
      {"abcdefgh\b\r", "ABCDEF.KOB", "ABCDEF", 0},     // a full name loses two
      {"ab\b\bz_9\r", "Z_9.KOB", "Z_9", 0},
      {"\b\r", ".KOB", "", 0},
      {"a.b-c d\xe1!\r", "ABCD.KOB", "ABCD", 0},  // other keys are ignored
      {"ab\x1b", "OLD.KOB", "OLD", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    reset_editor_with_font();
    // Colour 5 fills the eight cells, 64 by 8 pixels, so the comparison fails if the field leaves
    // the blanks after a short name unpainted.
    fill_rect(name_text_x, name_text_y, name_text_x + 63, name_text_y + 7, 5);
    type_keys(c.keys);
    ASSERT_TRUE(run_until_done(enter_name));
    EXPECT_STREQ(file_name, c.name);
    EXPECT_EQ(dialog_cancelled, c.cancelled);
    EXPECT_TRUE(text_at(display_memory, name_text_x, name_text_y, cells(c.shown).c_str(), 10, 0));
  }
}

}  // namespace
