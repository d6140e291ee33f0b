// The loudspeaker's square wave, as samples for the sound device.
//
// The tone has the pitch the PC's timer makes of the request
// (timer_frequency), and nothing below 19 Hz can be made.
// A bare square wave at full scale is harsh through headphones: the wave is
// kept at a fifth of full scale, softened by a one-pole low-pass filter,
// and its loudness moves over a few milliseconds whenever a tone starts or
// stops, so that neither makes a click.
#pragma once

#include <cstdint>

// Peak level of the wave, as a share of full scale.
constexpr float tone_level = 0.2f;

// Time the loudness takes to rise from silence to the full level, or to
// fall back (milliseconds).
constexpr int tone_ramp_ms = 5;

// Corner frequency of the softening filter (hertz).
constexpr int tone_filter_hz = 4000;

struct ToneSynth {
  int sample_rate;      // samples a second
  uint32_t phase;       // position in the wave's period, a full turn is 2^32
  uint32_t phase_step;  // phase advance per sample
  float loudness;       // current share of tone_level, 0..1
  float target;         // 1 while a tone sounds, 0 when it stops
  float ramp_step;      // loudness change per sample
  float smoothing;      // the filter's coefficient per sample
  float filtered;       // the filter's output, full scale 1
};

// Prepares a silent synthesizer for sample_rate samples a second.
void tone_synth_init(ToneSynth& synth, int sample_rate);

// Starts (or retunes) the square wave at hz; below 19 Hz nothing changes.
void tone_synth_start(ToneSynth& synth, int hz);

// Lets the wave fade out.
void tone_synth_stop(ToneSynth& synth);

// Writes the next count samples (signed 16-bit, mono).
void tone_synth_render(ToneSynth& synth, int16_t* samples, int count);
