// The editor's web page in headless Chromium, checked against the virtual
// machine running the same input:
//   first_screen  the first screen after the fade-in, pixel for pixel
//   dos           the DOS command returns to the editor's screen
//   files         a triangle built and saved by DOM events has the virtual
//                 machine's bytes; a reload keeps it; an uploaded file is
//                 in the Open dialog's list; leaving with unsaved changes
//                 writes the rescue file; upload messages per file
//   touch         at a phone's touch viewport, a drag and a tap on File
//                 open the File menu as the same counts do on the machine
//   no_lock       without the Pointer Lock API, plain mouse motion over the
//                 picture does the same
//   escape        the Escape that ends the lock while the editor waits for
//                 a click does not reach it, nor keys typed into the page;
//                 Tab reaches the picture; Add vertices then waits
//   offline       a reload with the server gone and the browser offline
//                 runs the editor from the service worker's copy; loading
//                 counts the bytes
//   file_url      opened from a file:// address the page says it must be
//                 served
// Usage: node page_tests.mjs CASE  (environment: KOB_WEB the built page,
// KOBTOOL, KOB_DATA the artwork folder, KOB_SAMPLES the sample objects,
// CHROMIUM the browser). Exit 0 passed, 1 failed, 77 skipped.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {copyFileSync, existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {EditorPage, launch, serve, SkipError} from './page_session.mjs';
import {parseTape, playTape} from './tape_player.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const source = path.resolve(here, '../..');
const env = (name, fallback) => process.env[name] || fallback;
const webFolder = env('KOB_WEB', path.join(source, 'build-web'));
const kobtool = env('KOBTOOL', path.join(source, 'build/bin/kobtool'));
const dataFolder = env('KOB_DATA', path.join(source, 'build/bin'));
const samplesFolder = env('KOB_SAMPLES', path.join(source, 'samples'));
const chromium = env('CHROMIUM', '/usr/bin/chromium');

// A folder for the virtual machine holding the sample objects the page
// offers on a first visit, and files.
function machineFolder(files = {}) {
  const folder = mkdtempSync(path.join(tmpdir(), 'kob-vm-'));
  if (existsSync(samplesFolder)) {
    for (const name of readdirSync(samplesFolder)) {
      if (/\.kob$/i.test(name))
        copyFileSync(path.join(samplesFolder, name), path.join(folder, name));
    }
  }
  for (const [name, bytes] of Object.entries(files)) writeFileSync(path.join(folder, name), bytes);
  return folder;
}

// Runs a tape on the virtual machine in folder.
function replay(tape, folder) {
  execFileSync(kobtool, ['replay', path.join(here, tape), '--dir', folder, '--data', dataFolder], {
    stdio: ['ignore', 'ignore', 'inherit'],
  });
}

// The virtual machine's .raw screenshot through its palette, as r, g, b.
function rawToRgb(raw) {
  const rgb = new Uint8Array(320 * 200 * 3);
  for (let i = 0; i < 320 * 200; i++) {
    for (let k = 0; k < 3; k++)
      rgb[i * 3 + k] = Math.floor(((raw[64000 + raw[i] * 3 + k] & 63) * 255) / 63);
  }
  return rgb;
}

function assertSamePicture(actual, expected, what) {
  let differing = 0;
  let first = -1;
  for (let i = 0; i < 320 * 200; i++) {
    if (actual[i * 3] !== expected[i * 3] || actual[i * 3 + 1] !== expected[i * 3 + 1] ||
        actual[i * 3 + 2] !== expected[i * 3 + 2]) {
      differing++;
      if (first < 0) first = i;
    }
  }
  assert.equal(
      differing, 0,
      `${what}: ${differing} pixels differ, the first at column ${first % 320}, row ${
          Math.floor(first / 320)}`);
}

// The screenshot shot the virtual machine takes running tape in a folder of
// its own, as r, g, b.
function virtualPicture(tape, shot) {
  const folder = machineFolder();
  replay(tape, folder);
  const picture = rawToRgb(readFileSync(path.join(folder, shot)));
  rmSync(folder, {recursive: true});
  return picture;
}

function tape(name) {
  return parseTape(readFileSync(path.join(here, name), 'utf8'));
}

async function firstScreen(browser, url) {
  const expected = virtualPicture('../tapes/startup_exit.tape', 'startup.raw');

  const editor = await EditorPage.open(browser, url);
  await editor.waitFrames(3 * 70);
  await editor.waitDrawn();
  assertSamePicture(await editor.pictureRgb(), expected, 'the first screen');

  // Without the pointer lock, motion and buttons stay the page's.
  await editor.move(100, 60);
  await editor.button('mousedown', 'left');
  await editor.waitFrames(10);
  await editor.button('mouseup', 'left');
  await editor.waitFrames(10);
  await editor.waitDrawn();
  assertSamePicture(await editor.pictureRgb(), expected, 'the screen after input without the lock');
  assert.deepEqual(editor.errors, []);
}

async function files(browser, url) {
  const folder = machineFolder();
  replay('triangle.tape', folder);
  const triangle = readFileSync(path.join(folder, 'TRI.KOB'));
  rmSync(folder, {recursive: true});

  // The triangle, built and saved through DOM events alone.
  const editor = await EditorPage.open(browser, url);
  await editor.capture();
  await playTape(editor, tape('triangle.tape'), {escapeByLockLoss: true});
  await editor.page.waitForFunction(() => kob.page.exitStatus() === 0, {timeout: 30000});
  const farewell = await editor.page.$eval('#kob-console', (text) => text.textContent);
  assert.match(farewell, /Objects are kept in \.KOB files/, 'the banner in text mode');
  assert.deepEqual(
      Buffer.from(await editor.page.evaluate(() => kob.files.read('TRI.KOB'))), triangle);
  assert.equal(
      await editor.page.evaluate(() => kob.files.unsaved()), false, 'nothing left to rescue');

  // The folder is in the browser's storage: a reload still has it.
  await editor.page.waitForFunction(() => kob.files.settled() && kob.files.syncs() > 0);
  await editor.page.reload();
  await editor.waitRunning();
  assert.deepEqual(
      Buffer.from(await editor.page.evaluate(() => kob.files.read('TRI.KOB'))), triangle);

  // An uploaded file is in the Open dialog's list, as a file in the folder
  // is on the virtual machine.
  const uploads = mkdtempSync(path.join(tmpdir(), 'kob-upload-'));
  writeFileSync(path.join(uploads, 'UP.KOB'), triangle);
  await (await editor.page.$('#kob-upload-input')).uploadFile(path.join(uploads, 'UP.KOB'));
  await editor.page.waitForFunction(() => kob.files.names().includes('UP.KOB'));
  // Each file of an upload gets its own word, as the Open dialog lists
  // names: a refusal stays beside the successes.
  const named = {'notes.txt': 'a note', 'LONGNAME1.KOB': triangle, 'UP.KOB': triangle};
  for (const [name, bytes] of Object.entries(named)) writeFileSync(path.join(uploads, name), bytes);
  await (await editor.page.$('#kob-upload-input'))
      .uploadFile(...Object.keys(named).map((name) => path.join(uploads, name)));
  await editor.page.waitForFunction(
      () => /UP\.KOB replaced/.test(document.getElementById('kob-status').textContent));
  const said = await editor.page.$eval('#kob-status', (line) => line.textContent);
  assert.match(said, /notes\.txt is not a \.KOB file\./);
  assert.match(said, /LONGNAME1\.KOB was not put in the folder: File, Open lists only names of one to eight characters before \.KOB\./);
  assert.match(said, /UP\.KOB replaced the file of that name: File, Open lists it\./);
  assert.equal(
      await editor.page.evaluate(() => kob.files.names().includes('LONGNAME1.KOB')), false);
  rmSync(uploads, {recursive: true});
  const dialogFolder = machineFolder({'TRI.KOB': triangle, 'UP.KOB': triangle});
  replay('open_dialog.tape', dialogFolder);
  const dialog = rawToRgb(readFileSync(path.join(dialogFolder, 'dialog.raw')));
  // The list's first name (a sample when the page offers them) and its bytes.
  const firstName = readdirSync(dialogFolder).filter((name) => /\.kob$/i.test(name)).sort()[0];
  const firstObject = readFileSync(path.join(dialogFolder, firstName));
  rmSync(dialogFolder, {recursive: true});
  await editor.capture();
  await playTape(editor, tape('open_dialog.tape'), {untilScreenshot: true});
  await editor.waitDrawn();
  assertSamePicture(await editor.pictureRgb(), dialog, 'the Open dialog');

  // Open the first name, make the object unsaved (the add-vertex tool
  // ended at once), and leave: the rescue file holds the object.
  await playTape(editor, parseTape([
                   'move 140 76', 'wait 3', 'click', 'move 200 -2', 'wait 3', 'click', 'wait 5',
                   'move 220 -84', 'wait 3', 'click', 'wait 3', 'key 27', 'wait 5'
                 ].join('\n')));
  await editor.page.waitForFunction(() => kob.files.unsaved());
  const asked = [];
  editor.page.on('dialog', (question) => {
    asked.push(question.type());
    question.accept();
  });
  await editor.page.reload();
  await editor.waitRunning();
  assert.deepEqual(asked, ['beforeunload'], 'the browser asks before leaving unsaved work');
  const names = await editor.page.evaluate(() => kob.files.names());
  assert.ok(names.includes('RESCUE00.KOB'), `the rescue file is kept: ${names}`);
  assert.deepEqual(
      Buffer.from(await editor.page.evaluate(() => kob.files.read('RESCUE00.KOB'))), firstObject,
      `the rescue file holds ${firstName}, the object opened`);
  assert.deepEqual(editor.errors, []);
}

// The DOS command: the page says a browser has no command shell, and the
// editor carries on as after one.
async function dos(browser, url) {
  const expected = virtualPicture('dos.tape', 'back.raw');

  const editor = await EditorPage.open(browser, url);
  await editor.capture();
  await playTape(editor, tape('dos.tape'), {untilScreenshot: true});
  await editor.waitDrawn();
  assertSamePicture(await editor.pictureRgb(), expected, 'the screen after the DOS command');
  const status = await editor.page.$eval('#kob-status', (line) => line.textContent);
  assert.match(status, /no command shell in a browser/);
  assert.deepEqual(editor.errors, []);
}

// A drag of one finger by dx, dy page pixels in steps, from the picture's
// middle, then a tap there: through the browser's own touch events.
async function touchDrag(client, at, dx, dy, steps) {
  const point = (k) => ({x: at.x + Math.round((dx * k) / steps), y: at.y + Math.round((dy * k) / steps)});
  await client.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [point(0)]});
  for (let k = 1; k <= steps; k++)
    await client.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: [point(k)]});
  await client.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

async function tap(client, at) {
  await client.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [at]});
  await client.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

async function middleOfPicture(editor) {
  const box = await (await editor.page.$('#kob-canvas')).boundingBox();
  return {x: Math.round(box.x + box.width / 2), y: Math.round(box.y + box.height / 2)};
}

async function touch(browser, url) {
  const expected = virtualPicture('file_menu.tape', 'file_menu.raw');

  const page = await browser.newPage();
  await page.setViewport(
      {width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true});
  const editor = new EditorPage(page);
  await page.goto(url);
  await editor.waitRunning();
  await editor.waitFrames(3 * 70);
  // The picture is 320 page pixels wide here: two counts a pixel across,
  // five counts for three pixels down.
  assert.equal(await page.evaluate(() => kob.screen.pictureWidth()), 320);
  const client = await page.createCDPSession();
  const middle = await middleOfPicture(editor);
  await touchDrag(client, middle, -130, -114, 10);
  await editor.waitInputTaken();
  await editor.waitFrames(3);
  await tap(client, middle);
  await editor.waitFrames(10);
  await editor.waitDrawn();
  assertSamePicture(await editor.pictureRgb(), expected, 'the File menu opened by touch');
  assert.equal(await page.evaluate(() => kob.input.pending().locked), false, 'no pointer lock');
  assert.equal(await page.$eval('#kob-touch', (keys) => keys.hidden), false, 'the touch keys show');
  assert.match(await page.$eval('#kob-status', (line) => line.textContent), /Touch the picture/);

  // The strip's keys go to the editor.
  await page.tap('#kob-touch-keys button[data-key="27"]');
  assert.equal(await page.evaluate(() => kob.input.pending().keys), 1, 'Esc given');

  // A finger held still for half a second holds the left button through
  // the drag that follows, until it lifts.
  await client.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [middle]});
  await page.waitForFunction(() => kob.input.pending().held === 1, {timeout: 5000});
  await client.send('Input.dispatchTouchEvent',
                    {type: 'touchMove', touchPoints: [{x: middle.x + 20, y: middle.y}]});
  assert.equal(await page.evaluate(() => kob.input.pending().held), 1, 'held while dragging');
  await client.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  assert.equal(await page.evaluate(() => kob.input.pending().held), 0, 'let go with the finger');
  assert.deepEqual(editor.errors, []);
}

async function noLock(browser, url) {
  const expected = virtualPicture('file_menu.tape', 'file_menu.raw');

  const page = await browser.newPage();
  await page.setViewport({width: 600, height: 700});
  await page.evaluateOnNewDocument(() => {
    delete Element.prototype.requestPointerLock;
  });
  const editor = new EditorPage(page);
  await page.goto(url);
  await editor.waitRunning();
  await editor.waitFrames(3 * 70);
  assert.equal(await page.evaluate(() => kob.screen.pictureWidth()), 320);
  const middle = await middleOfPicture(editor);
  // Onto the picture (that motion stays the page's), then the counts.
  await page.mouse.move(middle.x, middle.y);
  await page.mouse.move(middle.x - 130, middle.y - 114);
  await editor.waitInputTaken();
  assert.match(
      await page.$eval('#kob-status', (line) => line.textContent),
      /has the mouse while the pointer is over the picture/);
  assert.equal(
      await page.$eval('#kob-canvas', (canvas) => getComputedStyle(canvas).cursor), 'none');
  await editor.waitFrames(3);
  await page.mouse.down();
  await editor.waitFrames(6);
  await page.mouse.up();
  await editor.waitFrames(10);
  await editor.waitDrawn();
  assertSamePicture(await editor.pictureRgb(), expected, 'the File menu opened without the lock');
  await page.mouse.move(1, 1);
  assert.match(
      await page.$eval('#kob-status', (line) => line.textContent),
      /does not have the mouse: move the pointer over the picture/);
  assert.deepEqual(editor.errors, []);
}

async function escape(browser, url) {
  const expected = virtualPicture('add_vertices.tape', 'add_vertices.raw');

  const editor = await EditorPage.open(browser, url);
  await editor.waitFrames(3 * 70);
  await editor.capture();
  assert.match(
      await editor.page.$eval('#kob-status', (line) => line.textContent),
      /has the mouse: press Escape/);
  // Escape while the editor waits for a click: the key, and the lock ending
  // as the browser ends it.
  await editor.page.keyboard.press('Escape');
  await editor.page.evaluate(() => document.exitPointerLock());
  await editor.page.waitForFunction(() => {
    const p = kob.input.pending();
    return !p.locked && !p.lockTakenIn;
  });
  assert.equal(await editor.page.evaluate(() => kob.input.pending().keys), 0, 'no Escape waits');
  // The status line follows the lock's end as the page next draws it.
  await editor.page.waitForFunction(
      () => /does not have the mouse: click the picture/.test(
          document.querySelector('#kob-status').textContent),
      {timeout: 5000});
  // Keys typed into the page now never reach the editor.
  await editor.page.focus('#kob-download');
  await editor.page.keyboard.type('x');
  await editor.page.keyboard.press('Escape');
  assert.equal(await editor.page.evaluate(() => kob.input.pending().keys), 0, 'no key waits');
  // Tab from the last button reaches the picture, which takes the keys;
  // Tab back, and the key not read yet is dropped.
  assert.deepEqual(
      await editor.page.$eval('#kob-canvas', (canvas) => [canvas.tabIndex, canvas.getAttribute('aria-label') !== null]),
      [0, true]);
  await editor.page.keyboard.press('Tab');
  assert.equal(await editor.page.evaluate(() => document.activeElement.id), 'kob-canvas');
  assert.match(
      await editor.page.$eval('#kob-status', (line) => line.textContent), /The editor has the keys/);
  await editor.page.keyboard.press('x');
  assert.equal(await editor.page.evaluate(() => kob.input.pending().keys), 1, 'the key given');
  await editor.page.keyboard.down('Shift');
  await editor.page.keyboard.press('Tab');
  await editor.page.keyboard.up('Shift');
  assert.equal(await editor.page.evaluate(() => document.activeElement.id), 'kob-download');
  assert.equal(await editor.page.evaluate(() => kob.input.pending().keys), 0, 'the key dropped');

  await editor.capture();
  await playTape(editor, tape('add_vertices.tape').slice(1), {untilScreenshot: true});
  await editor.waitDrawn();
  assertSamePicture(await editor.pictureRgb(), expected, 'Add vertices with its read-out');
  assert.deepEqual(editor.errors, []);
}

async function offline(browser, url, server) {
  const expected = virtualPicture('../tapes/startup_exit.tape', 'startup.raw');

  // Over a slow line the page counts the bytes as they come.
  const page = await browser.newPage();
  const client = await page.createCDPSession();
  await client.send('Network.enable');
  await client.send('Network.emulateNetworkConditions',
                    {offline: false, latency: 20, downloadThroughput: 200000, uploadThroughput: 200000});
  await page.evaluateOnNewDocument(() => {
    window.statusLines = [];
    new MutationObserver(() => {
      statusLines.push(document.getElementById('kob-status').textContent);
    }).observe(document, {subtree: true, childList: true, characterData: true});
  });
  const editor = new EditorPage(page);
  await page.goto(url);
  await editor.waitRunning();
  const lines = await page.evaluate(() => statusLines);
  assert.ok(lines.some((line) => /kob\.wasm \d+ KiB of \d+ KiB/.test(line)), lines.join('\n'));
  assert.ok(lines.some((line) => /kob\.data \d+ KiB of \d+ KiB/.test(line)), lines.join('\n'));
  await client.send('Network.emulateNetworkConditions',
                    {offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    return (await fetch(link.href)).json();
  });
  assert.equal(manifest.display, 'standalone');
  assert.ok(manifest.icons.some((icon) => icon.sizes === '512x512'), 'an icon for installing');
  assert.ok(manifest.file_handlers.length > 0, 'opens .kob files');
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const cache = await caches.open('kob-page');
    for (;;) {
      if ((await cache.keys()).length >= 13) return;
      await new Promise((done) => setTimeout(done, 50));
    }
  });

  // No server and no network: the service worker's copy runs the editor.
  server.close();
  server.closeAllConnections();
  await page.setOfflineMode(true);
  await page.reload();
  await editor.waitRunning();
  await editor.waitFrames(3 * 70);
  await editor.waitDrawn();
  assertSamePicture(await editor.pictureRgb(), expected, 'the first screen offline');
  assert.deepEqual(editor.errors, []);
}

async function fileUrl(browser) {
  const page = await browser.newPage();
  const editor = new EditorPage(page);
  await page.goto('file://' + path.resolve(webFolder, 'kob.html'));
  await page.waitForFunction(
      () => /must be served \(make serve, or any static web server\)/.test(
          document.getElementById('kob-status').textContent));
  assert.equal(await page.evaluate(() => window.Module && kob.page.running()), false);
  assert.deepEqual(editor.errors, []);
}

const cases = {
  first_screen: firstScreen,
  files,
  dos,
  touch,
  no_lock: noLock,
  escape,
  offline,
  file_url: fileUrl,
};

async function main() {
  const run = cases[process.argv[2]];
  if (!run) {
    console.error(`usage: node page_tests.mjs ${Object.keys(cases).join('|')}`);
    return 2;
  }
  if (!existsSync(path.join(webFolder, 'kob.js'))) {
    console.error(`no page in ${webFolder}: run make web`);
    return 1;
  }
  let session;
  try {
    session = await launch(chromium);
  } catch (error) {
    if (error instanceof SkipError) {
      console.log(`skipped: ${error.message}`);
      return 77;
    }
    throw error;
  }
  const server = await serve(webFolder);
  try {
    await run(session.browser, `http://127.0.0.1:${server.address().port}/kob.html`, server);
    console.log(`${process.argv[2]}: passed`);
    return 0;
  } finally {
    await session.close();
    server.close();
  }
}

main().then((status) => process.exit(status), (error) => {
  console.error(error.stack || String(error));
  process.exit(1);
});
