// One browser session on the editor's page: a small static server for the
// built page, the system's Chromium through puppeteer-core, and the input
// steps the scenarios are made of, dispatched as DOM events.
import {mkdtemp, readFile, rm} from 'node:fs/promises';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const types = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// Serves folder on 127.0.0.1 at a free port; resolves to the server.
export function serve(folder) {
  const server = createServer(async (request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(folder, path.normalize(name).replace(/^(\.\.[/\\])+/, ''));
    try {
      const body = await readFile(file);
      response.writeHead(200, {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Content-Length': body.length,
      });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

export class SkipError extends Error {}

// Starts Chromium with a fresh profile, so every session starts with empty
// browser storage. Throws SkipError when the browser cannot start at all.
export async function launch(executable) {
  const profile = await mkdtemp(path.join(tmpdir(), 'kob-web-'));
  let browser;
  try {
    browser = await puppeteer.launch({
      executablePath: executable,
      headless: true,
      userDataDir: profile,
      args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required', '--mute-audio'],
      defaultViewport: {width: 800, height: 700},
    });
  } catch (error) {
    await rm(profile, {recursive: true, force: true});
    throw new SkipError(`chromium cannot start: ${error.message.split('\n')[0]}`);
  }
  return {
    browser,
    async close() {
      await browser.close();
      await rm(profile, {recursive: true, force: true});
    },
  };
}

// The editor's page, loaded and running.
export class EditorPage {
  constructor(page) {
    this.page = page;
    this.errors = [];
    page.on('pageerror', (error) => this.errors.push(error.message));
    page.on('console', (message) => {
      if (message.type() === 'error') this.errors.push(message.text());
    });
  }

  static async open(browser, url) {
    const page = await browser.newPage();
    const editor = new EditorPage(page);
    await page.goto(url);
    await editor.waitRunning();
    return editor;
  }

  async waitRunning() {
    await this.page.waitForFunction(() => window.kob && kob.page.running(), {timeout: 30000});
  }

  frames() {
    return this.page.evaluate(() => kob.screen.frames());
  }

  // Lets the editor present n more frames (or end).
  async waitFrames(n) {
    const start = await this.frames();
    await this.page.waitForFunction(
        (until) => kob.screen.frames() >= until || !kob.page.running(),
        {timeout: 60000, polling: 5}, start + n);
  }

  // Waits until the editor has read every key and all motion given so far.
  async waitInputTaken() {
    await this.page.waitForFunction(() => {
      const p = kob.input.pending();
      return p.keys === 0 && p.x === 0 && p.y === 0;
    }, {timeout: 60000, polling: 5});
  }

  // A real click on the picture: takes the pointer lock (the click itself
  // is swallowed), and waits until the page has acted on it, which the
  // browser may tell it a little after the lock is set.
  async capture() {
    const box = await (await this.page.$('#kob-canvas')).boundingBox();
    await this.page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    await this.page.waitForFunction(() => {
      const p = kob.input.pending();
      return p.locked && p.lockTakenIn;
    }, {timeout: 10000});
  }

  // Motion in mouse counts, turned into page pixels for the picture's size.
  async move(dx, dy) {
    await this.page.evaluate((dx, dy) => {
      // Two counts a column across, two a row down, on a 4:3 picture.
      const width = kob.screen.pictureWidth();
      const perCountAcross = width / 640;
      const perCountDown = width * 3 / 4 / 400;
      document.dispatchEvent(new MouseEvent(
          'mousemove', {movementX: dx * perCountAcross, movementY: dy * perCountDown, bubbles: true}));
    }, dx, dy);
  }

  async button(type, which) {
    await this.page.evaluate((type, button) => {
      const target = document.pointerLockElement || document.body;
      target.dispatchEvent(new MouseEvent(type, {button, bubbles: true}));
    }, type, which === 'right' ? 2 : 0);
  }

  async key(key) {
    await this.page.evaluate((key) => {
      document.body.dispatchEvent(
          new KeyboardEvent('keydown', {key, bubbles: true, cancelable: true}));
    }, key);
  }

  // The picture as the canvas holds it: 320 x 200 pixels of r, g, b.
  async pictureRgb() {
    const rgba = await this.page.evaluate(() => {
      const canvas = document.getElementById('kob-canvas');
      return Array.from(canvas.getContext('2d').getImageData(0, 0, 320, 200).data);
    });
    const rgb = new Uint8Array(320 * 200 * 3);
    for (let i = 0; i < 320 * 200; i++) {
      rgb[i * 3] = rgba[i * 4];
      rgb[i * 3 + 1] = rgba[i * 4 + 1];
      rgb[i * 3 + 2] = rgba[i * 4 + 2];
    }
    return rgb;
  }

  // Waits until the canvas shows the newest picture the editor presented.
  async waitDrawn() {
    await this.page.waitForFunction(() => new Promise((r) => requestAnimationFrame(() => r(true))));
  }
}
