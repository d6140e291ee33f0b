// Helpers for the files suite: a fresh scratch folder as the current
// directory, object files made up byte by byte, and probes of text and
// pixels on a 320 x 200 image.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// Names of their own, so that they never meet another suite's helpers in
// the shared support library.
namespace files_test {

// The editor freshly reset (reset_editor, and no rescue save made), in
// graphics mode with the font captured and the screen black.
void reset_editor_with_font();

// Every test runs in its own empty folder with reset_editor_with_font done.
// The folder is removed afterwards.
class FilesTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string folder;

 private:
  std::string previous_folder;
};

using Bytes = std::vector<uint8_t>;

// The whole file, or nothing (an empty vector and ok false) when it cannot
// be read.
Bytes read_bytes(const std::string& name, bool* ok = nullptr);
void write_bytes(const std::string& name, const Bytes& bytes);

// The names in the current directory, sorted.
std::vector<std::string> folder_entries();

struct VertexRecord {
  int32_t x, y, z;
};
struct PolygonRecord {
  int32_t a, b, c;
  uint8_t color;
};

// An object file as the editor writes it.
Bytes object_file(const std::vector<VertexRecord>& vertices,
                  const std::vector<PolygonRecord>& polygons);

// Puts an object into the tables (states as given, default normal).
void set_object(const std::vector<VertexRecord>& vertices,
                const std::vector<PolygonRecord>& polygons);

// Whether the 8 x 8 cells from x, y of image show text in fg, with every
// other pixel of the cells bg. A failure message names the first cell that
// differs.
testing::AssertionResult text_at(const uint8_t* image, int32_t x, int32_t y, const char* text,
                                 int fg, int bg);

// Makes every write past bytes fail, as on a full disk (the signal such a
// write raises is ignored meanwhile), and lifts that limit again.
void limit_file_size(long bytes);
void lift_file_size_limit();

// Runs program on the virtual machine; true when it returned on its own.
// A program that still waits for input when the input has run out is
// stopped by the watchdog, and the result is false.
bool run_until_done(void (*program)());

// Moves the input cursor to the virtual clock's present, for input after a
// run that the watchdog stopped.
void input_from_now();

// Schedules a dump of display memory at the input cursor; read it with
// screenshot_bytes once the run is over.
void input_screenshot(const std::string& name);
Bytes screenshot_bytes(const std::string& name);

}  // namespace files_test
