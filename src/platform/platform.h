// The PC the editor runs on: its VGA adapter, mouse driver, keyboard,
// loudspeaker, files and command processor, as plain functions.
//
// The editor calls these; the platform never calls the editor, with the
// exceptions of editor_close_requested() and editor_prepare_rescue() below.
// Every executable links exactly one machine (src/platform/sdl,
// src/platform/headless or, in the web page, src/platform/web), which
// supplies the half listed in backend.h; what the machines share (display
// memory, the DAC, the text console, the font, frame pacing, the mouse's
// counts, files) lives in this folder.
//
// Timing: the emulated vertical retrace comes 70 times a second. Nothing
// here spins: every wait sleeps (on the virtual machine, sleeping advances
// the virtual clock).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// --- Display -----------------------------------------------------------------

constexpr int screen_width = 320;
constexpr int screen_height = 200;
constexpr int display_size = screen_width * screen_height;

// Display memory in mode 0x13: 320 x 200 palette indices, 320 bytes a row,
// top row first. Whatever is in it when a frame is presented is what the
// user sees, mapped through the DAC.
extern uint8_t display_memory[display_size];

// The two video modes the editor sets: the 320 x 200 picture in 256
// colours, and the 80 x 25 text screen of DOS.
constexpr int graphics_mode = 0x13;
constexpr int text_mode = 0x03;

// Called by start-up, shutdown and the DOS command. 0x13: 320 x 200 in 256
// colours; 0x03: 80 x 25 text. Like the VGA BIOS, a mode set clears display
// memory, loads the standard VGA colours into the DAC and puts the text
// cursor at 0, 0. On the real machine 0x13 shows the window and 0x03 hides
// it. Blocks on nothing.
void set_video_mode(int mode);

// The video mode last set (0x03 at power-on).
int video_mode();

// Called by every tracking pass and fade step. Presents display memory
// through the DAC and sleeps until the next frame boundary (the start of
// the next vertical retrace, 1/70 s apart). Never spins.
void wait_retrace();

// Number of wait_retrace() calls since power-on.
int64_t retrace_count();

// Called by the frame refresh (refresh_view) each time it has copied a new
// frame into display memory, whether or not any pixel changed. The next
// poll then presents it and sleeps until the next frame boundary, unless a
// wait_retrace() came within the last frame: loops that redraw the view
// without waiting for the retrace (the rotation buttons, pushing a vertex)
// run once per frame. Blocks on nothing.
void frame_drawn();

// --- DAC -----------------------------------------------------------------------

// One DAC entry: three 6-bit components 0..63.
struct DacEntry {
  uint8_t r;
  uint8_t g;
  uint8_t b;
};

constexpr int dac_size = 256;

// One colour as every picture shows it: 8-bit red, green, blue.
struct Rgb8 {
  uint8_t r;
  uint8_t g;
  uint8_t b;
};

// The colour of every DAC entry, indexed as the DAC.
using DacColours = std::array<Rgb8, dac_size>;

// A 6-bit DAC component widened to 8 bits: 0 -> 0, 63 -> 255, the values
// between spread evenly and truncated (32 -> 129). Bits above the low six
// are ignored.
constexpr uint8_t dac_to_8bit(uint8_t component) {
  return static_cast<uint8_t>((component & 63) * 255 / 63);
}

// Called by the displays, the screenshot writers and kobtool's pictures.
// The 8-bit colour a DAC entry shows.
constexpr Rgb8 dac_colour(DacEntry entry) {
  return Rgb8{dac_to_8bit(entry.r), dac_to_8bit(entry.g), dac_to_8bit(entry.b)};
}

// Called as dac_colour(). The colours of all dac_size entries of dac.
constexpr DacColours dac_colours(const DacEntry* dac) {
  DacColours colours{};
  for (int i = 0; i < dac_size; ++i) colours[static_cast<size_t>(i)] = dac_colour(dac[i]);
  return colours;
}

// Called by the palette code. Sets entry index (0..255) to r, g, b; only
// the low six bits of each component are kept, as on the VGA. Takes effect
// at the next presentation. Blocks on nothing.
void dac_write(int index, int r, int g, int b);

// Called by the palette code. Returns entry index (0..255).
DacEntry dac_read(int index);

// --- Text console ------------------------------------------------------------

// Called by start-up, shutdown and the font capture. In text mode the text
// goes to standard output (on the virtual machine, to its console record).
// In mode 0x13 each character is drawn as a PC's teletype output does: its
// 8 x 8 glyph in colour 15 on 0 into display memory at the 40 x 25 text
// cursor, which then advances; "\n" starts a new line at column 0, a line
// that is full wraps, and the picture scrolls up one text row past row 24.
// Blocks on nothing.
void console_print(const char* text);

// --- Mouse ---------------------------------------------------------------------

// The two motion counts of one mouse_read_motion() call.
struct MouseMotion {
  int16_t dx;  // horizontal counts, positive to the right
  int16_t dy;  // vertical counts, positive toward the user (downward)
};

// Called once by start-up. Drops motion counts not yet read; the buttons
// go on reading as they are held. The result of the driver's reset is not
// reported.
void mouse_reset();

// Called by every tracking pass and release wait. Bit 0 the left button,
// bit 1 the right button; no other bit is set. A poll: may present and
// sleep up to one frame (frame pacing), never more.
uint32_t mouse_read_buttons();

// Called by every tracking pass and by the tools that push vertices or the
// view distance. Returns the motion since the previous read and clears it.
// A poll, paced like mouse_read_buttons().
MouseMotion mouse_read_motion();

// --- Keyboard ------------------------------------------------------------------

// Called by the vertex tools once per pass. Whether a key code waits in the
// keyboard queue. A poll, paced like mouse_read_buttons().
bool key_pressed();

// Called by the vertex tools after key_pressed() and by the file name
// entry. Takes one key code (0..255) from the queue, without echo; when the
// queue is empty it sleeps until a key arrives, polling about 1000 times a
// second.
int read_key();

// The codes read_key() gives for the keys that are no characters, and the
// space bar.
constexpr int key_backspace = 8;
constexpr int key_enter = 13;
constexpr int key_escape = 27;
constexpr int key_space = 32;

// --- Loudspeaker and time ------------------------------------------------------

// Called by the error beep. Starts a square wave of hz hertz; does nothing
// below 19 Hz, as the PC's timer cannot go lower. Blocks on nothing.
void tone_on(int hz);

// Stops the tone. Blocks on nothing.
void tone_off();

// Called by start-up and the error beep. Sleeps ms milliseconds, presenting
// at every frame boundary that passes meanwhile and keeping the window
// responsive.
void delay_ms(int ms);

// --- Command processor ---------------------------------------------------------

// Called by the DOS command, in text mode. Runs the user's command
// interpreter and returns when the user leaves it; its result is the
// interpreter's exit status (128 + the signal's number when a signal ended
// it, as shells report it), or -1 when it could not be run.
int run_command_shell();

// --- Files ---------------------------------------------------------------------

// An open file. Binary, unbuffered by the editor: counted items are read
// and written as the standard library does.
struct PlatformFile;

// Called by start-up and the object file code. mode is "rb" or "wb" (or any
// other standard mode). Returns nullptr when the file cannot be opened.
PlatformFile* file_open(const char* name, const char* mode);

// Reads up to count items of size bytes; returns the number of whole items
// read.
size_t file_read(void* destination, size_t size, size_t count, PlatformFile* file);

// Writes count items of size bytes; returns the number of whole items
// written.
size_t file_write(const void* source, size_t size, size_t count, PlatformFile* file);

// Flushes what was written to the storage device. False on failure.
bool file_flush(PlatformFile* file);

// Closes the file. False when a pending write failed.
bool file_close(PlatformFile* file);

// Renames from to to, replacing an existing to in one step. False on
// failure.
bool file_rename(const char* from, const char* to);

// Removes the file. False on failure.
bool file_remove(const char* name);

// Whether a directory entry of that name exists.
bool file_exists(const char* name);

// Called by kobtool and the screenshot writers, none of which the editor
// reads. Makes size bytes the whole content of name, never leaving it half
// written. When name is a regular file or does not exist, the bytes go to
// a new temporary file beside it (beside the file a symbolic link finally
// names, so the link stays and its target gets the bytes), which takes
// the old file's mode (and its owner and group where the user may give
// them), is flushed to the storage device and only then renamed over the
// target; on any failure that temporary file alone is removed. A device
// or FIFO is written directly and never removed. False on failure, with
// errno saying why. Blocks on the writes and the flush.
bool write_whole_file(const char* name, const void* bytes, size_t size);

// Called by the journal reader, kobtool and the benchmarks, never by the
// editor, whose reads go through file_open() so that the journal sees
// them. Puts the whole content of name in bytes. False on failure, with
// errno saying why, and bytes untouched. Blocks on the reads.
bool read_whole_file(const char* name, std::string& bytes);

// Called by the object file code: write_whole_file(), with its answer
// passing through the session journal like every other answer the editor
// reads.
bool file_save(const char* name, const void* bytes, size_t size);

// write_whole_file() in two steps, for an output of several files (a mesh and its
// companions) that must replace their old versions together or not at
// all: stage every file, then commit each, or discard every staged one
// when any stage failed.
struct StagedFile {
  std::string target;     // the file the bytes replace, its links followed
  std::string temporary;  // where they wait; empty when written in place
  bool existed = false;   // whether target was there before the commit
  std::string backup;     // the old target, kept beside it; empty when none is kept
};

// Called by kobtool. Does all of write_whole_file() but the final rename: the
// bytes wait, complete and flushed, in a temporary file beside the target.
// A device or FIFO is written directly here, as write_whole_file() writes it.
// False with errno on failure, and then nothing is left staged.
bool file_stage(const char* name, const void* bytes, size_t size, StagedFile& staged);

// Renames the staged bytes over the target. False with errno on failure;
// the temporary file is then removed.
bool file_commit(StagedFile& staged);

// Removes the temporary file of a stage that is not to be committed.
void file_discard(StagedFile& staged);

// Called by kobtool for the files of an output that must not replace their
// old versions before the last one is in place. As file_commit(), but an
// old regular file at the target stays beside it under a backup name (a
// second link to it, or the file moved aside where the file system has no
// links), taken exclusively and kept within the longest name a folder
// entry may have. False with errno on failure; nothing is then changed.
bool file_commit_keeping_old(StagedFile& staged);

// Undoes a commit: the kept old file back at the target, or the new file
// removed when there was no old one. False with errno when the system
// refuses; a kept file then stays under its backup name.
bool file_restore(StagedFile& staged);

// Removes the kept old file of a commit that stands.
void file_drop_backup(StagedFile& staged);

// Called by start-up for the artwork and the palette. Opens name for binary
// reading from the current directory, else from the editor's own data
// folders (backend.h) in order; nullptr when none holds it.
PlatformFile* open_data_file(const char* name);

// Called by start-up when open_data_file() found nothing. Writes into text
// the folders it looked in, in its order and zero-terminated, the current
// directory first: "/home/me/work (current directory), /usr/share/kob".
// Cut to fit size.
void describe_data_folders(char* text, size_t size);

// Whether this machine has the user's own folders beyond the current one
// (the home folder, where the KOB folder lives): kob chooses its working
// folder and keeps rescues aside only where it does.
bool platform_has_user_folders();

// Called when the user's KOB folder is made, outside the session journal:
// the first of the editor's own data folders that holds a folder of that
// name, joined with it ("/usr/share/kob/samples"); "" when none does.
std::string find_data_subfolder(const char* name);

// One entry of a directory listing.
struct DirectoryEntry {
  char name[256];  // as stored, zero-terminated; longer names are cut
  bool regular;    // a regular file (following links), not a folder etc.
};

struct PlatformDirectory;

// Called by the file dialog with ".". nullptr when it cannot be read.
PlatformDirectory* directory_open(const char* path);

// Fills entry with the next entry (skipping "." and ".."); false at the end.
bool directory_next(PlatformDirectory* directory, DirectoryEntry& entry);

void directory_close(PlatformDirectory* directory);

// --- Process -------------------------------------------------------------------

// Called once by the editor's entry point on the real machine, before any
// other platform call: opens the window (hidden until mode 0x13), the sound
// and the Ctrl+C handler. When no window can be opened it prints why on
// standard error and ends the process with status 1. The virtual machine is
// started by whoever runs the editor on it, so nothing there calls this.
void platform_start();

// Ends the editor with the status. On the real machine the process exits
// (the window closes); on the virtual machine control unwinds back to
// whoever ran the editor (a test or kobtool replay).
[[noreturn]] void platform_exit(int status);

// --- The calls from the platform into the editor -------------------------------

// Defined by the editor (src/app), called by the real machine and by a
// journal's replay: when the user closes the window or presses Ctrl+C in
// the terminal, the platform call that notices it (any poll, wait or delay)
// calls this function, and a replayed journal calls it in the call where
// the session's user did (src/platform/journal). It must end the editor
// with platform_exit() after saving what would otherwise be lost, and
// never returns into the interrupted command.
[[noreturn]] void editor_close_requested();

// What the rescue save would write if the editor had to end now.
constexpr size_t rescue_copy_capacity = 32768;
struct RescueCopy {
  char name[16];  // the file it would write, zero-terminated; empty when none
  size_t size;    // its length in bytes; 0 when nothing is unsaved
  uint8_t bytes[rescue_copy_capacity];
};

// Defined by the editor (src/files), called only by the browser machine
// each time the editor pauses to let the page run. A page can be left at
// any moment, and its leave handler runs while the editor stays paused and
// cannot be called: so before every pause the editor hands over what its
// rescue save would write. Draws nothing, changes nothing, never blocks.
void editor_prepare_rescue(RescueCopy& copy);
