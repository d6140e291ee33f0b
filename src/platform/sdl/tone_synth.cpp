// Square-wave samples for the loudspeaker tone.
#include "platform/sdl/tone_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/timer_pitch.h"

void tone_synth_init(ToneSynth& synth, int sample_rate) {
  synth = ToneSynth{};
  synth.sample_rate = std::max(sample_rate, 1000);
  synth.ramp_step = 1000.0f / (static_cast<float>(synth.sample_rate) * tone_ramp_ms);
  synth.smoothing = static_cast<float>(
      1.0 - std::exp(-2.0 * std::numbers::pi * tone_filter_hz / synth.sample_rate));
}

void tone_synth_start(ToneSynth& synth, int hz) {
  double frequency = timer_frequency(hz);
  if (frequency <= 0.0) return;
  // Above half the sample rate a square wave cannot be made; keep it at
  // the highest pitch that can.
  frequency = std::min(frequency, synth.sample_rate / 2.0);
  synth.phase_step = static_cast<uint32_t>(frequency / synth.sample_rate * 4294967296.0);
  synth.target = 1.0f;
}

void tone_synth_stop(ToneSynth& synth) { synth.target = 0.0f; }

void tone_synth_render(ToneSynth& synth, int16_t* samples, int count) {
  // Silence once the filter has settled: the device plays it most of the
  // time, so it costs nothing to make.
  if (synth.target == 0.0f && synth.loudness == 0.0f && std::fabs(synth.filtered) < 1e-6f) {
    synth.filtered = 0.0f;
    std::fill(samples, samples + count, int16_t{0});
    return;
  }
  for (int i = 0; i < count; ++i) {
    if (synth.loudness < synth.target) {
      synth.loudness = std::min(synth.loudness + synth.ramp_step, synth.target);
    } else if (synth.loudness > synth.target) {
      synth.loudness = std::max(synth.loudness - synth.ramp_step, synth.target);
    }
    float wave = 0.0f;
    if (synth.loudness > 0.0f) {
      wave = (synth.phase & 0x80000000u) ? -tone_level : tone_level;
      wave *= synth.loudness;
      synth.phase += synth.phase_step;
    }
    synth.filtered += synth.smoothing * (wave - synth.filtered);
    samples[i] = static_cast<int16_t>(std::lround(synth.filtered * 32767.0f));
  }
}
