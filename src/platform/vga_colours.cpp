// The colours a VGA adapter loads into its DAC when mode 0x13 is set: the
// sixteen text colours, sixteen greys, then nine rings of 24 hues (three
// brightnesses, each at high, medium and low saturation), then eight black
// entries.
#include <array>

#include "platform/shared.h"

namespace {

constexpr std::array<DacEntry, 16> text_colours = {{{0, 0, 0},
                                                    {0, 0, 42},
                                                    {0, 42, 0},
                                                    {0, 42, 42},
                                                    {42, 0, 0},
                                                    {42, 0, 42},
                                                    {42, 21, 0},
                                                    {42, 42, 42},
                                                    {21, 21, 21},
                                                    {21, 21, 63},
                                                    {21, 63, 21},
                                                    {21, 63, 63},
                                                    {63, 21, 21},
                                                    {63, 21, 63},
                                                    {63, 63, 21},
                                                    {63, 63, 63}}};

constexpr std::array<uint8_t, 16> grey_levels = {0,  5,  8,  11, 14, 17, 20, 24,
                                                 28, 32, 36, 40, 45, 50, 56, 63};

// Each ring steps one component at a time through five levels, from the
// ring's floor to its ceiling: blue, magenta, red, yellow, green, cyan and
// back toward blue.
constexpr int ring_hues = 24;
constexpr std::array<std::array<uint8_t, 5>, 9> ring_levels = {{{0, 16, 31, 47, 63},
                                                                {31, 39, 47, 55, 63},
                                                                {45, 49, 54, 58, 63},
                                                                {0, 7, 14, 21, 28},
                                                                {14, 17, 21, 24, 28},
                                                                {20, 22, 24, 26, 28},
                                                                {0, 4, 8, 12, 16},
                                                                {8, 10, 12, 14, 16},
                                                                {11, 12, 13, 15, 16}}};

// For each hue of a ring: which of the five levels r, g and b take.
struct HueSteps {
  uint8_t r, g, b;
};
constexpr std::array<HueSteps, ring_hues> hue_steps = {{
    {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},
    {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
    {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4},
}};

static_assert(text_colours.size() + grey_levels.size() + ring_levels.size() * ring_hues + 8 ==
              dac_size);

}  // namespace

void dac_load_power_on_colours() {
  int index = 0;
  for (const DacEntry& colour : text_colours) dac_entries[index++] = colour;
  for (uint8_t level : grey_levels) dac_entries[index++] = {level, level, level};
  for (const auto& levels : ring_levels) {
    for (const HueSteps& hue : hue_steps) {
      dac_entries[index++] = {levels[hue.r], levels[hue.g], levels[hue.b]};
    }
  }
  while (index < dac_size) dac_entries[index++] = {0, 0, 0};
}
