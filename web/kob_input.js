// The mouse and keys on the page. A click on the picture locks the pointer
// (the editor's mouse capture; that click is swallowed, as on the desktop);
// while it is locked, motion and buttons go to the editor, and without the
// lock nothing does. Keys give the desktop's codes: Backspace 8, Enter 13,
// Escape 27 and the printable characters as typed; every other key, and
// every key with Ctrl, Alt or a command key, stays the browser's.
//
// Escape: outside fullscreen the browser takes it to end the pointer lock,
// so losing the lock that way gives the editor its Escape and the mouse
// goes back to the page until the next click. In fullscreen the keyboard
// lock (where the browser has it) hands Escape to the editor, and holding
// it leaves fullscreen.
'use strict';
var kob = window.kob || (window.kob = {});

kob.input = (function() {
  const canvas = document.getElementById('kob-canvas');
  const keyQueueSize = 64;  // as the PC's keyboard buffer, a full queue drops keys
  const keys = [];
  let buttons = 0;        // bit 0 left, bit 1 right
  let pressedUnread = 0;  // pressed since the last read, so no tap is lost
  let motionX = 0;        // page pixels gathered since the last read
  let motionY = 0;
  let releasing = false;     // the page itself is ending the lock
  let escapeAt = -Infinity;  // when the editor last got Escape from a key

  function locked() {
    return document.pointerLockElement === canvas;
  }

  function forget() {
    buttons = 0;
    pressedUnread = 0;
    motionX = 0;
    motionY = 0;
  }

  function queueKey(code) {
    if (keys.length < keyQueueSize) keys.push(code);
  }

  function buttonBit(button) {
    if (button === 0) return 1;
    if (button === 2) return 2;
    return 0;
  }

  // The desktop's code for a key, or null for a key the editor has none for.
  function keyCode(event) {
    if (event.metaKey || (event.ctrlKey && !event.altKey) || (event.altKey && !event.ctrlKey)) {
      return null;  // the browser's shortcuts (Ctrl+Alt is AltGr on some layouts)
    }
    switch (event.key) {
      case 'Backspace': return 8;
      case 'Enter': return 13;
      case 'Escape': return 27;
    }
    if (event.key.length !== 1) return null;
    const code = event.key.charCodeAt(0);
    return code >= 32 && code <= 126 ? code : null;
  }

  // Page controls keep the keys that work them.
  function onPageControl(event) {
    const tag = event.target && event.target.tagName;
    return tag === 'INPUT' || tag === 'BUTTON' || tag === 'SELECT' || tag === 'TEXTAREA' ||
        tag === 'A';
  }

  canvas.addEventListener('mousedown', (event) => {
    kob.sound.start();
    if (locked()) return;
    event.preventDefault();
    if (!kob.page.running()) return;
    const request = canvas.requestPointerLock();
    if (request && request.catch) request.catch(() => {});
  });
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  document.addEventListener('mousedown', (event) => {
    if (!locked()) return;
    event.preventDefault();
    if (event.button === 1) {
      // A middle click gives the mouse back, as on the desktop.
      releasing = true;
      document.exitPointerLock();
      return;
    }
    const bit = buttonBit(event.button);
    buttons |= bit;
    pressedUnread |= bit;
  });
  document.addEventListener('mouseup', (event) => {
    if (!locked()) return;
    buttons &= ~buttonBit(event.button);
  });
  document.addEventListener('mousemove', (event) => {
    if (!locked()) return;
    motionX += event.movementX || 0;
    motionY += event.movementY || 0;
  });

  document.addEventListener('pointerlockchange', () => {
    forget();
    if (locked()) return;
    const byPage = releasing;
    releasing = false;
    // A lock lost while the page keeps the focus, and not by the page's own
    // doing, was lost to Escape, unless the key itself already reached
    // the editor.
    const escapeJustSent = performance.now() - escapeAt < 1000;
    if (!byPage && !escapeJustSent && document.hasFocus() && !document.hidden) {
      queueKey(27);
    }
  });

  document.addEventListener('keydown', (event) => {
    if (onPageControl(event)) return;
    const code = keyCode(event);
    if (code === null) return;
    event.preventDefault();
    kob.sound.start();
    if (code === 27) escapeAt = performance.now();
    queueKey(code);
  });

  // Fullscreen: the screen area fills the screen, and Escape belongs to the
  // editor where the browser lets the page lock the keyboard.
  function fullscreen() {
    const area = kob.screen.area;
    if (!area.requestFullscreen) return;
    area.requestFullscreen().then(() => {
      if (navigator.keyboard && navigator.keyboard.lock) {
        navigator.keyboard.lock(['Escape']).catch(() => {});
      }
    }, () => {});
  }
  document.addEventListener('fullscreenchange', () => {
    if (!document.fullscreenElement && navigator.keyboard && navigator.keyboard.unlock) {
      navigator.keyboard.unlock();
    }
  });

  return {
    fullscreen,
    release() {
      if (!locked()) return;
      releasing = true;
      document.exitPointerLock();
    },
    takeButtons() {
      const read = buttons | pressedUnread;
      pressedUnread = 0;
      return read;
    },
    takeMotion() {
      const taken = {x: motionX, y: motionY};
      motionX = 0;
      motionY = 0;
      return taken;
    },
    dropMotion() {
      motionX = 0;
      motionY = 0;
    },
    keyWaiting() {
      return keys.length > 0 ? 1 : 0;
    },
    takeKey() {
      return keys.length > 0 ? keys.shift() : 0;
    },
    // For the page's tests: input not yet read by the editor.
    pending() {
      return {keys: keys.length, x: motionX, y: motionY, buttons: pressedUnread, locked: locked()};
    },
  };
})();
