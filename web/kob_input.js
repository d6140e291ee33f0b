// The mouse and keys on the page. The editor gets the mouse in one of three
// ways, and all three hand it the same thing: page pixels of relative
// motion and the two buttons.
//
//  - Pointer lock: a click on the picture locks the pointer (the click is
//    swallowed, as on the desktop); Escape or a middle click gives it back.
//  - Without the lock (no Pointer Lock API, the lock refused, or a frame
//    that may not lock): the editor has the mouse while the pointer is over
//    the picture, which hides the system pointer there.
//  - Touch, as a trackpad: a one-finger drag moves the pointer, a tap is a
//    left click, a two-finger tap a right click, and a press held half a
//    second and then dragged holds the left button.
//
// Keys give the desktop's codes: Backspace 8, Enter 13, Escape 27 and the
// printable characters as typed; every other key, and every key with Ctrl,
// Alt or a command key, stays the browser's. A key reaches the editor only
// while the editor has the mouse or the picture has the keyboard focus;
// what is typed into the page's own controls never does. When the editor
// loses both, the keys it has not read yet are dropped.
//
// Escape: outside fullscreen the browser takes it to end the pointer lock.
// The editor gets that Escape only when it is reading keys at that moment
// (a tool or a name field), not when it waits for a click. In fullscreen
// the keyboard lock (where the browser has it) hands Escape to the editor,
// and holding it leaves fullscreen.
'use strict';
var kob = window.kob || (window.kob = {});

kob.input = (function() {
  const canvas = document.getElementById('kob-canvas');
  const keyQueueSize = 64;  // as the PC's keyboard buffer, a full queue drops keys
  const holdMs = 500;       // a touch held this long without moving holds the button
  const tapSlop = 10;       // page pixels a tap may wander
  const keys = [];
  let buttons = 0;        // bit 0 left, bit 1 right
  let pressedUnread = 0;  // pressed since the last read, so no tap is lost
  let motionX = 0;        // page pixels gathered since the last read
  let motionY = 0;
  let releasing = false;     // the page itself is ending the lock
  let escapeAt = -Infinity;  // when the editor last got Escape from a key
  let keyReadFrame = -Infinity;  // the editor's frame when it last looked for a key
  let hovering = false;          // the pointer is over the picture
  let hoverFresh = false;        // the next motion over the picture entered it
  let hadMouse = false;
  const changeListeners = [];

  // Without the API the page does without the lock from the start; where
  // the browser refuses it (a frame that may not lock, for one), from the
  // refusal on.
  let withoutLock = typeof canvas.requestPointerLock !== 'function';

  function locked() {
    return document.pointerLockElement === canvas;
  }

  function hasMouse() {
    return kob.page.running() && (locked() || (withoutLock && hovering));
  }

  function keysReachEditor() {
    return hasMouse() || (kob.page.running() && document.activeElement === canvas);
  }

  // The editor looked for a key in the last two frames it presented.
  function editorReadingKeys() {
    return kob.screen.frames() - keyReadFrame <= 2;
  }

  function forget() {
    buttons = 0;
    pressedUnread = 0;
    motionX = 0;
    motionY = 0;
  }

  function changed() {
    const now = hasMouse();
    if (!keysReachEditor()) keys.length = 0;
    if (now !== hadMouse) {
      hadMouse = now;
      if (!now) forget();
    }
    canvas.classList.toggle('kob-no-pointer', withoutLock && hovering && kob.page.running());
    for (const listener of changeListeners) listener();
  }

  function queueKey(code) {
    if (keys.length < keyQueueSize) keys.push(code);
    inputCame();
  }

  function addMotion(dx, dy) {
    motionX += dx;
    motionY += dy;
    inputCame();
  }

  // --- The editor's pauses -------------------------------------------------------
  //
  // Every pause of the editor is a task of the page's, and at seventy a
  // second those alone cost more than a waiting editor should. Once the
  // picture has stood still, no input has come and no tone sounds for a
  // second, a pause may run on for up to a tenth of a second; input ends it
  // at once (but never before the time the editor asked for).
  const stillMs = 1000;
  const longestStretchMs = 100;
  let lastInputAt = -Infinity;
  let sleeper = null;  // the stretched pause under way: its end, earliest end, wake-up

  function idle(now) {
    return now - lastInputAt >= stillMs && now - kob.screen.changedAt() >= stillMs &&
        kob.sound.sounding() === 0 && !document.hidden;
  }

  function wake(pause) {
    if (sleeper !== pause) return;
    sleeper = null;
    clearTimeout(pause.timer);
    pause.wakeUp();
  }

  function inputCame() {
    lastInputAt = performance.now();
    const pause = sleeper;
    if (pause === null) return;
    clearTimeout(pause.timer);
    pause.timer = setTimeout(() => wake(pause), Math.max(0, pause.earliest - lastInputAt));
  }

  function sleep(ms, wakeUp) {
    const now = performance.now();
    if (!idle(now)) {
      setTimeout(wakeUp, ms);
      return;
    }
    const pause = {earliest: now + ms, wakeUp, timer: 0};
    pause.timer = setTimeout(() => wake(pause), ms + longestStretchMs);
    sleeper = pause;
  }

  function buttonBit(button) {
    if (button === 0) return 1;
    if (button === 2) return 2;
    return 0;
  }

  function press(bit) {
    buttons |= bit;
    pressedUnread |= bit;
    inputCame();
  }

  function release(bit) {
    buttons &= ~bit;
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

  function useWithoutLock() {
    if (withoutLock) return;
    withoutLock = true;
    hovering = canvas.matches(':hover');
    hoverFresh = true;
    changed();
  }

  // Just after the lock ended, browsers refuse it for a moment: that is
  // no reason to do without it.
  const lockPauseMs = 3000;
  let lockLostAt = -Infinity;

  function lockRefused() {
    if (performance.now() - lockLostAt < lockPauseMs) {
      kob.page.status('The browser lets the editor have the mouse again only after a ' +
          'moment: click the picture again.');
      return;
    }
    useWithoutLock();
  }

  function requestLock() {
    try {
      const request = canvas.requestPointerLock();
      if (request && request.catch) request.catch(lockRefused);
    } catch (error) {
      lockRefused();
    }
  }

  // --- The mouse ---------------------------------------------------------------

  canvas.addEventListener('mousedown', (event) => {
    kob.sound.start();
    if (locked()) return;
    event.preventDefault();
    canvas.focus({preventScroll: true});
    if (!kob.page.running()) return;
    if (withoutLock) {
      hovering = true;
      changed();
      if (event.button === 1) return;
      press(buttonBit(event.button));
      return;
    }
    requestLock();
  });
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  canvas.addEventListener('mouseenter', () => {
    hovering = true;
    hoverFresh = true;
    if (withoutLock) changed();
  });
  canvas.addEventListener('mouseleave', () => {
    hovering = false;
    if (withoutLock) changed();
  });

  document.addEventListener('mousedown', (event) => {
    noticeLock();
    if (!locked()) return;
    event.preventDefault();
    if (event.button === 1) {
      // A middle click gives the mouse back, as on the desktop.
      releasing = true;
      document.exitPointerLock();
      return;
    }
    press(buttonBit(event.button));
  });
  document.addEventListener('mouseup', (event) => {
    noticeLock();
    if (!locked() && !withoutLock) return;
    release(buttonBit(event.button));
  });
  document.addEventListener('mousemove', (event) => {
    noticeLock();
    if (withoutLock && hovering && event.target === canvas && kob.page.running()) {
      // The motion that brought the pointer onto the picture is not the
      // editor's.
      if (hoverFresh) {
        hoverFresh = false;
        return;
      }
    } else if (!locked()) {
      return;
    }
    addMotion(event.movementX || 0, event.movementY || 0);
  });

  // The browser sets or ends the lock at once but tells the page by an
  // event that comes a little later, and the mouse's events under the new
  // state may come first. The page takes the change in at whichever comes
  // first, so that what they bring is not dropped with what came before.
  let lockNoticed = false;  // the lock as the page last took it in

  function noticeLock() {
    if (locked() === lockNoticed) return;
    lockNoticed = locked();
    forget();
    inputCame();
    let escape = false;
    if (!lockNoticed) {
      lockLostAt = performance.now();
      const byPage = releasing;
      releasing = false;
      // A lock lost while the page keeps the focus, and not by the page's
      // own doing, was lost to Escape: the editor gets it if it is reading
      // keys now, unless the key itself already reached it.
      const escapeJustSent = performance.now() - escapeAt < 1000;
      escape = !byPage && !escapeJustSent && document.hasFocus() && !document.hidden &&
          editorReadingKeys();
    }
    changed();
    if (escape) queueKey(27);
  }
  document.addEventListener('pointerlockerror', lockRefused);
  document.addEventListener('pointerlockchange', noticeLock);

  // --- Touch, as a trackpad ------------------------------------------------------

  const touches = new Map();  // identifier -> last page position
  let gesture = null;         // the touches since the first finger came down

  function endHold() {
    if (gesture && gesture.holdTimer) clearTimeout(gesture.holdTimer);
    if (gesture) gesture.holdTimer = 0;
  }

  canvas.addEventListener('touchstart', (event) => {
    event.preventDefault();  // no mouse events, no scrolling, no zoom
    kob.sound.start();
    inputCame();
    kob.page.touched();
    canvas.focus({preventScroll: true});  // a keyboard's keys go to the editor
    if (!kob.page.running()) return;
    for (const touch of event.changedTouches)
      touches.set(touch.identifier, {x: touch.pageX, y: touch.pageY});
    if (gesture === null) {
      gesture = {fingers: 0, moved: 0, holding: false, holdTimer: 0, start: performance.now()};
      gesture.holdTimer = setTimeout(() => {
        gesture.holdTimer = 0;
        if (gesture.fingers === 1 && gesture.moved < tapSlop) {
          gesture.holding = true;
          press(1);
        }
      }, holdMs);
    }
    gesture.fingers = Math.max(gesture.fingers, touches.size);
    if (gesture.fingers > 1) endHold();
  }, {passive: false});

  canvas.addEventListener('touchmove', (event) => {
    event.preventDefault();
    if (gesture === null) return;
    for (const touch of event.changedTouches) {
      const last = touches.get(touch.identifier);
      if (!last) continue;
      const dx = touch.pageX - last.x;
      const dy = touch.pageY - last.y;
      last.x = touch.pageX;
      last.y = touch.pageY;
      if (gesture.fingers !== 1) continue;
      gesture.moved += Math.abs(dx) + Math.abs(dy);
      if (gesture.moved >= tapSlop && !gesture.holding) endHold();
      addMotion(dx, dy);
    }
  }, {passive: false});

  function touchEnd(event, cancelled) {
    event.preventDefault();
    for (const touch of event.changedTouches) touches.delete(touch.identifier);
    if (gesture === null || touches.size > 0) return;
    endHold();
    const ended = gesture;
    gesture = null;
    if (ended.holding) {
      release(1);
      return;
    }
    const quick = performance.now() - ended.start < holdMs;
    if (cancelled || !quick || ended.moved >= tapSlop) return;
    // A click: pressed now, let go a moment later; the editor sees the press
    // even if it reads the buttons only after that.
    const bit = ended.fingers === 1 ? 1 : 2;
    press(bit);
    setTimeout(() => release(bit), 50);
  }
  canvas.addEventListener('touchend', (event) => touchEnd(event, false), {passive: false});
  canvas.addEventListener('touchcancel', (event) => touchEnd(event, true), {passive: false});

  // --- Keys ----------------------------------------------------------------------

  document.addEventListener('keydown', (event) => {
    if (onPageControl(event)) return;
    const code = keyCode(event);
    if (code === null || !keysReachEditor()) return;
    event.preventDefault();
    kob.sound.start();
    if (code === 27 && locked() && !document.fullscreenElement) {
      // This Escape also ends the lock.
      escapeAt = performance.now();
      if (!editorReadingKeys()) return;
    }
    queueKey(code);
  });
  canvas.addEventListener('focus', changed);
  canvas.addEventListener('blur', changed);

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
    changed();
  });

  document.addEventListener('visibilitychange', inputCame);

  return {
    fullscreen,
    sleep,
    release() {
      if (!locked()) return;
      releasing = true;
      document.exitPointerLock();
    },
    // How the editor has the mouse: 'locked', 'over' (while the pointer is
    // over the picture, without the lock), or null.
    mouseState() {
      if (!hasMouse()) return null;
      return locked() ? 'locked' : 'over';
    },
    withoutLock() {
      return withoutLock;
    },
    onChange(listener) {
      changeListeners.push(listener);
    },
    changed,
    // A key of the page's touch keys, or a letter of its text field.
    typeKey(code) {
      if (!kob.page.running()) return;
      kob.sound.start();
      queueKey(code);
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
      keyReadFrame = kob.screen.frames();
      return keys.length > 0 ? 1 : 0;
    },
    takeKey() {
      return keys.length > 0 ? keys.shift() : 0;
    },
    // For the page's tests: input not yet read by the editor.
    pending() {
      return {
        keys: keys.length,
        x: motionX,
        y: motionY,
        buttons: pressedUnread,
        held: buttons,
        locked: locked(),
        lockTakenIn: lockNoticed,  // the page has acted on the lock's last change
      };
    },
  };
})();
