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
  const listSlots = 100;   // the names the editor's file list holds
  // Far above the largest object file the editor writes.
  const largestUpload = 16 * 1024 * 1024;
  let mounted = false;
  const launchFiles = [];  // opened with the page before the editor ran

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

  // The names File, Open lists: the first of the folder's object files in
  // the editor's order (A to Z as a to z, byte by byte).
  function listedNames() {
    const key = (name) => Array.from(new TextEncoder().encode(name), (byte) =>
      byte >= 65 && byte <= 90 ? byte + 32 : byte);
    const before = (a, b) => {
      const x = key(a);
      const y = key(b);
      for (let i = 0; i < Math.min(x.length, y.length); i++)
        if (x[i] !== y[i]) return x[i] - y[i];
      return x.length - y.length;
    };
    return fs.readdir(folder)
        .filter((name) => {
          const length = new TextEncoder().encode(name).length;
          return length >= 5 && length <= 12 && /\.kob$/i.test(name) &&
              fs.isFile(fs.stat(folder + '/' + name).mode);
        })
        .sort(before)
        .slice(0, listSlots);
  }

  // An installed page opened on .kob files gets them through the launch
  // queue.
  if ('launchQueue' in window) {
    window.launchQueue.setConsumer(async (launch) => {
      const files = [];
      for (const handle of launch.files || []) files.push(await handle.getFile());
      if (files.length === 0) return;
      if (mounted) kob.files.upload(files);
      else launchFiles.push(...files);
    });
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
    // Puts files into the folder; the status line says of each what became
    // of it.
    async upload(fileList) {
      const said = [];
      let stored = 0;
      for (const file of fileList) {
        const name = file.name;
        if (!/\.kob$/i.test(name) || name.includes('/')) {
          said.push(name + ' is not a .KOB file.');
          continue;
        }
        // The editor's lists hold a name of one to eight characters
        // before .KOB.
        const length = new TextEncoder().encode(name).length;
        if (length < 5 || length > 12) {
          said.push(name + ' was not put in the folder: File, Open lists only names of one ' +
              'to eight characters before .KOB.');
          continue;
        }
        if (file.size > largestUpload) {
          said.push(name + ' was not put in the folder: it is larger than any object file.');
          continue;
        }
        const replacing = exists(folder + '/' + name);
        try {
          fs.writeFile(folder + '/' + name, new Uint8Array(await file.arrayBuffer()));
        } catch (error) {
          said.push(name + ' could not be put in the folder.');
          continue;
        }
        stored++;
        const listed = listedNames().includes(name);
        said.push(name + (replacing ? ' replaced the file of that name' : ' is in the folder') +
            (listed ? ': File, Open lists it.' :
                      ', but File, Open lists only the first ' + listSlots + ' names.'));
      }
      if (stored > 0) sync();
      if (said.length > 0) kob.page.status(said.join(' '));
    },
    // The editor started: files the page was opened with (as an installed
    // app, on .kob files) join the folder.
    launched() {
      mounted = true;
      if (launchFiles.length > 0) this.upload(launchFiles.splice(0));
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
        button.addEventListener('click', () => download(name));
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
