// The fixed layout of the editor screen: the menu bar titles and the look
// of a tool button while its command runs.
#pragma once

#include <cstdint>

void draw_menu_bar();
void draw_button_pressed(int32_t x, int32_t y);
void draw_button_released(int32_t x, int32_t y);
