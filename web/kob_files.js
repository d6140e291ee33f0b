// The editor's folder on the page: /kob in the page's file system, kept in
// the browser's storage (IndexedDB), so objects survive a reload. Every
// change the editor makes there (a save, a rename, a removal) is written
// back to the storage as soon as the editor pauses. The page's buttons put
// uploaded .KOB files into the folder and offer its .KOB files for
// download. The rescue copy the editor hands over at every pause is what
// leaving the page stores.
'use strict';
var kob = window.kob || (window.kob = {});

kob.files = (function() {
  const folder = '/kob';
  const rescueKey = 'kob-rescue';  // a rescue not yet known to be in storage
  const samplesKey = 'kob-samples-offered';
  let fs = null;
  let syncing = false;
  let syncAgain = false;
  let syncsDone = 0;
  let rescueName = '';
  let rescueBytes = null;  // a view of the copy in the editor's memory

  function exists(path) {
    return fs.analyzePath(path).exists;
  }

  function isObjectFile(name) {
    return /\.kob$/i.test(name) && fs.isFile(fs.stat(folder + '/' + name).mode);
  }

  function objectFiles() {
    return fs.readdir(folder)
        .filter((name) => name !== '.' && name !== '..' && isObjectFile(name))
        .sort();
  }

  // Writes the folder to storage after the editor's current run, once at a
  // time; a change made during a write is written by the next one.
  function sync() {
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    setTimeout(() => {
      fs.syncfs(false, (error) => {
        if (error) kob.page.status('Could not keep the folder in the browser\'s storage.');
        syncing = false;
        syncsDone++;
        if (syncAgain) {
          syncAgain = false;
          sync();
        }
      });
    }, 0);
  }

  function inFolder(path) {
    return typeof path === 'string' && path.startsWith(folder + '/');
  }

  // The editor's saves write a temporary file and rename it into place.
  function watchChanges() {
    const rename = fs.rename;
    fs.rename = function(from, to) {
      const result = rename.apply(this, arguments);
      if (inFolder(from) || inFolder(to)) sync();
      return result;
    };
    const unlink = fs.unlink;
    fs.unlink = function(path) {
      const result = unlink.apply(this, arguments);
      if (inFolder(path)) sync();
      return result;
    };
    const close = fs.close;
    fs.close = function(stream) {
      const written = (stream.flags & 3) !== 0;  // opened for writing
      const result = close.apply(this, arguments);
      if (written && inFolder(stream.path)) sync();
      return result;
    };
  }

  function bytesToText(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i++) text += String.fromCharCode(bytes[i]);
    return btoa(text);
  }

  function textToBytes(text) {
    const raw = atob(text);
    const bytes = new Uint8Array(raw.length);
    for (let i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }

  // A rescue stored while leaving, in case the storage did not finish
  // writing it then.
  function restoreRescue() {
    const kept = localStorage.getItem(rescueKey);
    if (kept === null) return false;
    localStorage.removeItem(rescueKey);
    try {
      const rescue = JSON.parse(kept);
      const path = folder + '/' + rescue.name;
      if (!exists(path)) fs.writeFile(path, textToBytes(rescue.bytes));
      return true;
    } catch (error) {
      return false;
    }
  }

  // On the first visit the sample objects join the folder.
  function offerSamples() {
    if (localStorage.getItem(samplesKey) !== null) return false;
    localStorage.setItem(samplesKey, '1');
    if (!exists('/samples')) return false;
    for (const name of fs.readdir('/samples')) {
      if (name === '.' || name === '..') continue;
      if (!exists(folder + '/' + name))
        fs.writeFile(folder + '/' + name, fs.readFile('/samples/' + name));
    }
    return true;
  }

  function download(name) {
    const bytes = fs.readFile(folder + '/' + name);
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  return {
    folder,
    // Before the editor starts: the folder, from storage, as its current
    // directory.
    mount(done) {
      fs = Module.FS;
      fs.mkdir(folder);
      fs.mount(fs.filesystems.IDBFS, {}, folder);
      fs.syncfs(true, (error) => {
        if (error)
          kob.page.status(
              'The browser\'s storage is not available; files last until the page closes.');
        const changed = restoreRescue() | offerSamples();
        fs.chdir(folder);
        watchChanges();
        if (changed) sync();
        done();
      });
    },
    async upload(fileList) {
      const names = [];
      for (const file of fileList) {
        if (!/\.kob$/i.test(file.name) || file.name.includes('/')) {
          kob.page.status(file.name + ' is not a .KOB file.');
          continue;
        }
        const bytes = new Uint8Array(await file.arrayBuffer());
        fs.writeFile(folder + '/' + file.name, bytes);
        names.push(file.name);
      }
      if (names.length === 0) return;
      sync();
      kob.page.status('Uploaded ' + names.join(', ') + ': File, Open lists it.');
    },
    // Fills list with one download link per .KOB file of the folder.
    listDownloads(list) {
      list.textContent = '';
      const names = objectFiles();
      if (names.length === 0) list.textContent = 'No .KOB files yet.';
      for (const name of names) {
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = name;
        button.addEventListener('click', () => {
          download(name);
          button.blur();
        });
        list.appendChild(button);
      }
    },
    rescuePrepared(name, bytes) {
      rescueName = name;
      rescueBytes = bytes;
    },
    forgetRescue() {
      rescueName = '';
      rescueBytes = null;
    },
    unsaved() {
      return rescueBytes !== null && rescueBytes.length > 0;
    },
    // Leaving the page: the unsaved object goes where the editor's rescue
    // save would have put it.
    keepRescue() {
      if (!this.unsaved()) return;
      const bytes = rescueBytes.slice();
      const name = rescueName;
      this.forgetRescue();
      try {
        localStorage.setItem(rescueKey, JSON.stringify({name, bytes: bytesToText(bytes)}));
      } catch (error) {
        // No room in the local storage: the folder's copy must do.
      }
      const path = folder + '/' + name;
      if (!exists(path)) fs.writeFile(path, bytes);
      fs.syncfs(false, () => {});
    },
    // For the page's tests.
    read(name) {
      return Array.from(fs.readFile(folder + '/' + name));
    },
    names() {
      return objectFiles();
    },
    settled() {
      return !syncing;
    },
    syncs() {
      return syncsDone;
    },
  };
})();
