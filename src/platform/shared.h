// What the shared half of the platform keeps for the machines: the DAC's
// contents, counters, and the power-on reset. Only src/platform and its
// machines include this; the editor talks to platform.h alone.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// The 256 DAC entries as the adapter holds them (6-bit components).
extern DacEntry dac_entries[dac_size];

// Number of dac_write() calls since power-on.
extern int64_t dac_write_count;

// The text cursor of mode 0x13: column 0..39, row 0..24.
extern int console_column;
extern int console_row;

// Puts the shared half back to power-on: display memory zero, the standard
// VGA colours in the DAC, text mode, cursor home, pacing and counters
// cleared. The virtual machine calls it when it is powered on afresh.
void platform_power_on();

// Loads the VGA's power-on colours into the DAC (a mode set does this).
void dac_load_power_on_colours();

// Puts the text cursor at column 0, row 0.
void console_home();

// Forgets everything frame pacing remembers (last retrace, last poll, a
// frame drawn and not yet presented, the retrace count).
void pacing_power_on();
