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

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const nativeBuild = join(root, 'build', 'web-bench-native');

function nativeFigures() {
  execFileSync('cmake', ['-S', root, '-B', nativeBuild, '-DCMAKE_BUILD_TYPE=Release'], { stdio: 'ignore' });
  const libraries = ['tarblaze_aiming_player', 'tarblaze_game', 'tarblaze_ui', 'tarblaze_video', 'tarblaze_audio',
                     'tarblaze_app'];
  execFileSync('cmake', ['--build', nativeBuild, '-j', '8', '--target', ...libraries], { stdio: 'ignore' });
  const archives = ['tests/support/libtarblaze_aiming_player.a', 'game/libtarblaze_game.a', 'ui/libtarblaze_ui.a',
                    'video/libtarblaze_video.a', 'audio/libtarblaze_audio.a', 'app/libtarblaze_app.a'];
  const program = join(nativeBuild, 'tick_frame_bench');
  const sources = ['bench/tick_frame_bench.cpp', 'browser_game.cpp', 'browser_sound.cpp', 'canvas_pixels.cpp',
                   'key_names.cpp'];
  execFileSync('g++', ['-std=c++20', '-O3', '-DNDEBUG', `-I${root}`, ...sources.map((s) => join(root, 'web', s)),
                       ...archives.map((a) => join(nativeBuild, a)), '-o', program]);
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

// The game's page from a fresh profile on loopback: its first frame, and the music joining.
async function loadFigures() {
  const server = await serve(join(root, 'build', 'web', 'site'));
  const chromium = await startBrowser();
  try {
    const page = await chromium.browser.newPage();
    await page.goto(server.url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.tarblaze?.musicArrived, { timeout: 30000 });
    return await page.evaluate(() => ({ firstFrameMs: window.tarblaze.firstFrameMs,
                                        musicMs: window.tarblaze.musicArrivedMs }));
  } finally {
    await chromium.close();
    await server.close();
  }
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
const us = (ns) => (ns / 1000).toFixed(1);
const row = (name, nativeNs, browserNs) =>
  console.log(`| ${name} | ${nativeNs === null ? '' : us(nativeNs)} | ${us(browserNs)} | ` +
              `${nativeNs === null ? '' : (browserNs / nativeNs).toFixed(2)} |`);
console.log('| microseconds per | native (g++ -O3) | chromium (wasm) | ratio |');
console.log('|---|---:|---:|---:|');
row('tick and its frame', native.tickFrameNs, browser.tickFrameNs);
row('picture whole: strip composed, all in canvas order', native.wholePictureNs, browser.wholePictureNs);
row('putImageData of the whole picture', null, browser.putWholeNs);
row('a frame\'s picture: playfield in canvas order', native.framePictureNs, browser.framePictureNs);
row('putImageData of the playfield', null, browser.putNs);
row('present of a frame (the two above)', null, browser.framePictureNs + browser.putNs);

console.log(`\nload on loopback, fresh profile: first frame at ${load.firstFrameMs.toFixed(0)} ms, ` +
            `the music playing at ${load.musicMs.toFixed(0)} ms\n`);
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
