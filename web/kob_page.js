// The page around the editor: its status line, its buttons and touch keys,
// loading the editor (with its progress) once its folder is read from
// storage, the service worker that keeps the page for offline use, and
// leaving the page, which keeps unsaved work as closing the desktop window
// does.
'use strict';
var kob = window.kob || (window.kob = {});

kob.page = (function() {
  const mouseLine = document.getElementById('kob-mouse');
  const messageLine = document.getElementById('kob-message');
  const downloads = document.getElementById('kob-downloads');
  const uploadInput = document.getElementById('kob-upload-input');
  const canvas = document.getElementById('kob-canvas');
  const touchPanel = document.getElementById('kob-touch');
  const touchText = document.getElementById('kob-touch-text');
  let running = false;
  let exitStatus = null;
  let touchSeen = false;

  function status(text) {
    messageLine.textContent = text;
  }

  // The first half of the status line: whether the editor has the mouse,
  // and how to give it or take it back.
  function mouseState() {
    if (!running) return '';
    const state = kob.input.mouseState();
    if (state === 'locked') {
      const held = document.fullscreenElement && navigator.keyboard && navigator.keyboard.lock;
      return 'The editor has the mouse: ' + (held ? 'hold Escape' : 'press Escape') +
          ' or click the middle button to give it back.';
    }
    if (state === 'over') {
      return 'The editor has the mouse while the pointer is over the picture (this browser ' +
          'does not lock the pointer): move the pointer off the picture to give it back.';
    }
    if (touchSeen) return 'Touch the picture as a trackpad (how: below the picture).';
    const keys = document.activeElement === canvas ? ' The editor has the keys: Tab away to ' +
            'take them back.' :
                                                     '';
    if (kob.input.withoutLock()) {
      return 'The editor does not have the mouse: move the pointer over the picture to give ' +
          'it the mouse (this browser does not lock the pointer).' + keys;
    }
    return 'The editor does not have the mouse: click the picture to give it the mouse.' + keys;
  }

  function showMouseState() {
    mouseLine.textContent = mouseState();
  }

  function showTouchKeys() {
    touchPanel.hidden = false;
  }

  if ((window.matchMedia && matchMedia('(pointer: coarse)').matches) ||
      navigator.maxTouchPoints > 0) {
    showTouchKeys();
  }

  function button(id, action) {
    document.getElementById(id).addEventListener('click', action);
  }

  button('kob-fullscreen', () => kob.input.fullscreen());
  button('kob-upload', () => uploadInput.click());
  button('kob-download', () => {
    downloads.hidden = !downloads.hidden;
    if (!downloads.hidden) kob.files.listDownloads(downloads);
  });
  uploadInput.addEventListener('change', () => {
    kob.files.upload(uploadInput.files).finally(() => {
      uploadInput.value = '';
      if (!downloads.hidden) kob.files.listDownloads(downloads);
    });
  });

  // The touch keys, and the text field whose letters go to the editor. A
  // key keeps the focus where it was, so the screen keyboard stays up.
  for (const key of document.querySelectorAll('#kob-touch-keys button')) {
    key.addEventListener('pointerdown', (event) => event.preventDefault());
    key.addEventListener('click', () => kob.input.typeKey(Number(key.dataset.key)));
  }
  touchText.addEventListener('input', () => {
    for (const letter of touchText.value) {
      const code = letter.charCodeAt(0);
      if (code >= 32 && code <= 126) kob.input.typeKey(code);
    }
    touchText.value = '';
  });
  touchText.addEventListener('keydown', (event) => {
    const codes = {Enter: 13, Backspace: 8, Escape: 27};
    if (!(event.key in codes)) return;
    event.preventDefault();
    kob.input.typeKey(codes[event.key]);
  });

  // Unsaved changes: the browser asks whether to leave, and leaving writes
  // the rescue file.
  window.addEventListener('beforeunload', (event) => {
    if (!kob.files.unsaved()) return;
    event.preventDefault();
    event.returnValue = '';
  });
  window.addEventListener('pagehide', () => kob.files.keepRescue());

  // --- Loading ---------------------------------------------------------------------

  const loading = {'kob.wasm': [0, 0], 'kob.data': [0, 0]};  // bytes read, bytes in all

  function kilobytes(bytes) {
    return Math.round(bytes / 1024) + ' KiB';
  }

  function showLoading() {
    if (running) return;
    const parts = Object.entries(loading).map(([name, [read, total]]) =>
      name + ' ' + kilobytes(read) + (total > 0 ? ' of ' + kilobytes(total) : ''));
    status('Loading the editor: ' + parts.join(', ') + '.');
  }

  function failed(what) {
    status('The editor could not be loaded (' + what + '). Reload the page to try again.');
  }

  // Fetches kob.wasm, counting its bytes as they come.
  async function fetchWasm() {
    const response = await fetch('kob.wasm');
    if (!response.ok) throw new Error('kob.wasm: ' + response.status + ' ' + response.statusText);
    const total = Number(response.headers.get('Content-Length')) || 0;
    loading['kob.wasm'][1] = total;
    showLoading();
    if (!response.body || !response.body.getReader) return response.arrayBuffer();
    const reader = response.body.getReader();
    const chunks = [];
    let read = 0;
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      chunks.push(value);
      read += value.length;
      loading['kob.wasm'][0] = read;
      showLoading();
    }
    const bytes = new Uint8Array(read);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return bytes;
  }

  window.Module = {
    canvas,
    preRun: [
      () => {
        Module.addRunDependency('kob-folder');
        kob.files.mount(() => Module.removeRunDependency('kob-folder'));
      },
    ],
    instantiateWasm(imports, receive) {
      fetchWasm()
          .then((bytes) => WebAssembly.instantiate(bytes, imports))
          .then((result) => receive(result.instance, result.module), (error) => {
            failed(error.message);
          });
      return {};
    },
    // The data package's download reports itself as "(read/total)".
    setStatus(text) {
      const counted = /\((\d+)\/(\d+)\)/.exec(text);
      if (!counted) return;
      loading['kob.data'] = [Number(counted[1]), Number(counted[2])];
      showLoading();
    },
    onRuntimeInitialized() {
      running = true;
      status('');
      kob.input.changed();
      kob.files.launched();
    },
    print(text) {
      console.log(text);
    },
    printErr(text) {
      console.error(text);
    },
    onAbort(what) {
      running = false;
      status('The editor stopped: ' + what);
      showMouseState();
    },
  };

  // The manifest makes the page an installable app; the service worker
  // keeps the page's files, so that the page also runs offline once it has
  // been visited.
  function keepForOffline() {
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'kob.webmanifest';
    document.head.appendChild(manifest);
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('kob_sw.js').catch(() => {});
  }

  function start() {
    if (location.protocol === 'file:') {
      status('This page must be served (make serve, or any static web server): a browser ' +
          'does not load the editor from a file:// address.');
      return;
    }
    keepForOffline();
    showLoading();
    const script = document.createElement('script');
    script.src = 'kob.js';
    script.onerror = () => failed('kob.js');
    document.body.appendChild(script);
  }

  kob.input.onChange(showMouseState);
  document.addEventListener('fullscreenchange', showMouseState);
  canvas.addEventListener('focus', showMouseState);
  canvas.addEventListener('blur', showMouseState);
  start();

  return {
    status,
    running() {
      return running;
    },
    exitStatus() {
      return exitStatus;
    },
    touched() {
      if (touchSeen) return;
      touchSeen = true;
      showTouchKeys();
      showMouseState();
    },
    console(text) {
      kob.screen.console(text);
    },
    noShell() {
      status('There is no command shell in a browser: back to the editor.');
    },
    exited(code) {
      running = false;
      exitStatus = code;
      kob.files.forgetRescue();
      kob.input.release();
      status('The editor has ended. Reload the page to start it again.');
      showMouseState();
    },
  };
})();
