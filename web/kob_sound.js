// The PC's loudspeaker on the page: a square wave through Web Audio, at a
// fifth of full scale, softened by the same one-pole low-pass at 4 kHz as
// on the desktop, its loudness moved over 5 ms when a tone starts or stops
// so that neither clicks. Browsers allow sound only after a gesture: the
// first click or key starts the audio.
'use strict';
var kob = window.kob || (window.kob = {});

kob.sound = (function() {
  const level = 0.2;
  const rampSeconds = 0.005;
  const filterHz = 4000;
  let audio = null;
  let oscillator = null;
  let loudness = null;
  let wanted = 0;  // the pitch the editor asked for, 0 for silence

  function apply() {
    const now = audio.currentTime;
    const gain = loudness.gain;
    gain.cancelScheduledValues(now);
    gain.setValueAtTime(gain.value, now);
    if (wanted > 0) {
      oscillator.frequency.setValueAtTime(Math.min(wanted, audio.sampleRate / 2), now);
      gain.linearRampToValueAtTime(level, now + rampSeconds);
    } else {
      gain.linearRampToValueAtTime(0, now + rampSeconds);
    }
  }

  function start() {
    if (audio !== null) {
      if (audio.state === 'suspended') audio.resume();
      return;
    }
    const AudioContext = window.AudioContext || window.webkitAudioContext;
    if (!AudioContext) return;
    audio = new AudioContext();
    oscillator = audio.createOscillator();
    oscillator.type = 'square';
    loudness = audio.createGain();
    loudness.gain.value = 0;
    const a = 1 - Math.exp((-2 * Math.PI * filterHz) / audio.sampleRate);
    const smoothing = audio.createIIRFilter([a], [1, a - 1]);
    oscillator.connect(loudness).connect(smoothing).connect(audio.destination);
    oscillator.start();
    apply();
  }

  return {
    start,
    tone(hz) {
      wanted = hz;
      if (audio !== null) apply();
    },
    // For the page's tests: the pitch sounding now (0 for none) and
    // whether the audio has started.
    sounding() {
      return wanted;
    },
    started() {
      return audio !== null;
    },
  };
})();
