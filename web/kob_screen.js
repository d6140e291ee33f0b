// The editor's picture on the page: a 320 x 200 canvas shown at 4:3 (each
// pixel 1.2 times as tall as wide, as on the PC's monitor), enlarged to the
// largest whole multiple of 320 x 240 device pixels that fits the screen
// area, sharply, centred on black. In text mode the console shows instead.
'use strict';
var kob = window.kob || (window.kob = {});

kob.screen = (function() {
  const area = document.getElementById('kob-screen');
  const canvas = document.getElementById('kob-canvas');
  const consoleText = document.getElementById('kob-console');
  const context = canvas.getContext('2d', {alpha: false});
  const image = context.createImageData(320, 200);
  let picture = null;  // a view of the newest picture in the editor's memory
  let drawRequested = false;
  let pictureWidth = 640;  // in page pixels
  let frames = 0;          // frames presented by the editor, for the page's tests
  let drawn = 0;           // pictures drawn into the canvas
  let changedAt = 0;       // when the editor last presented a changed picture

  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const width = area.clientWidth * ratio;
    const height = area.clientHeight * ratio;
    const multiple = Math.max(1, Math.floor(Math.min(width / 320, height / 240)));
    pictureWidth = (320 * multiple) / ratio;
    canvas.style.width = pictureWidth + 'px';
    canvas.style.height = (240 * multiple) / ratio + 'px';
  }

  function draw() {
    drawRequested = false;
    if (picture === null) return;
    image.data.set(picture);
    context.putImageData(image, 0, 0);
    drawn++;
  }

  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);
  fit();

  return {
    canvas: canvas,
    area: area,
    // The editor presented a frame; a changed one is drawn at the next
    // animation frame, however many frames change before it comes.
    frame(rgba, changed) {
      frames++;
      if (!changed) return;
      changedAt = performance.now();
      picture = rgba;
      if (!drawRequested) {
        drawRequested = true;
        requestAnimationFrame(draw);
      }
    },
    videoMode(mode) {
      const text = mode !== 0x13;
      canvas.hidden = text;
      consoleText.hidden = !text;
      if (text) consoleText.textContent = '';
    },
    console(text) {
      consoleText.textContent += text;
    },
    pictureWidth() {
      return pictureWidth;
    },
    frames() {
      return frames;
    },
    changedAt() {
      return changedAt;
    },
    drawn() {
      return drawn;
    },
  };
})();
