// Picking vertices by screen distance, and the add, move and read-out
// vertex tools.
#pragma once

#include <cstdint>

// Where add_vertices opens its next vertex after Enter or space; kept
// between runs. 16.16 model coordinates.
extern int32_t new_vertex_position[3];

int nearest_vertex();
int pick_vertex();

void add_vertices();
void move_vertex();
void vertex_readout();
