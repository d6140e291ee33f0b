// The loudspeaker: one sound device, opened at the start and kept playing
// silence, so that a tone starts without the delay and the click of opening
// a device. Samples are made here, on the editor's own thread, and queued a
// few tens of milliseconds ahead; every sleep and poll tops the queue up.
// Without a sound device the editor says so once and stays silent.
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "platform/backend.h"
#include "platform/sdl/sdl_machine.h"
#include "platform/sdl/tone_synth.h"

// How far ahead the queue is kept filled (milliseconds): a tone starts or
// stops this much after the editor asks.
constexpr int queue_ahead_ms = 40;

namespace {

struct AudioState {
  SDL_AudioDeviceID device = 0;  // 0: none, the editor is silent
  ToneSynth synth{};
  int16_t samples[2048] = {};  // made here, then queued
};

AudioState audio;

// Opens the device; 0 when there is none.
SDL_AudioDeviceID open_device(SDL_AudioSpec& obtained) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
  SDL_AudioSpec wanted{};
  wanted.freq = 48000;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 512;
  return SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
}

}  // namespace

void open_audio() {
  // The sound libraries below SDL report every device they fail to find on
  // standard error, many lines for a machine without sound; the editor
  // says it once, in its own words.
  SDL_AudioSpec obtained{};
  {
    const QuietStderr quiet;
    audio.device = open_device(obtained);
  }
  if (audio.device == 0) {
    std::fputs("kob: no sound device; the editor runs silent\n", stderr);
    return;
  }
  tone_synth_init(audio.synth, obtained.freq);
  feed_audio();
  SDL_PauseAudioDevice(audio.device, 0);
}

void close_audio() {
  if (audio.device != 0) SDL_CloseAudioDevice(audio.device);
  audio.device = 0;
}

void feed_audio() {
  if (audio.device == 0) return;
  const uint32_t wanted = static_cast<uint32_t>(audio.synth.sample_rate) * queue_ahead_ms / 1000;
  uint32_t queued = static_cast<uint32_t>(SDL_GetQueuedAudioSize(audio.device) / sizeof(int16_t));
  while (queued < wanted) {
    int count = static_cast<int>(
        std::min(wanted - queued, static_cast<uint32_t>(std::size(audio.samples))));
    tone_synth_render(audio.synth, audio.samples, count);
    if (SDL_QueueAudio(audio.device, audio.samples, static_cast<Uint32>(count * sizeof(int16_t))) !=
        0)
      return;
    queued += static_cast<uint32_t>(count);
  }
}

void backend_tone_on(int hz) { tone_synth_start(audio.synth, hz); }

void backend_tone_off() { tone_synth_stop(audio.synth); }
