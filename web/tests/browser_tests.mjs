// The page in a headless chromium, served on 127.0.0.1: what a player sees and hears,
// read back from the page's state, its sound output, its storage and screenshots.

import assert from 'node:assert/strict';
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { fastTicks, gameState, openGame, waitReady, waitTicks } from './harness.mjs';
import { buildNative } from './native_build.mjs';
import { decodePng, readBmp } from './pictures.mjs';
import { readReplay, replayFile, tickBits } from './replay_bytes.mjs';

const assets = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'assets');
const seed = 20240611;
const startX = 6;
const steerStep = 2;
const pictureWidth = 362;
const pictureHeight = 490;
const playfieldWidth = 250;

const pause = (ms) => new Promise((done) => setTimeout(done, ms));

export async function withGame(context, options, test) {
  const page = await openGame(context.browser, context.server.url, { query: `?seed=${seed}`, ...options });
  try {
    await test(page);
  } finally {
    await page.closeContext();
  }
}

// Fire held, sweeping the road, until the game ends in a record.
export async function playToRecord(page, sweeps = 200) {
  await page.keyboard.down('Space');
  let state = await gameState(page);
  for (let sweep = 0; !state.nameEntryOpen && sweep < sweeps; ++sweep) {
    const key = sweep % 2 === 0 ? 'ArrowRight' : 'ArrowLeft';
    await page.keyboard.down(key);
    state = await fastTicks(page, 60);
    await page.keyboard.up(key);
  }
  await page.keyboard.up('Space');
  assert.equal(state.nameEntryOpen, true);
  return state;
}

// The first gesture: a key nobody binds, so that it starts the game and does nothing else.
export async function startByKey(page) {
  await page.keyboard.press('KeyQ');
  await waitTicks(page, 2);
}

async function holdKey(page, key, ticks) {
  await page.keyboard.down(key);
  await waitTicks(page, ticks);
  await page.keyboard.up(key);
}

// Headless chromium keeps every window focused, so these move the focus as the browser
// does: document.hasFocus() turns, then blur or focus reaches the window.
function blurWindow(page) {
  return page.evaluate(() => {
    Object.defineProperty(document, 'hasFocus', { configurable: true, value: () => false });
    window.dispatchEvent(new FocusEvent('blur'));
  });
}

function focusWindow(page) {
  return page.evaluate(() => {
    delete document.hasFocus;
    window.dispatchEvent(new FocusEvent('focus'));
  });
}

// As the player does: the "open replay" button, then the file in the browser's picker.
export async function chooseReplay(page, path) {
  const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 5000 }), page.click('#open-replay')]);
  await chooser.accept([path]);
}

function tempFolder() {
  return mkdtempSync(join(tmpdir(), 'tarblaze-web-test-'));
}

// Before the page loads: the sound worker's music is kept from the page until
// window.releaseMusic() (the worker itself runs as ever).
function holdMusicBack() {
  const held = [];
  let released = false;
  window.releaseMusic = () => {
    released = true;
    for (const deliver of held.splice(0)) deliver();
  };
  window.Worker = class extends window.Worker {
    set onmessage(handler) {
      super.onmessage = (event) => {
        if (event.data.name === 'music.wav' && !released) held.push(() => handler(event));
        else handler(event);
      };
    }
  };
}

function sha256(bytes) {
  return createHash('sha256').update(bytes).digest('hex');
}

export const tests = [
  ['the first frame shows at once, the music joins later, and no tick runs before a gesture',
   (context) => withGame(context, { beforeLoad: holdMusicBack }, async (page) => {
     const cover = await page.$eval('#start', (node) => ({ text: node.textContent, hidden: node.hidden }));
     assert.deepEqual(cover, { text: 'click or press a key to start', hidden: false });
     assert.ok(await page.evaluate(() => window.tarblaze.firstFrameMs !== null));
     // The line under the picture tells the sounds' progress until the music is there.
     await page.waitForFunction(() => window.tarblaze.soundsMade.length === 4, { timeout: 20000 });
     assert.equal(await page.$eval('#status', (node) => node.textContent), 'making the sounds: 4 of 5 made');
     assert.equal(await page.evaluate(() => window.tarblaze.musicArrived), false);
     await page.evaluate(() => window.releaseMusic());
     await page.waitForFunction(() => window.tarblaze.musicArrived, { timeout: 20000 });
     assert.equal(await page.$eval('#status', (node) => node.textContent), '');
     assert.equal((await gameState(page)).ticks, 0);
     await startByKey(page);
     assert.equal(await page.$eval('#start', (node) => node.hidden), true);
   })],

  ['on a slow line the line under the picture counts the game\'s kilobytes as they come, then the sounds', async (context) => {
    const page = await (await context.browser.createBrowserContext()).newPage();
    try {
      const cdp = await page.createCDPSession();
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 20, downloadThroughput: 200000,
                                                            uploadThroughput: 200000 });
      await page.evaluateOnNewDocument(() => {
        window.statusSeen = [];
        document.addEventListener('DOMContentLoaded', () => {
          const status = document.getElementById('status');
          window.statusSeen.push(status.textContent);
          new MutationObserver(() => window.statusSeen.push(status.textContent))
            .observe(status, { childList: true, characterData: true, subtree: true });
        });
      });
      await page.goto(context.server.url, { waitUntil: 'load' });
      await waitReady(page);
      await page.waitForFunction(() => window.tarblaze.musicArrived, { timeout: 30000 });
      const seen = await page.evaluate(() => window.statusSeen);
      const loading = seen.filter((text) => /^loading the game: \d+ KB$/.test(text));
      assert.ok(loading.length >= 3, seen.join(' | '));
      const gameKb = Math.round(statSync(join(context.site, 'game.wasm')).size / 1000);
      assert.equal(loading.at(-1), `loading the game: ${gameKb} KB`);
      const making = seen.slice(seen.indexOf(loading.at(-1)) + 1);
      assert.deepEqual(making, ['making the sounds', ...[1, 2, 3, 4].map((n) => `making the sounds: ${n} of 5 made`), '']);
    } finally {
      await page.browserContext().close();
    }
  }],

  ['a shot sounds while the music is still being made', (context) =>
    withGame(context, { beforeLoad: holdMusicBack }, async (page) => {
      await page.waitForFunction(() => window.tarblaze.soundsMade.includes('fire.wav'), { timeout: 20000 });
      await startByKey(page);
      await page.waitForFunction(() => window.tarblaze.sound.framesPulled > 4800, { timeout: 20000 });
      assert.equal(await page.evaluate(() => window.tarblaze.sound.nonSilentFrames), 0, 'silence before the shot');
      await page.keyboard.down('Space');
      await waitTicks(page, 3);
      await page.keyboard.up('Space');
      assert.equal((await gameState(page)).firesPlayed, 1);
      await page.waitForFunction(() => window.tarblaze.sound.nonSilentFrames > 2400, { timeout: 20000 });
      assert.equal(await page.evaluate(() => window.tarblaze.musicArrived), false);
    })],

  ['the pictures and sounds the page makes are the committed files, byte for byte', (context) =>
    withGame(context, {
      beforeLoad: () => {
        window.madeSounds = {};
        window.addEventListener('tarblaze-sound-made', async ({ detail }) => {
          const digest = await crypto.subtle.digest('SHA-256', detail.bytes);
          window.madeSounds[detail.name] = Array.from(new Uint8Array(digest), (byte) => byte.toString(16).padStart(2, '0')).join('');
        });
      },
    }, async (page) => {
      const names = readdirSync(assets).sort();
      const pictures = names.filter((name) => name.endsWith('.bmp'));
      const sounds = names.filter((name) => name.endsWith('.wav'));
      assert.equal(pictures.length + sounds.length, 18, names.join(' '));
      const madePictures = await page.evaluate((pictures) => {
        const game = window.tarblaze.module;
        const made = {};
        for (const name of pictures) {
          const at = game.ccall('tb_made_file', 'number', ['string'], [name]);
          made[name] = Array.from(game.HEAPU8.subarray(at, at + game._tb_made_size()));
        }
        return made;
      }, pictures);
      for (const name of pictures) {
        assert.equal(sha256(Uint8Array.from(madePictures[name])), sha256(readFileSync(join(assets, name))), name);
      }
      await page.waitForFunction((count) => Object.keys(window.madeSounds).length === count, { timeout: 30000 },
                                 sounds.length);
      const madeSounds = await page.evaluate(() => window.madeSounds);
      for (const name of sounds) assert.equal(madeSounds[name], sha256(readFileSync(join(assets, name))), name);
    })],

  ['arrow keys steer the car by two pixels a tick and Space fires one shot at a time', (context) =>
    withGame(context, {}, async (page) => {
      await startByKey(page);
      const before = await gameState(page);
      await holdKey(page, 'ArrowRight', 15);
      const steered = await gameState(page);
      const moved = steered.playerX - before.playerX;
      assert.ok(moved >= 15 * steerStep && moved <= (steered.ticks - before.ticks) * steerStep, `moved ${moved}`);
      await waitTicks(page, 5);
      assert.equal((await gameState(page)).playerX, steered.playerX, 'the car stops with the key');
      await holdKey(page, 'ArrowLeft', 5);
      assert.ok((await gameState(page)).playerX < steered.playerX);
      await page.keyboard.down('Space');
      await waitTicks(page, 3);
      const firing = await gameState(page);
      assert.equal(firing.firesPlayed, 1);
      assert.equal(firing.shotActive, true);
      await page.keyboard.up('Space');
    })],

  ['P pauses the game and P again plays on', (context) =>
    withGame(context, {}, async (page) => {
      await startByKey(page);
      await page.keyboard.press('KeyP');
      const paused = await gameState(page);
      await holdKey(page, 'ArrowRight', 10);
      const still = await gameState(page);
      assert.equal(still.playerX, paused.playerX);
      assert.ok(still.pausedTicks - paused.pausedTicks >= 10);
      await page.keyboard.press('KeyP');
      await holdKey(page, 'ArrowRight', 5);
      assert.ok((await gameState(page)).playerX > still.playerX);
    })],

  ['a hidden page runs no ticks and its game stands still; it plays on when shown again', (context) =>
    withGame(context, {}, async (page) => {
      await startByKey(page);
      const other = await page.browserContext().newPage();
      await other.bringToFront();
      // A hidden page draws no frames: these waits poll on a timer.
      await page.waitForFunction(() => document.visibilityState === 'hidden', { timeout: 5000, polling: 50 });
      const hidden = await gameState(page);
      await pause(1000);  // 33 ticks of 30 ms, were any run
      const after = await gameState(page);
      assert.equal(after.ticks, hidden.ticks, 'no tick while hidden');
      await page.bringToFront();
      await page.waitForFunction((played) => {
        const state = window.tarblaze.state();
        return state.ticks - state.pausedTicks > played;
      }, { timeout: 15000, polling: 50 }, after.ticks - after.pausedTicks);
    })],

  ['a window that loses the focus pauses the game; it plays on with the focus back, ' +
   'with no key held from before and a P pause kept', (context) =>
    withGame(context, {}, async (page) => {
      await startByKey(page);
      const played = (state) => state.ticks - state.pausedTicks;
      const before = await gameState(page);
      await page.keyboard.down('ArrowRight');
      await waitTicks(page, 3);
      await blurWindow(page);
      const blurred = await gameState(page);
      assert.ok(blurred.playerX > before.playerX, 'the key steered while focused');
      await page.waitForFunction((since) => window.tarblaze.state().pausedTicks >= since + 10,
                                 { timeout: 15000, polling: 20 }, blurred.pausedTicks);
      const away = await gameState(page);
      assert.equal(played(away), played(blurred), 'every tick without the focus is paused');
      assert.equal(away.playerX, blurred.playerX);

      await focusWindow(page);
      // The key's release went to another window: the car no longer steers.
      await page.waitForFunction((since) => {
        const state = window.tarblaze.state();
        return state.ticks - state.pausedTicks >= since + 10;
      }, { timeout: 15000, polling: 20 }, played(away));
      assert.equal((await gameState(page)).playerX, away.playerX, 'no key held from before the blur');
      await page.keyboard.up('ArrowRight');

      // A pause of the player's own outlasts the focus coming back.
      await page.keyboard.press('KeyP');
      await blurWindow(page);
      await waitTicks(page, 3);
      await focusWindow(page);
      const back = await gameState(page);
      await waitTicks(page, 10);
      assert.equal(played(await gameState(page)), played(back), 'P still pauses');
      await page.keyboard.press('KeyP');
      await waitTicks(page, 5);
      assert.ok(played(await gameState(page)) > played(back), 'P plays on');
    })],

  ['the sound runs from an AudioWorklet at 48 kHz and pulls mixed samples; M silences them', (context) =>
    withGame(context, {}, async (page) => {
      await startByKey(page);
      await page.waitForFunction(() => window.tarblaze.musicArrived &&
                                 window.tarblaze.sound.nonSilentFrames > 4800, { timeout: 20000 });
      const sound = await page.evaluate(() => ({ ...window.tarblaze.sound,
                                                 rate: window.tarblaze.audioContext.sampleRate }));
      assert.equal(sound.output, 'worklet');
      assert.equal(sound.contextState, 'running');
      assert.equal(sound.rate, 48000);
      await page.keyboard.press('KeyM');
      assert.equal((await gameState(page)).muted, true);
      // What was mixed before the key is still queued: wait past it.
      const queued = 3 * 2048;
      let mark = await page.evaluate(() => window.tarblaze.sound.framesPulled);
      await page.waitForFunction((until) => window.tarblaze.sound.framesPulled > until, { timeout: 20000 },
                                 mark + 2 * queued);
      const muted = await page.evaluate(() => ({ ...window.tarblaze.sound }));
      mark = muted.framesPulled;
      await page.waitForFunction((until) => window.tarblaze.sound.framesPulled > until, { timeout: 20000 },
                                 mark + 2 * queued);
      assert.equal(await page.evaluate(() => window.tarblaze.sound.nonSilentFrames), muted.nonSilentFrames);
    })],

  ['a busy page does not starve the sound: the music plays on while the page\'s thread is held', (context) =>
    withGame(context, {}, async (page) => {
      await startByKey(page);
      await page.waitForFunction(() => window.tarblaze.musicArrived &&
                                 window.tarblaze.sound.nonSilentFrames > 9600, { timeout: 20000 });
      const before = await page.evaluate(() => ({ ...window.tarblaze.sound }));
      const heldMs = await page.evaluate(() => {
        const start = performance.now();
        while (performance.now() - start < 300) { /* the page is busy */ }
        return performance.now() - start;
      });
      assert.ok(heldMs >= 300);
      // The output tells of what it played every 1024 frames: wait past the stall.
      await page.waitForFunction((since) => window.tarblaze.sound.framesPulled > since + 2 * 14400,
                                 { timeout: 20000 }, before.framesPulled);
      const after = await page.evaluate(() => ({ ...window.tarblaze.sound }));
      assert.equal(after.gapFrames, before.gapFrames, 'frames of silence in the music');
      assert.ok(after.nonSilentFrames - before.nonSilentFrames > 14400);
    })],

  ['where the AudioWorklet is missing, a ScriptProcessorNode pulls the mixed samples', (context) =>
    withGame(context, {
      beforeLoad: () => {
        Object.defineProperty(BaseAudioContext.prototype, 'audioWorklet', { get: () => undefined });
      },
    }, async (page) => {
      await startByKey(page);
      await page.waitForFunction(() => window.tarblaze.musicArrived &&
                                 window.tarblaze.sound.nonSilentFrames > 4800, { timeout: 20000 });
      assert.equal(await page.evaluate(() => window.tarblaze.sound.output), 'script');
    })],

  ['where the AudioWorklet cannot run the mixer, the page mixes instead and says so', (context) =>
    withGame(context, {
      beforeLoad: () => {
        // A worklet without WebAssembly, as a browser might have.
        const addModule = AudioWorklet.prototype.addModule;
        AudioWorklet.prototype.addModule = async function add(url, options) {
          if (url === 'sound_worklet.js') {
            const breaker = 'WebAssembly.Instance = function () { throw new Error("no WebAssembly here"); };';
            await addModule.call(this, URL.createObjectURL(new Blob([breaker], { type: 'text/javascript' })));
          }
          return addModule.call(this, url, options);
        };
      },
    }, async (page) => {
      await page.waitForFunction(() => window.tarblaze.musicArrived, { timeout: 20000 });
      await startByKey(page);
      await page.waitForFunction(() => window.tarblaze.sound.output === 'script' &&
                                 window.tarblaze.sound.nonSilentFrames > 4800, { timeout: 20000 });
      assert.ok(page.consoleErrors.some((line) => /audio worklet cannot mix/.test(line)), page.consoleErrors.join('\n'));
    })],

  ['a record is typed after the game, kept in localStorage in the native text, and listed after a reload',
   (context) => withGame(context, {}, async (page) => {
     await startByKey(page);
     const state = await playToRecord(page);
     assert.ok(state.score > 0);
     await page.keyboard.type('ANN');
     await page.keyboard.press('Enter');
     const entry = String(state.score).padStart(4, '0') + ' -->ANN';
     const stored = await page.evaluate(() => localStorage.getItem('tarblaze/high-scores.txt'));
     assert.equal(stored, `tarblaze high scores 1\n${entry}\n`);
     await page.reload({ waitUntil: 'load' });
     await waitReady(page);
     await page.keyboard.press('KeyH');
     assert.deepEqual((await gameState(page)).shownEntries, [entry]);
   })],

  ['a damaged stored table gives the empty default and a console line; the settings stay', (context) =>
    withGame(context, {
      beforeLoad: () => {
        if (!sessionStorage.getItem('stored')) {
          sessionStorage.setItem('stored', 'yes');
          localStorage.setItem('tarblaze/high-scores.txt', 'tarblaze high scores 1\n\u0001garbage\n');
          localStorage.setItem('tarblaze/settings.ini', '[sound]\nmute = yes\n');
        }
      },
    }, async (page) => {
      assert.ok(page.consoleErrors.some((line) => /high scores are damaged/.test(line)), page.consoleErrors.join('\n'));
      await page.keyboard.press('KeyH');
      const state = await gameState(page);
      assert.deepEqual(state.shownEntries, []);
      assert.equal(state.muted, true);
      assert.equal(await page.evaluate(() => localStorage.getItem('tarblaze/settings.ini')), '[sound]\nmute = yes\n');
    })],

  ['a replay file opened in the picker plays its ticks; a damaged one is refused with its reason', (context) =>
    withGame(context, {}, async (page) => {
      const folder = tempFolder();
      try {
        const ticks = Uint8Array.from({ length: 30 }, () => tickBits.right);
        writeFileSync(join(folder, 'right.tbr'), replayFile(1234, ticks));
        const damaged = replayFile(1234, ticks);
        damaged[22] ^= 4;
        writeFileSync(join(folder, 'damaged.tbr'), damaged);
        await chooseReplay(page, join(folder, 'right.tbr'));
        await page.waitForFunction(() => {
          const state = window.tarblaze.state();
          return state.replaying && state.replayTicksLeft === 0;
        }, { timeout: 20000 });
        assert.equal((await gameState(page)).playerX, startX + 30 * steerStep);
        assert.match(await page.$eval('#status', (node) => node.textContent), /right\.tbr/);
        await chooseReplay(page, join(folder, 'damaged.tbr'));
        await page.waitForFunction(() => /damaged|CRC|check/i.test(document.getElementById('status').textContent),
                                   { timeout: 5000 });
        assert.ok(page.consoleErrors.length > 0);
      } finally {
        rmSync(folder, { recursive: true, force: true });
      }
    })],

  ['each committed replay opened in the page ends with the score it was recorded with', (context) =>
    withGame(context, {}, async (page) => {
      const folder = join(assets, '..', 'tests', 'replays', 'games');
      for (const name of readdirSync(folder).filter((file) => file.endsWith('.tbr'))) {
        const { ticks, result } = readReplay(readFileSync(join(folder, name)));
        await chooseReplay(page, join(folder, name));
        await page.waitForFunction((length) => window.tarblaze.state().replayTicksLeft > length - 50,
                                   { timeout: 5000, polling: 20 }, ticks.length);
        // Many minutes of play: on the test's clock.
        const state = await fastTicks(page, ticks.length);
        assert.equal(state.replayTicksLeft, 0, name);
        assert.equal(state.score, result.score, name);
        assert.equal(state.otherRules, false, name);
      }
      assert.deepEqual(page.consoleErrors, []);
    })],

  ['a replay file dropped on the page plays', (context) =>
    withGame(context, {}, async (page) => {
      const bytes = Array.from(replayFile(99, Uint8Array.from({ length: 20 }, () => tickBits.right)));
      await page.evaluate((bytes) => {
        const files = new DataTransfer();
        files.items.add(new File([Uint8Array.from(bytes)], 'dropped.tbr'));
        document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: files, bubbles: true, cancelable: true }));
      }, bytes);
      await page.waitForFunction(() => {
        const state = window.tarblaze.state();
        return state.replaying && state.replayTicksLeft === 0;
      }, { timeout: 20000 });
      assert.equal((await gameState(page)).playerX, startX + 20 * steerStep);
    })],

  ['a game recorded in the page ends in the native game as in the page, with the same last frame', (context) =>
    withGame(context, {}, async (page) => {
      await startByKey(page);
      await page.keyboard.down('Space');
      for (const key of ['ArrowRight', 'ArrowLeft', 'ArrowRight']) {
        await page.keyboard.down(key);
        await fastTicks(page, 120);
        await page.keyboard.up(key);
      }
      await page.keyboard.up('Space');
      await page.keyboard.press('KeyP');
      await fastTicks(page, 5);
      await page.keyboard.press('KeyP');
      await fastTicks(page, 60);
      // The recording and the picture at one moment: no tick runs inside one evaluate.
      const shown = await page.evaluate(() => {
        const game = window.tarblaze.module;
        const at = game._tb_recording();
        const frame = game._tb_frame();
        let hash = 0x811C9DC5;
        for (let i = frame; i < frame + 250 * 490 * 4; ++i) hash = Math.imul(hash ^ game.HEAPU8[i], 0x01000193);
        return { bytes: Array.from(game.HEAPU8.slice(at, at + game._tb_recording_size())),
                 score: window.tarblaze.state().score, playfieldHash: (hash >>> 0).toString(16) };
      });
      const folder = tempFolder();
      try {
        writeFileSync(join(folder, 'page.tbr'), Uint8Array.from(shown.bytes));
        const checker = buildNative('native_replay_check', ['web/tests/native_replay_check.cpp',
                                                            'web/canvas_pixels.cpp']);
        const native = JSON.parse(execFileSync(checker, [join(folder, 'page.tbr')], { encoding: 'utf8' }));
        assert.deepEqual(native, { otherRules: false, score: shown.score, playfieldHash: shown.playfieldHash });
        assert.ok(readReplay(Uint8Array.from(shown.bytes)).ticks.some((bits) => bits & tickBits.pause));
      } finally {
        rmSync(folder, { recursive: true, force: true });
      }
    })],

  ['the saved replay is the format\'s file of this game\'s seed and its ticks', (context) =>
    withGame(context, {}, async (page) => {
      const folder = tempFolder();
      try {
        const cdp = await page.browser().target().createCDPSession();
        await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder,
                                                        browserContextId: page.browserContext().id });
        await startByKey(page);
        await holdKey(page, 'ArrowRight', 5);
        await page.click('#save-replay');
        const ticksSaved = (await gameState(page)).ticks;
        for (let wait = 0; wait < 100 && !readdirSync(folder).includes('tarblaze.tbr'); ++wait) await pause(50);
        const replay = readReplay(readFileSync(join(folder, 'tarblaze.tbr')));
        assert.equal(replay.seed, seed);
        assert.ok(replay.ticks.length > 5 && replay.ticks.length <= ticksSaved);
        assert.ok(replay.ticks.filter((bits) => bits === tickBits.right).length >= 5);
      } finally {
        rmSync(folder, { recursive: true, force: true });
      }
    })],

  ['a finger on the on-screen buttons steers and fires', (context) =>
    withGame(context, { viewport: { width: 412, height: 860, deviceScaleFactor: 2, isMobile: true, hasTouch: true } },
      async (page) => {
        assert.equal(await page.$eval('#touch', (node) => getComputedStyle(node).display), 'flex');
        const centre = async (id) => {
          const box = await (await page.$(id)).boundingBox();
          return [box.x + box.width / 2, box.y + box.height / 2];
        };
        await page.touchscreen.touchStart(...await centre('#touch-fire'));
        await waitTicks(page, 3);
        await page.touchscreen.touchEnd();
        assert.equal((await gameState(page)).firesPlayed, 1);
        const before = await gameState(page);
        await page.touchscreen.touchStart(...await centre('#touch-right'));
        await waitTicks(page, 10);
        await page.touchscreen.touchEnd();
        assert.ok((await gameState(page)).playerX >= before.playerX + 10 * steerStep);
      })],

  ['a controller\'s d-pad steers, A fires and Start pauses (the Gamepad API fed by the test)', (context) =>
    withGame(context, {
      beforeLoad: () => {
        // No controller can be plugged into the test machine: the API answers for one.
        window.testPad = { mapping: 'standard', axes: [0, 0],
                           buttons: Array.from({ length: 17 }, () => ({ pressed: false })) };
        navigator.getGamepads = () => [window.testPad];
      },
    }, async (page) => {
      await startByKey(page);
      const press = (index, pressed) => page.evaluate((index, pressed) => {
        window.testPad.buttons[index].pressed = pressed;
      }, index, pressed);
      const before = await gameState(page);
      await press(15, true);  // d-pad right
      await waitTicks(page, 10);
      await press(15, false);
      const steered = await gameState(page);
      assert.ok(steered.playerX >= before.playerX + 10 * steerStep);
      await press(0, true);  // A
      await waitTicks(page, 3);
      await press(0, false);
      assert.equal((await gameState(page)).firesPlayed, 1);
      await press(9, true);  // Start
      await waitTicks(page, 2);
      await press(9, false);
      const paused = await gameState(page);
      await waitTicks(page, 5);
      assert.ok((await gameState(page)).pausedTicks >= paused.pausedTicks + 5);
    })],

  ['F11 and the button enter and leave fullscreen', (context) =>
    withGame(context, {}, async (page) => {
      await page.keyboard.press('F11');
      await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 });
      await page.keyboard.press('F11');
      await page.waitForFunction(() => document.fullscreenElement === null, { timeout: 5000 });
      await page.click('#fullscreen');
      await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 });
    })],

  ['the screenshot shows the picture at a whole scale, sharp, with the road and the car in their colours',
   (context) => withGame(context, { viewport: { width: 1000, height: 1150 } }, async (page) => {
     await startByKey(page);
     await holdKey(page, 'ArrowRight', 30);
     await waitTicks(page, 2);
     const state = await gameState(page);  // the car stands where the key left it
     const box = await page.$eval('#picture', (node) => {
       const rect = node.getBoundingClientRect();
       return { x: rect.x, y: rect.y, width: rect.width, height: rect.height };
     });
     // 1000 x (1150 less the bar) fits two whole steps of 362 x 490.
     assert.deepEqual([box.width, box.height], [2 * pictureWidth, 2 * pictureHeight]);
     assert.ok(Number.isInteger(box.x) && Number.isInteger(box.y), `placed at ${box.x}, ${box.y}`);
     const png = await page.screenshot({ type: 'png' });
     writeFileSync(join(context.site, '..', 'web-screenshot.png'), png);
     const shot = decodePng(Buffer.from(png));
     const scale = 2;
     const gamePixel = (x, y) => shot.at(box.x + x * scale, box.y + y * scale);
     // Sharp: each game pixel is a block of one colour.
     for (let y = 0; y < pictureHeight; y += 7) {
       for (let x = 0; x < pictureWidth; x += 5) {
         const colour = gamePixel(x, y);
         for (const [dx, dy] of [[1, 0], [0, 1], [1, 1]]) {
           assert.equal(shot.at(box.x + x * scale + dx, box.y + y * scale + dy), colour, `block at ${x},${y}`);
         }
       }
     }
     const car = readBmp(join(assets, 'ply.bmp'));
     const carColours = car.colourCounts(0, 0, car.width, car.height);
     carColours.delete(0);  // black: the colour key
     const [bodyColour, bodyCount] = [...carColours].sort((a, b) => b[1] - a[1])[0];
     let seen = 0;
     for (let y = 0; y < car.height; ++y) {
       for (let x = 0; x < car.width; ++x) seen += gamePixel(state.playerX + x, 420 + y) === bodyColour ? 1 : 0;
     }
     // An enemy's shot may cross it.
     assert.ok(seen > 0.9 * bodyCount, `${seen} of the car's ${bodyCount} body pixels where the car is`);
     // The road: a band between the enemies' lane and the car, of the road picture's colours.
     const road = readBmp(join(assets, 'road.bmp'));
     const roadColours = new Set(road.pixels);
     let onRoad = 0;
     let looked = 0;
     for (let y = 380; y < 415; ++y) {
       for (let x = 0; x < playfieldWidth; ++x) {
         onRoad += roadColours.has(gamePixel(x, y)) ? 1 : 0;
         ++looked;
       }
     }
     // Enemies and shots pass through it now and then.
     assert.ok(onRoad / looked > 0.8, `${onRoad} of ${looked} road pixels`);
     // The strip beside the road is drawn too: not all of one colour.
     assert.ok(new Set(Array.from({ length: 100 }, (_, i) => gamePixel(playfieldWidth + 5 + i, 60))).size > 1);
   })],
];
