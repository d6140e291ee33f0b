// The editor's own one-pixel pointer, moved by the mouse driver's motion
// counts, and the tracking loops that show it: the click wait used by the
// main loop, menus and boxes, and the variants the tools build on.
#pragma once

#include <cstdint>

#include "gfx/colours.h"
#include "gfx/rect.h"

constexpr int pointer_color = light_cyan;
constexpr uint32_t left_button = 1;
constexpr uint32_t right_button = 2;

extern int16_t pointer_x;       // pointer column, 0..319 after every pass
extern int16_t pointer_y;       // pointer row, 0..199 after every pass
extern int16_t last_pointer_x;  // where the pointer pixel was last drawn
extern int16_t last_pointer_y;
extern int16_t mouse_dx;  // counts of the last motion read
extern int16_t mouse_dy;
extern uint32_t mouse_buttons;  // the last button read: bit 0 left, bit 1 right

// The middle of the view window, where start-up puts the pointer.
constexpr int16_t pointer_home_x = 140;
constexpr int16_t pointer_home_y = 100;

// The pointer and its last drawn position at home.
void home_pointer();

// The pointer at home, no motion counts and no button read yet.
void pointer_power_on();

// The pixel a tracking loop has covered with its pointer: where it is in
// screen and the byte that was there. Each loop keeps its own.
struct SavedPixel {
  uint8_t* position;
  uint8_t byte;
};

// Takes the pixel at x, y of screen without drawing anything.
void take_saved_pixel(SavedPixel& saved, int x, int y);

// Writes the saved byte back (erases the pointer).
void restore_saved_pixel(const SavedPixel& saved);

// Writes the pointer colour at the saved position.
void draw_pointer_pixel(const SavedPixel& saved);

// mouse_read_motion() into mouse_dx, mouse_dy; mouse_read_buttons() into
// mouse_buttons.
void read_mouse_motion();
void read_mouse_buttons();

// One tracking pass: retrace wait, erase, move by the halved counts, read
// the buttons, clamp, save the pixel under the pointer and draw it.
void track_pointer(SavedPixel& saved);

// The same pass with the late pointer: the pixel under the pointer is
// saved but not drawn over; the caller draws it later in its pass.
void track_pointer_late(SavedPixel& saved);

// Reads the buttons, with no retrace wait and no motion read, until none of
// the buttons in mask is down.
void wait_buttons_up(uint32_t mask);

// Whether the pointer is in area: the one hit test of every region, menu
// entry, dialog button and grid that answers a click.
bool pointer_in(const Rect& area);

// Returns after the left button was pressed and released, with the
// pointer where the press was seen and the screen as before the call.
void wait_click();
