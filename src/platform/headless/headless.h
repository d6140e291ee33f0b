// The virtual machine: a PC with a virtual clock, scripted input and a
// record of everything the editor shows and sounds. Tests and kobtool link
// it in place of the real machine.
//
// Time is virtual and advances only when the editor sleeps (a retrace
// wait, a paced poll, a delay), so every run is deterministic. Input is
// scheduled at virtual times; an event at time T takes effect for every
// read the editor makes at T or later.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/pacing.h"
#include "platform/platform.h"

// One frame is 1/70 s: frame_boundary_ns(k) (pacing.h) is where frame
// boundary k lies.

// Powers the machine on afresh: clock 0, display memory zero, standard VGA
// colours in the DAC, text mode, cursor 0, 0, no input scheduled, records
// emptied, no shell command, the data folders reset to none. The editor's
// own globals are not the machine's and are not touched.
void headless_reset();

// The virtual clock.
int64_t headless_now_ns();

// --- Scripted input ----------------------------------------------------------

// Adds dx, dy to the motion counts at virtual time at_ns.
void headless_schedule_motion(int64_t at_ns, int dx, int dy);

// From at_ns on, the next motion read returns the counts that bring the
// pointer to column x, row y: twice the distance from where *pointer_x,
// *pointer_y (see headless_set_pointer_probe) stand at that read.
void headless_schedule_pointer_to(int64_t at_ns, int x, int y);

// The button bits become buttons at at_ns (bit 0 left, bit 1 right).
void headless_schedule_buttons(int64_t at_ns, uint32_t buttons);

// A key code enters the keyboard queue at at_ns.
void headless_schedule_key(int64_t at_ns, int code);

// What the next command-shell run does: command through /bin/sh in the
// current directory, scheduled from at_ns on. Without one the shell run
// does nothing and returns 0.
void headless_schedule_shell(int64_t at_ns, const std::string& command);

// Dumps display memory (and the DAC) to path when the clock reaches at_ns:
// ".png" through the DAC at 320 x 200, ".raw" as 64000 bytes of display
// memory followed by the 768 DAC bytes (6-bit values).
void headless_schedule_screenshot(int64_t at_ns, const std::string& path);

// Where the editor keeps its pointer position, for "pointer to" input. A
// plain pair of addresses, set by whoever runs the editor; the machine only
// reads them when such an event is due.
void headless_set_pointer_probe(const int16_t* pointer_x, const int16_t* pointer_y);

// The input counts as running until at least at_ns, even with no event
// there (a tape that ends with a wait).
void headless_hold_input_until(int64_t at_ns);

// When the input ends: the time of the last scheduled event or hold (0 when
// none).
int64_t headless_input_end_ns();

// --- Data folders --------------------------------------------------------------

// The editor's own data folders, searched after the current directory.
void headless_set_data_folders(const std::vector<std::string>& folders);

// --- Running the editor --------------------------------------------------------

struct HeadlessRun {
  bool exited;    // the program called platform_exit()
  int status;     // its status, when it exited
  bool watchdog;  // stopped: input exhausted and 10 virtual seconds passed
  bool returned;  // the program returned on its own without exiting
};

// Runs program on the machine until it calls platform_exit(), returns, or
// the watchdog fires: once all scheduled input has been delivered, a run
// that goes on for 10 more virtual seconds is stopped. platform_exit()
// and the watchdog unwind the program's stack back to here.
HeadlessRun headless_run(void (*program)());

// The watchdog's allowance after the input ends (10 s unless changed).
void headless_set_watchdog_ns(int64_t allowance_ns);

// --- What the machine recorded -----------------------------------------------

// Display memory as it stands now is display_memory itself (platform.h).

// The DAC as it stands now (256 entries).
const DacEntry* headless_dac();

// Everything printed through console_print while in text mode.
const std::string& headless_console_output();

// One tone of the loudspeaker.
struct HeadlessTone {
  int hz;
  int64_t start_ns;
  int64_t end_ns;  // -1 while it still sounds
};
const std::vector<HeadlessTone>& headless_tones();

// Number of frames presented: one at each retrace wait and each poll held
// to the frame rate, and one at every frame boundary that a delay, a key
// wait or a poll held to one a millisecond sleeps through.
int64_t headless_frames_presented();

// Number of dac_write() calls since power-on.
int64_t headless_dac_writes();

// Number of command-shell runs.
int headless_shell_runs();

// Writes display memory and the DAC now, as a screenshot step does, as
// write_whole_file() writes (platform.h); false with errno saying why.
bool headless_write_screenshot(const std::string& path);

// The two forms of a screenshot, for any picture (display_size palette
// indices, dac_size DAC entries): ".raw" holds the pixels with the DAC
// appended, ".png" the pixels through the DAC. Written as
// write_whole_file() writes; false with errno saying why.
bool headless_write_raw_picture(const std::string& path, const uint8_t* pixels,
                                const DacEntry* dac);
bool headless_write_png_picture(const std::string& path, const uint8_t* pixels,
                                const DacEntry* dac);
