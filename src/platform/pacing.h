// Frame pacing: the rules that keep every polling loop of the editor at a
// pace a person can follow without ever spinning. Used by the input and
// time services of this folder.
#pragma once

#include <cstdint>

// The retrace comes 70 times a second: frame boundary k lies at
// k * 1e9 / 70 ns (integer division), so whole frames stay exact.
constexpr int64_t frame_boundary_ns(int64_t k) { return k * 1'000'000'000 / 70; }

// One poll of the mouse or keyboard is about to read the machine. Presents
// and sleeps to the next frame boundary when a frame was drawn (frame_drawn)
// since the last presentation and no retrace wait came within the last frame;
// otherwise sleeps until 1 ms after the previous poll if that was sooner.
// Then lets the machine take in what has arrived.
void pace_poll();

// Sleeps until deadline_ns on the backend clock, presenting at every frame
// boundary that passes on the way.
void sleep_presenting(int64_t deadline_ns);

// The first frame boundary strictly after t_ns.
int64_t next_frame_boundary_ns(int64_t t_ns);
