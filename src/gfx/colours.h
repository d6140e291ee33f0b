// The sixteen standard VGA colours that the editor's own drawing uses, by
// the names the palette file gives them. Colours 16..255 are the picker's.
#pragma once

constexpr int black = 0;
constexpr int blue = 1;
constexpr int green = 2;
constexpr int cyan = 3;
constexpr int red = 4;
constexpr int magenta = 5;
constexpr int brown = 6;
constexpr int light_grey = 7;
constexpr int dark_grey = 8;
constexpr int light_blue = 9;
constexpr int light_green = 10;
constexpr int light_cyan = 11;
constexpr int light_red = 12;
constexpr int light_magenta = 13;
constexpr int yellow = 14;
constexpr int white = 15;

// What the panel, menus, boxes and status line are painted in, and the two
// edges of every bevel.
constexpr int panel = light_grey;
constexpr int dark_edge = dark_grey;
constexpr int light_edge = white;
