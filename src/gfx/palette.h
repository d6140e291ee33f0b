// The editor's palette, whole-DAC reads and writes, and the two fades.
#pragma once

#include <cstdint>

constexpr int palette_size = 768;  // 256 entries of red, green, blue (0..63)

// The palette read from the palette file at start-up.
extern uint8_t palette[palette_size];

// The palette all zero, as before the palette file is read (gfx_power_on).
void palette_power_on();

// All 256 DAC entries into or out of a table laid out like palette.
void read_dac_palette(uint8_t* table);
void write_dac_palette(const uint8_t* table);

// From black to target in 64 steps of 8.8 fixed point, each step's write
// preceded by waits retrace waits (none for 0). Assumes the DAC is black:
// it does not read it. Ends with the DAC holding target.
void fade_in(const uint8_t* target, int waits);

// From the DAC's present contents to black in 64 steps, paced the same way.
void fade_out(int waits);
