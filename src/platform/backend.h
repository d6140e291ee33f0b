// What every machine must supply. The shared half of the platform
// (display memory, DAC, console, pacing, files) is written once against
// these functions; src/platform/sdl, src/platform/headless and
// src/platform/web each define all of them, and an executable links
// exactly one.
//
// Only the shared half of the platform calls these; the editor never does.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// Starts the machine, once, before anything else (platform_start). The
// real machine opens SDL, its window (hidden) and its sound, or ends the
// process with a message when it cannot; the virtual machine is powered on
// by whoever runs it and does nothing here.
void backend_start();

// Called by every poll after its pacing, and by the real machine after each
// step of a sleep: the real machine handles the window's waiting events (at
// most every few milliseconds) and a close request; the virtual machine does
// nothing.
void backend_poll_events();

// The clock that frame pacing runs on, in nanoseconds: the monotonic clock
// on the real machine, a counter on the virtual one. Never goes backwards.
int64_t backend_clock_ns();

// Sleeps until backend_clock_ns() >= deadline_ns, handling window events
// (real machine) or delivering scheduled input (virtual machine) on the
// way. Returns at once when the deadline has passed.
void backend_sleep_until(int64_t deadline_ns);

// Shows one frame: 64000 palette indices mapped through the 256 DAC
// entries. Never waits for the display's own refresh.
void backend_present(const uint8_t* pixels, const DacEntry* dac);

// The video mode changed (0x13 shows the window, 0x03 hides it).
void backend_video_mode_changed(int mode);

// Text printed while in text mode.
void backend_console_output(const char* text);

// The current button bits (bit 0 left, bit 1 right).
uint32_t backend_mouse_buttons();

// Motion counts gathered since the previous call; clears them.
MouseMotion backend_mouse_motion();

// Drops the motion gathered so far.
void backend_mouse_reset();

// Whether a key code waits, and taking it (0..255).
bool backend_key_waiting();
int backend_key_take();

void backend_tone_on(int hz);
void backend_tone_off();

// Runs the user's command interpreter (the real machine) or what the test
// asked for (the virtual machine); returns its exit status or -1.
int backend_run_command_shell();

// The editor's own data folders, searched in order after the current
// directory for the artwork and palette. count is set to the number of
// entries; the array stays valid until the next call.
const char* const* backend_data_folders(int& count);

// Whether the user's sessions are journaled into their sessions folder on
// this machine: the real machine does; the virtual one journals only when
// its runner asks, and a web page has no folder that would keep them.
bool backend_keeps_session_journals();

// Whether the user's own folders beyond the current one are there (see
// platform_has_user_folders): the real machine's are; the virtual one
// keeps a test to the folder it runs in, and a web page's file system
// outside its stored folder is gone with the page.
bool backend_has_user_folders();

// Ends the editor (see platform_exit).
[[noreturn]] void backend_exit(int status);
