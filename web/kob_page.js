// The page around the editor: its status line, its buttons, starting the
// editor once its folder is read from storage, and leaving the page, which
// keeps unsaved work as closing the desktop window does.
'use strict';
var kob = window.kob || (window.kob = {});

kob.page = (function() {
  const statusLine = document.getElementById('kob-status');
  const downloads = document.getElementById('kob-downloads');
  const uploadInput = document.getElementById('kob-upload-input');
  let running = false;
  let exitStatus = null;

  function status(text) {
    statusLine.textContent = text;
  }

  function button(id, action) {
    const element = document.getElementById(id);
    element.addEventListener('click', () => {
      action();
      element.blur();  // keys go to the editor again
    });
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

  // Unsaved changes: the browser asks whether to leave, and leaving writes
  // the rescue file.
  window.addEventListener('beforeunload', (event) => {
    if (!kob.files.unsaved()) return;
    event.preventDefault();
    event.returnValue = '';
  });
  window.addEventListener('pagehide', () => kob.files.keepRescue());

  window.Module = {
    canvas: document.getElementById('kob-canvas'),
    preRun: [
      () => {
        Module.addRunDependency('kob-folder');
        kob.files.mount(() => Module.removeRunDependency('kob-folder'));
      },
    ],
    onRuntimeInitialized() {
      running = true;
      status('Click the picture to give the editor the mouse.');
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
    },
  };

  return {
    status,
    running() {
      return running;
    },
    exitStatus() {
      return exitStatus;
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
    },
  };
})();
