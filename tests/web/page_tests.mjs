// The editor's web page in headless Chromium, checked against the virtual
// machine running the same input:
//   first_screen  the first screen after the fade-in, pixel for pixel
//   dos           the DOS command returns to the editor's screen
//   files         a triangle built and saved by DOM events has the virtual
//                 machine's bytes; a reload keeps it; an uploaded file is
//                 in the Open dialog's list; leaving with unsaved changes
//                 writes the rescue file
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

const cases = {
  first_screen: firstScreen,
  files,
  dos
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
    await run(session.browser, `http://127.0.0.1:${server.address().port}/kob.html`);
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
