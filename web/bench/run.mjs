// The browser game's benchmark: a tick and its frame, and the present's parts, in
// headless chromium beside the same code built natively (g++, -O3), in one run on one
// machine. Prints the figures as a table:
//
//   node web/bench/run.mjs            (after scripts/test-web.sh --build-only)

import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, startBrowser } from '../tests/harness.mjs';
import { buildNative } from '../tests/native_build.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
function nativeFigures() {
  const program = buildNative('tick_frame_bench', ['web/bench/tick_frame_bench.cpp', 'web/browser_game.cpp',
                                                   'web/browser_sound.cpp', 'web/canvas_pixels.cpp',
                                                   'web/key_names.cpp'], { canvasPixels: true });
  return JSON.parse(execFileSync(program, { encoding: 'utf8' }));
}

async function chromiumFigures() {
  const server = await serve(join(root, 'build', 'web', 'bench-site'));
  const chromium = await startBrowser();
  try {
    const page = await chromium.browser.newPage();
    await page.goto(server.url, { waitUntil: 'load' });
    return await page.evaluate(() => window.figures);
  } finally {
    await chromium.close();
    await server.close();
  }
}

// The game's page from a fresh profile on loopback, five times: its first frame since the
// page's start, and the music playing in the audio output since the first gesture, a key
// pressed at the first frame (the soonest a player can ask for the sound). Medians, and
// every run.
async function loadFigures() {
  const server = await serve(join(root, 'build', 'web', 'site'));
  const runs = [];
  try {
    for (let run = 0; run < 5; ++run) {
      const chromium = await startBrowser();
      try {
        const page = await chromium.browser.newPage();
        await page.goto(server.url, { waitUntil: 'load' });
        await page.waitForFunction(() => window.tarblaze?.firstFrameMs !== null, { timeout: 30000, polling: 1 });
        const gestureMs = await page.evaluate(() => performance.now());
        await page.keyboard.press('KeyQ');
        await page.waitForFunction(() => window.tarblaze.sound.musicPlaysMs !== null, { timeout: 30000 });
        const { firstFrameMs, musicMs } = await page.evaluate(() => ({
          firstFrameMs: window.tarblaze.firstFrameMs, musicMs: window.tarblaze.sound.musicPlaysMs }));
        runs.push({ firstFrameMs, musicAfterGestureMs: musicMs - gestureMs });
      } finally {
        await chromium.close();
      }
    }
  } finally {
    await server.close();
  }
  const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
  return { runs, firstFrameMs: median(runs.map((r) => r.firstFrameMs)),
           musicAfterGestureMs: median(runs.map((r) => r.musicAfterGestureMs)) };
}

// The sound while the page's main thread is busy: the game started and its music
// playing, the thread held in a loop for 100 ms three times, then for 150 and 250 ms; the
// frames the audio output had to play as silence (a gap one hears), in each stall and the
// second after it.
const stallsMs = [100, 100, 100, 150, 250];
async function stallFigures() {
  const server = await serve(join(root, 'build', 'web', 'site'));
  const chromium = await startBrowser();
  try {
    const page = await chromium.browser.newPage();
    await page.goto(server.url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.tarblaze?.ready && window.tarblaze.musicArrived, { timeout: 30000 });
    await page.keyboard.press('KeyQ');
    await page.waitForFunction(() => window.tarblaze.sound.nonSilentFrames > 48000, { timeout: 30000 });
    const gaps = [];
    for (const ms of stallsMs) {
      const before = await page.evaluate(() => window.tarblaze.sound.gapFrames);
      await page.evaluate((ms) => {
        const until = performance.now() + ms;
        while (performance.now() < until) { /* the page is busy */ }
      }, ms);
      await new Promise((done) => setTimeout(done, 1000));
      gaps.push(await page.evaluate(() => window.tarblaze.sound.gapFrames) - before);
    }
    return gaps;
  } finally {
    await chromium.close();
    await server.close();
  }
}

// How soon a shot is heard after the tick that fires it: the music's volume at 0, so
// that the shot alone sounds, fired half a second into a new game from a seed whose
// enemies do not shoot that soon; five pages. The tick's moment is found by polling the
// game's state every millisecond.
const quietSeed = 20240611;
async function effectFigures() {
  const server = await serve(join(root, 'build', 'web', 'site'));
  const chromium = await startBrowser();
  const latencies = [];
  try {
    for (let shot = 0; shot < 5; ++shot) {
      const context = await chromium.browser.createBrowserContext();
      const page = await context.newPage();
      await page.evaluateOnNewDocument(() => localStorage.setItem('tarblaze/settings.ini', '[sound]\nmusic volume = 0\n'));
      await page.goto(server.url + `?seed=${quietSeed}`, { waitUntil: 'load' });
      await page.waitForFunction(() => window.tarblaze?.ready && window.tarblaze.musicArrived, { timeout: 30000 });
      await page.keyboard.press('KeyQ');
      await page.waitForFunction(() => window.tarblaze.sound.framesPulled > 24000, { timeout: 30000 });
      await page.evaluate(() => {
        window.tarblaze.sound.heardMs = null;
        window.fireTickMs = null;
        const poll = setInterval(() => {
          if (window.tarblaze.state().firesPlayed > 0) {
            window.fireTickMs = performance.now();
            clearInterval(poll);
          }
        }, 1);
      });
      await page.keyboard.down('Space');
      await page.waitForFunction(() => window.fireTickMs !== null && window.tarblaze.sound.heardMs !== null,
                                 { timeout: 10000 });
      latencies.push(await page.evaluate(() => window.tarblaze.sound.heardMs - window.fireTickMs));
      await context.close();
    }
  } finally {
    await chromium.close();
    await server.close();
  }
  return latencies;
}

function downloadSizes() {
  const site = join(root, 'build', 'web', 'site');
  return readdirSync(site).sort().map((name) => {
    const bytes = readFileSync(join(site, name));
    return { name, bytes: bytes.length, gzipped: gzipSync(bytes, { level: 9 }).length };
  });
}

const native = nativeFigures();
const browser = await chromiumFigures();
const load = await loadFigures();
const stalls = await stallFigures();
const effects = await effectFigures();
const us = (ns) => (ns / 1000).toFixed(2);
// No ratio of figures under a microsecond, which the clocks cannot tell apart.
const row = (name, nativeNs, browserNs) =>
  console.log(`| ${name} | ${nativeNs === null ? '' : us(nativeNs)} | ${us(browserNs)} | ` +
              `${nativeNs === null || nativeNs < 1000 ? '' : (browserNs / nativeNs).toFixed(2)} |`);
console.log('| microseconds per | native (g++ -O3) | chromium (wasm) | ratio |');
console.log('|---|---:|---:|---:|');
row('tick and its frame', native.tickFrameNs, browser.tickFrameNs);
row('picture whole: strip composed, all in canvas order', native.wholePictureNs, browser.wholePictureNs);
row('putImageData of the whole picture', null, browser.putWholeNs);
row('a frame\'s picture: composed, the FrameBuffer completed', native.framePictureNs, browser.framePictureNs);
row('present of a frame: the above and putImageData of the FrameBuffer', null, browser.presentNs);
row('putImageData of a ready buffer of the playfield\'s size', null, browser.readyPutNs);
console.log(`\nthe present against putImageData of a ready buffer: ${(browser.presentNs / browser.readyPutNs).toFixed(2)}x ` +
            '(medians of 15 batches of 500 each, in turns; the batches in us, sorted: present ' +
            browser.presentBatches.map(us).join(' ') + '; ready ' + browser.readyBatches.map(us).join(' ') + ')');

console.log(`\nload on loopback, fresh profile (median of ${load.runs.length}): first frame at ` +
            `${load.firstFrameMs.toFixed(0)} ms, the music playing ${load.musicAfterGestureMs.toFixed(0)} ms ` +
            `after a gesture at the first frame; each run: ` +
            load.runs.map((r) => `${r.firstFrameMs.toFixed(0)}/${r.musicAfterGestureMs.toFixed(0)}`).join(', ') + '\n');
console.log('stalls of the page\'s main thread: ' +
            stallsMs.map((ms, i) => `${ms} ms: ${stalls[i]} frames`).join(', ') + ' of 48 kHz played as silence\n');
console.log('a shot heard after the tick that fires it, in five pages: ' +
            effects.map((ms) => `${ms.toFixed(0)} ms`).join(', ') + '\n');
console.log('| file | bytes | gzip -9 |');
console.log('|---|---:|---:|');
let total = 0;
let totalGzipped = 0;
for (const { name, bytes, gzipped } of downloadSizes()) {
  console.log(`| ${name} | ${bytes} | ${gzipped} |`);
  total += bytes;
  totalGzipped += gzipped;
}
console.log(`| all | ${total} | ${totalGzipped} |`);
