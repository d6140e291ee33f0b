// The editor's palette, whole-DAC reads and writes, and the fades between
// black and a palette, stepped in 8.8 fixed point.
#include "gfx/palette.h"

#include <cstring>

#include "platform/platform.h"

uint8_t palette[palette_size];

void palette_power_on() { std::memset(palette, 0, sizeof palette); }

constexpr int fade_steps = 64;

void read_dac_palette(uint8_t* table) {
  for (int i = 0; i < dac_size; ++i) {
    const DacEntry entry = dac_read(i);
    table[3 * i] = entry.r;
    table[3 * i + 1] = entry.g;
    table[3 * i + 2] = entry.b;
  }
}

void write_dac_palette(const uint8_t* table) {
  for (int i = 0; i < dac_size; ++i) dac_write(i, table[3 * i], table[3 * i + 1], table[3 * i + 2]);
}

// The work state of one fade. Each component runs in a 16-bit 8.8
// accumulator whose high byte is the value written; with components 0..63
// it never exceeds 64 * 252, and a bad palette byte above 63 merely wraps
// (the DAC keeps six bits of whatever arrives).
struct Fade {
  int16_t accumulator[palette_size];
  int16_t step[palette_size];
  uint8_t output[palette_size];
};

// The wait comes before the write, so each step's colours appear at the
// start of a retrace; with no waits the steps follow one another at once.
static void run_fade(Fade& fade, int waits) {
  for (int k = 0; k < fade_steps; ++k) {
    for (int c = 0; c < palette_size; ++c) {
      fade.accumulator[c] = static_cast<int16_t>(fade.accumulator[c] + fade.step[c]);
      fade.output[c] = static_cast<uint8_t>(fade.accumulator[c] >> 8);
    }
    for (int w = 0; w < waits; ++w) wait_retrace();
    write_dac_palette(fade.output);
  }
}

void fade_in(const uint8_t* target, int waits) {
  static Fade fade;
  for (int c = 0; c < palette_size; ++c) {
    fade.step[c] = static_cast<int16_t>(target[c] * 256 / fade_steps);
    fade.accumulator[c] = 0;
    fade.output[c] = 0;
  }
  run_fade(fade, waits);
}

void fade_out(int waits) {
  static Fade fade;
  read_dac_palette(fade.output);
  for (int c = 0; c < palette_size; ++c) {
    fade.accumulator[c] = static_cast<int16_t>(fade.output[c] * 256);
    fade.step[c] = static_cast<int16_t>(fade.output[c] * 256 / -fade_steps);
  }
  run_fade(fade, waits);
}
