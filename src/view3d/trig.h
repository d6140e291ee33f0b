// Sine and cosine in 16.16 for the 1024 angle steps of a turn.
#pragma once

#include <cstdint>

constexpr int angle_steps = 1024;

extern int32_t sine_table[angle_steps];
extern int32_t cosine_table[angle_steps];

void build_trig_tables();
