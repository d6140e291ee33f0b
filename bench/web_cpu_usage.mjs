// The web page's processor use in headless Chromium: the share of one core
// the page's main thread is busy (the browser's TaskDuration), while the
// editor waits for a click, while the page is hidden behind another tab,
// and while the all-axes rotation button turns an object of 1000 triangles
// (made by the window tests' ring maker).
// Usage: node bench/web_cpu_usage.mjs [PAGE_FOLDER [BUILD_DIR]]  (defaults
// build-web and build; needs make web, make build and tests/web's node
// modules).
import {execFileSync} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {EditorPage, launch, serve} from '../tests/web/page_session.mjs';
import {parseTape, playTape} from '../tests/web/tape_player.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const folder = process.argv[2] || path.join(here, '..', 'build-web');
const build = process.argv[3] || path.join(here, '..', 'build');
const seconds = 5;

async function busyShare(editor, client) {
  const metric = async () => (await client.send('Performance.getMetrics'))
                                 .metrics.find((m) => m.name === 'TaskDuration')
                                 .value;
  const before = await metric();
  const frames = await editor.frames();
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const busy = (await metric()) - before;
  return {share: busy / seconds, frames: ((await editor.frames()) - frames) / seconds};
}

const server = await serve(folder);
const session = await launch(process.env.CHROMIUM || '/usr/bin/chromium');
try {
  const editor =
      await EditorPage.open(session.browser, `http://127.0.0.1:${server.address().port}/kob.html`);
  const client = await editor.page.createCDPSession();
  await client.send('Performance.enable');
  await editor.waitFrames(3 * 70);
  await editor.capture();
  const idle = await busyShare(editor, client);

  // Another tab in front hides the page.
  const other = await session.browser.newPage();
  await other.bringToFront();
  const hiddenNow = await editor.page.evaluate(() => document.hidden);
  const hidden = await busyShare(editor, client);
  await other.close();
  await editor.page.bringToFront();
  await editor.capture();  // hiding the page ended the lock

  const scratch = mkdtempSync(path.join(tmpdir(), 'kob-ring-'));
  execFileSync(path.join(build, 'bin', 'make_torus_object'), [path.join(scratch, '0RING.KOB')]);
  await (await editor.page.$('#kob-upload-input')).uploadFile(path.join(scratch, '0RING.KOB'));
  await editor.page.waitForFunction(() => kob.files.names().includes('0RING.KOB'));
  rmSync(scratch, {recursive: true});
  // File, Open, the first name (0RING sorts before any sample), OK; then
  // the all-axes rotation button.
  const open = ['move -260 -190', 'click', 'move 0 40', 'click', 'wait 5', 'move 140 76', 'click'];
  const turn = ['move 200 -2', 'click', 'wait 5', 'move 220 116', 'click'];
  await playTape(editor, parseTape([...open, ...turn].join('\n')));
  const turning = await busyShare(editor, client);
  await playTape(editor, parseTape('click right'));
  const report = (what, m) => console.log(
      `${what}: ${(m.share * 100).toFixed(1)} % of a core, ${m.frames.toFixed(1)} frames a second`);
  report('waiting for a click', idle);
  report(hiddenNow ? 'hidden' : 'behind another tab (not hidden here)', hidden);
  report('turning', turning);
} finally {
  await session.close();
  server.close();
}
