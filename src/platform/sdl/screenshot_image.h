// The picture that F12 saves: the 320 x 200 screen through the DAC at
// 1600 x 1200, each pixel 5 wide and 6 tall, which is exactly the 4:3 shape
// the screen had on the tube.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

constexpr int screenshot_width = 1600;
constexpr int screenshot_height = 1200;
constexpr int screenshot_pixel_w = screenshot_width / screen_width;
constexpr int screenshot_pixel_h = screenshot_height / screen_height;
static_assert(screenshot_pixel_w * screen_width == screenshot_width);
static_assert(screenshot_pixel_h * screen_height == screenshot_height);
static_assert(screenshot_pixel_h * 5 == screenshot_pixel_w * 6, "pixels 1.2 times as tall as wide");

// Fills indices (screenshot_width x screenshot_height, one palette index a
// pixel, top row first) from the 64000 palette indices, each a block, and
// colours with the DAC's colours, as every other picture the editor writes
// shows them.
void screenshot_picture(const uint8_t* pixels, const DacEntry* dac, uint8_t* indices,
                        DacColours& colours);

// The name of screenshot number 0..9999: "KOB0000.PNG" to "KOB9999.PNG".
// False when number is out of range or size too small.
bool screenshot_name(int number, char* name, size_t size);

// How many numbers there are.
constexpr int screenshot_names = 10000;
