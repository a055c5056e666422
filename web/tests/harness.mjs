// What the browser tests share: the built page served on 127.0.0.1 by a server of their
// own, and Debian's chromium started headless with a fresh profile, through puppeteer-core.

import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import puppeteer from 'puppeteer-core';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
};

// Serves the folder; resolves to { url, close }.
export function serve(folder) {
  const server = createServer((request, response) => {
    const path = normalize(join(folder, decodeURIComponent(new URL(request.url, 'http://x').pathname)));
    const file = path.endsWith('/') ? join(path, 'index.html') : path;
    if (!file.startsWith(folder) || !existsSync(file) || !statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream' });
    response.end(readFileSync(file));
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        close: () => new Promise((done) => server.close(done)),
      });
    });
  });
}

export function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not on PATH
    }
  }
  return existsSync('/usr/lib/chromium/chromium') ? '/usr/lib/chromium/chromium' : null;
}

// A headless chromium with a profile of its own, removed by close().
export async function startBrowser() {
  const executablePath = findChromium();
  if (executablePath === null) throw new Error('no chromium on PATH or in /usr/lib/chromium');
  const profile = mkdtempSync(join(tmpdir(), 'tarblaze-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required',
    `--user-data-dir=${profile}`,
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath, args, headless: true, userDataDir: profile,
                                           env: { ...process.env, TZ: 'UTC', LANG: 'C.UTF-8' } });
  return {
    browser,
    close: async () => {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A page of the game in a browser context of its own (storage included), loaded and
// ready; its console's errors and warnings are kept on page.consoleErrors. Closing the
// page's context is the caller's: page.closeContext().
export async function openGame(browser, url, { viewport = { width: 800, height: 600 }, query = '', beforeLoad } = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.closeContext = () => context.close();
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  page.consoleErrors = [];
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warn') page.consoleErrors.push(message.text());
  });
  page.on('pageerror', (error) => page.consoleErrors.push(String(error)));
  await page.setViewport(viewport);
  await page.goto(url + query, { waitUntil: 'load' });
  await waitReady(page);
  return page;
}

export async function waitReady(page) {
  await page.waitForFunction(() => window.tarblaze && (window.tarblaze.ready || window.tarblaze.errors.length > 0),
                             { timeout: 20000 });
  const errors = await page.evaluate(() => window.tarblaze.errors);
  if (errors.length > 0) throw new Error('the page did not start: ' + errors.join('; '));
}

export function gameState(page) {
  return page.evaluate(() => window.tarblaze.state());
}

// Waits until the game has run this many more ticks than now.
export async function waitTicks(page, count) {
  const start = (await gameState(page)).ticks;
  await page.waitForFunction((until) => window.tarblaze.state().ticks >= until, { timeout: 20000, polling: 20 }, start + count);
}

// Runs ticks at once, on a clock of the test's own ahead of the page's (the page's own
// passes then find no tick due): count ticks with the keys as they are held, or fewer
// when a replay shown runs out.
export function fastTicks(page, count) {
  return page.evaluate((count) => {
    const loop = window.tarblaze.module.cwrap('tb_loop', 'number', ['number']);
    window.testClock = Math.max(window.testClock ?? 0, performance.now() + 1000);
    const until = window.tarblaze.state().ticks + count;
    for (let state = window.tarblaze.state(); state.ticks < until; state = window.tarblaze.state()) {
      if (state.replaying && state.replayTicksLeft === 0) break;
      window.testClock += Math.max(1, loop(window.testClock));
    }
    return window.tarblaze.state();
  }, count);
}
