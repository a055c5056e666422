// The page's own part, in a headless chromium as a player meets it: its buttons and the
// keyboard's focus, the start cover, keys by their labels, a phone's touches and name
// box, a controller alone, replay files, and large stored texts.

import assert from 'node:assert/strict';
import { mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fastTicks, gameState, waitReady, waitTicks } from './harness.mjs';
import { decodePng } from './pictures.mjs';
import { replayFile, tickBits } from './replay_bytes.mjs';
import { chooseReplay, playToRecord, startByKey, withGame } from './browser_tests.mjs';

const startX = 6;
const steerStep = 2;
const phone = { width: 412, height: 915, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const pause = (ms) => new Promise((done) => setTimeout(done, ms));
const played = (state) => state.ticks - state.pausedTicks;

function tempFolder() {
  return mkdtempSync(join(tmpdir(), 'tarblaze-page-test-'));
}

async function centre(page, selector) {
  const box = await (await page.$(selector)).boundingBox();
  return [box.x + box.width / 2, box.y + box.height / 2];
}

// A key as a layout other than the test machine's gives it: its position and its label.
function sendKey(page, code, key, down) {
  return page.evaluate((code, key, down) => {
    document.body.dispatchEvent(new KeyboardEvent(down ? 'keydown' : 'keyup',
                                                  { code, key, bubbles: true, cancelable: true }));
  }, code, key, down);
}

async function pressKey(page, code, key) {
  await sendKey(page, code, key, true);
  await sendKey(page, code, key, false);
}

async function allowDownloads(page, folder) {
  const cdp = await page.browser().target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder,
                                                  browserContextId: page.browserContext().id });
}

// No input until the game is over (a score of 0: no record), seen within ten ticks.
async function playToGameOver(page) {
  let state = await gameState(page);
  for (let round = 0; !state.gameOver && round < 1000; ++round) state = await fastTicks(page, 10);
  assert.equal(state.gameOver, true);
  return state;
}


export const tests = [
  ['the page has a heading, a labelled canvas, an announced status line, real buttons ' +
   'reached with Tab, and lets the player zoom', (context) =>
    withGame(context, {}, async (page) => {
      const page_ = await page.evaluate(() => ({
        heading: document.querySelector('h1')?.textContent,
        canvasLabel: document.getElementById('picture').getAttribute('aria-label') ?? '',
        live: document.getElementById('status').getAttribute('aria-live'),
        viewport: document.querySelector('meta[name=viewport]').content,
      }));
      assert.equal(page_.heading, 'Tarblaze');
      assert.ok(page_.canvasLabel.length > 10);
      assert.equal(page_.live, 'polite');
      assert.doesNotMatch(page_.viewport, /user-scalable\s*=\s*(no|0)|maximum-scale\s*=\s*1(\D|$)/);
      const reached = [];
      for (let i = 0; i < 3; ++i) {
        await page.keyboard.press('Tab');
        reached.push(await page.evaluate(() => `${document.activeElement.tagName}#${document.activeElement.id}`));
      }
      assert.deepEqual(reached, ['BUTTON#fullscreen', 'BUTTON#save-replay', 'BUTTON#open-replay']);
    })],

  ['before the first gesture the road is drawn, and the cover leaves the page\'s buttons to the player',
   (context) => withGame(context, { viewport: { width: 1000, height: 1150 } }, async (page) => {
     assert.equal((await gameState(page)).ticks, 0);
     const box = await page.$eval('#picture', (node) => node.getBoundingClientRect().toJSON());
     const shot = decodePng(Buffer.from(await page.screenshot({ type: 'png' })));
     const scale = box.width / 362;
     let onRoad = 0;
     let looked = 0;
     for (let y = 20; y < 400; y += 3) {
       for (let x = 0; x < 250; x += 3) {
         // Dimmed by the cover, but drawn: not the black of an empty picture.
         onRoad += shot.at(Math.round(box.x + x * scale), Math.round(box.y + y * scale)) !== shot.at(0, 0) ? 1 : 0;
         ++looked;
       }
     }
     assert.ok(onRoad / looked > 0.9, `${onRoad} of ${looked} pixels drawn`);
     for (const id of ['fullscreen', 'save-replay', 'open-replay']) {
       const [x, y] = await centre(page, '#' + id);
       assert.equal(await page.evaluate((x, y) => document.elementFromPoint(x, y).id, x, y), id);
     }
     await page.click('#fullscreen');
     await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 });
   })],

  ['a clicked page button gives the keyboard back: Space fires, Enter neither downloads again ' +
   'nor leaves fullscreen', (context) =>
    withGame(context, {}, async (page) => {
      const folder = tempFolder();
      try {
        await allowDownloads(page, folder);
        await startByKey(page);
        await page.click('#save-replay');
        for (let wait = 0; wait < 100 && readdirSync(folder).length === 0; ++wait) await pause(50);
        assert.equal(await page.evaluate(() => document.activeElement === document.body), true);
        await page.keyboard.press('Enter');
        await page.keyboard.down('Space');
        await waitTicks(page, 3);
        await page.keyboard.up('Space');
        assert.equal((await gameState(page)).firesPlayed, 1, 'Space fired');
        await pause(500);
        assert.deepEqual(readdirSync(folder), ['tarblaze.tbr'], 'one download');
        await page.click('#fullscreen');
        await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 });
        await page.keyboard.press('Enter');
        await page.keyboard.press('Space');
        await pause(300);
        assert.equal(await page.evaluate(() => document.fullscreenElement !== null), true);
      } finally {
        rmSync(folder, { recursive: true, force: true });
      }
    })],

  ['letter commands follow the key\'s label; the keypad\'s minus, plus and digits\' positions too',
   (context) => withGame(context, {}, async (page) => {
     await startByKey(page);
     // [code, label, what the press does to { muted, musicVolume }]
     const cases = [
       ['Semicolon', 'm', { muted: true, musicVolume: 100 }],   // the French "m"
       ['KeyM', ',', { muted: true, musicVolume: 100 }],         // the French ",": nothing
       ['KeyM', 'm', { muted: false, musicVolume: 100 }],
       ['Slash', '-', { muted: false, musicVolume: 90 }],        // the German "-"
       ['NumpadSubtract', '-', { muted: false, musicVolume: 80 }],
       ['NumpadAdd', '+', { muted: false, musicVolume: 90 }],
       ['Equal', '=', { muted: false, musicVolume: 100 }],
     ];
     for (const [code, label, expected] of cases) {
       await pressKey(page, code, label);
       const { muted, musicVolume } = await gameState(page);
       assert.deepEqual({ muted, musicVolume }, expected, `${code} "${label}"`);
     }
   })],

  ['a key bound to a digit works, by its label or, under another label, by its position', (context) =>
    withGame(context, {
      beforeLoad: () => localStorage.setItem('tarblaze/settings.ini', '[keys]\nmute = 1\n'),
    }, async (page) => {
      await startByKey(page);
      await pressKey(page, 'Digit1', '1');
      assert.equal((await gameState(page)).muted, true);
      await pressKey(page, 'Digit1', '&');  // the French digit row
      assert.equal((await gameState(page)).muted, false);
    })],

  ['a finger slid from one touch button to another follows it, and lets go off the buttons',
   (context) => withGame(context, { viewport: phone }, async (page) => {
     await page.touchscreen.touchStart(...await centre(page, '#touch-right'));
     await waitTicks(page, 12);
     const right = await gameState(page);
     assert.ok(right.playerX >= startX + 10 * steerStep);
     await page.touchscreen.touchMove(...await centre(page, '#touch-left'));
     await waitTicks(page, 4);
     const left = await gameState(page);
     assert.ok(left.playerX < right.playerX, 'slid onto the left button');
     await page.touchscreen.touchMove(...await centre(page, '#touch-right'));
     await waitTicks(page, 4);
     const back = await gameState(page);
     assert.ok(back.playerX > left.playerX, 'slid back onto the right button');
     // Off the buttons, onto the road above them: the finger steers nothing.
     const box = await (await page.$('#picture')).boundingBox();
     await page.touchscreen.touchMove(box.x + box.width / 3, box.y + box.height / 4);
     await waitTicks(page, 2);
     const off = await gameState(page);
     await waitTicks(page, 8);
     assert.equal((await gameState(page)).playerX, off.playerX, 'nothing held off the buttons');
     await page.touchscreen.touchEnd();
   })],

  ['taps on fire shorter than a tick each fire once', (context) =>
    withGame(context, { viewport: phone }, async (page) => {
      const fire = await centre(page, '#touch-fire');
      await page.touchscreen.tap(...fire);  // the first starts the game
      await waitTicks(page, 2);
      const taps = 5;
      const before = (await gameState(page)).firesPlayed;
      for (let tap = 0; tap < taps; ++tap) {
        await page.waitForFunction(() => !window.tarblaze.state().shotActive, { timeout: 10000, polling: 10 });
        await page.touchscreen.touchStart(...fire);
        await page.touchscreen.touchEnd();
        await waitTicks(page, 2);
      }
      assert.equal((await gameState(page)).firesPlayed - before, taps);
    })],

  ['on a phone the pause and menu buttons pause, the status line and the buttons fit the width',
   (context) => withGame(context, { viewport: phone }, async (page) => {
     await page.tap('#touch-pause');
     await waitTicks(page, 3);
     const paused = await gameState(page);
     await waitTicks(page, 10);
     assert.equal(played(await gameState(page)), played(paused), 'paused');
     await page.tap('#touch-pause');
     await waitTicks(page, 10);
     const playing = await gameState(page);
     assert.ok(played(playing) > played(paused), 'plays on');
     await page.tap('#touch-menu');  // the game's Esc
     await waitTicks(page, 3);
     const menu = await gameState(page);
     await waitTicks(page, 10);
     assert.equal(played(await gameState(page)), played(menu), 'Esc pauses');

     const layout = await page.evaluate(() => ({
       scrollWidth: document.documentElement.scrollWidth,
       buttons: [...document.querySelectorAll('#bar button')].map((node) => node.getBoundingClientRect().toJSON()),
       status: document.getElementById('status').getBoundingClientRect().toJSON(),
     }));
     assert.ok(layout.scrollWidth <= phone.width, `page ${layout.scrollWidth} px wide`);
     assert.equal(new Set(layout.buttons.map((box) => box.top)).size, 1, 'the buttons on one row');
     for (const box of layout.buttons) assert.ok(box.right <= phone.width, `a button ends at ${box.right}`);
     assert.ok(layout.status.width >= phone.width - 20 && layout.status.bottom <= phone.height,
               `status ${layout.status.width} px wide`);
   })],

  ['after a game over a tap on the picture starts a new game once the moment has passed', (context) =>
    withGame(context, { viewport: phone }, async (page) => {
      const box = await (await page.$('#picture')).boundingBox();
      const road = [box.x + box.width / 3, box.y + box.height / 4];
      await page.touchscreen.tap(...road);  // starts the game
      await playToGameOver(page);
      await page.touchscreen.tap(...road);
      await fastTicks(page, 2);
      assert.equal((await gameState(page)).gameOver, true, 'too soon after the end');
      await fastTicks(page, 40);  // 1.2 s of 30 ms ticks
      await page.touchscreen.tap(...road);
      await fastTicks(page, 2);  // the new game starts at the next tick
      const next = await gameState(page);
      assert.equal(next.gameOver, false);
      assert.equal(next.health, 100);
    })],

  ['a touch player types a record\'s name in the name box, and it is listed after a reload', (context) =>
    withGame(context, { viewport: phone }, async (page) => {
      await startByKey(page);
      const state = await playToRecord(page);
      await page.waitForFunction(() => !document.getElementById('name-box').hidden, { timeout: 5000 });
      await page.tap('#name');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'name');
      await page.keyboard.type('ZOE');
      await page.keyboard.press('Backspace');
      await page.keyboard.type('E!');
      await page.keyboard.press('Enter');
      assert.equal((await gameState(page)).nameEntryOpen, false);
      assert.equal(await page.$eval('#name-box', (node) => node.hidden), true);
      const entry = String(state.score).padStart(4, '0') + ' -->ZOE!';
      await page.reload({ waitUntil: 'load' });
      await waitReady(page);
      await page.keyboard.press('KeyH');
      assert.deepEqual((await gameState(page)).shownEntries, [entry]);
    })],

  ['a controller alone starts the game; its stick steers by its x; a held button acts once', (context) =>
    withGame(context, {
      beforeLoad: () => {
        window.testPad = { mapping: 'standard', axes: [0, 0],
                           buttons: Array.from({ length: 17 }, () => ({ pressed: false })) };
        navigator.getGamepads = () => [window.testPad];
      },
    }, async (page) => {
      const press = (index, pressed) => page.evaluate((index, pressed) => {
        window.testPad.buttons[index].pressed = pressed;
      }, index, pressed);
      const stick = (x, y) => page.evaluate((x, y) => { window.testPad.axes = [x, y]; }, x, y);
      await press(0, true);  // A: the start, and nothing more while held
      await page.waitForFunction(() => window.tarblaze.state().ticks > 3, { timeout: 10000 });
      assert.equal(await page.$eval('#start', (node) => node.hidden), true);
      assert.equal((await gameState(page)).firesPlayed, 0);
      await press(0, false);
      await waitTicks(page, 2);
      await press(0, true);
      await waitTicks(page, 3);
      await press(0, false);
      assert.equal((await gameState(page)).firesPlayed, 1);

      const before = await gameState(page);
      await stick(0.9, 0);
      await waitTicks(page, 10);
      const steered = await gameState(page);
      assert.ok(steered.playerX >= before.playerX + 10 * steerStep, 'x right steers right');
      await stick(0, 0.9);
      await waitTicks(page, 3);
      const down = await gameState(page);
      await waitTicks(page, 10);
      assert.equal((await gameState(page)).playerX, down.playerX, 'y alone steers nothing');
      await stick(0, 0);

      // Start held across many polls: one pause, kept until the next press.
      await press(9, true);
      await waitTicks(page, 3);
      const paused = await gameState(page);
      await waitTicks(page, 20);
      assert.equal(played(await gameState(page)), played(paused), 'still paused while held');
      await press(9, false);
      await waitTicks(page, 5);
      assert.equal(played(await gameState(page)), played(paused), 'still paused when let go');
      await press(9, true);
      await waitTicks(page, 10);
      await press(9, false);
      assert.ok(played(await gameState(page)) > played(paused), 'the next press plays on');
    })],

  ['the same replay file chosen twice plays twice; a file too big to be a replay is refused unread',
   (context) => withGame(context, {}, async (page) => {
     const folder = tempFolder();
     try {
       writeFileSync(join(folder, 'right.tbr'), replayFile(5, Uint8Array.from({ length: 30 }, () => tickBits.right)));
       const ended = () => page.waitForFunction(() => {
         const state = window.tarblaze.state();
         return state.replaying && state.replayTicksLeft === 0;
       }, { timeout: 10000 });
       await chooseReplay(page, join(folder, 'right.tbr'));
       await ended();
       const first = await gameState(page);
       assert.equal(first.playerX, startX + 30 * steerStep);
       await chooseReplay(page, join(folder, 'right.tbr'));
       await page.waitForFunction((since) => window.tarblaze.state().ticks >= since + 30,
                                  { timeout: 5000 }, first.ticks);
       await ended();
       assert.equal((await gameState(page)).playerX, startX + 30 * steerStep);

       writeFileSync(join(folder, 'huge.tbr'), Buffer.alloc(50 * 1024 * 1024));
       await chooseReplay(page, join(folder, 'huge.tbr'));
       await page.waitForFunction(() => /huge\.tbr: too big/.test(document.getElementById('status').textContent),
                                  { timeout: 5000 });
       assert.doesNotMatch(await page.$eval('#status', (node) => node.textContent), /right\.tbr/);
     } finally {
       rmSync(folder, { recursive: true, force: true });
     }
   })],

  ['a file dragged over or dropped on the page is never the tab\'s to open', (context) =>
    withGame(context, {}, async (page) => {
      const cancelled = await page.evaluate(() => ['dragenter', 'dragover', 'drop'].map((type) => {
        const files = new DataTransfer();
        files.items.add(new File([new Uint8Array(4)], 'not-a-replay.tbr'));
        const event = new DragEvent(type, { dataTransfer: files, bubbles: true, cancelable: true });
        document.getElementById('picture').dispatchEvent(event);
        return event.type !== 'dragenter' ? event.defaultPrevented : true;
      }));
      assert.deepEqual(cancelled, [true, true, true]);
    })],

  ['the page loads and plays with a stored table of 8000 entries of long names', (context) =>
    withGame(context, {
      beforeLoad: () => {
        if (sessionStorage.getItem('stored')) return;
        sessionStorage.setItem('stored', 'yes');
        const name = 'N'.repeat(185);
        const lines = Array.from({ length: 8000 }, (_, i) => `${String(i + 1).padStart(4, '0')} -->${name}${i}`.slice(0, 199));
        localStorage.setItem('tarblaze/high-scores.txt', `tarblaze high scores 1\n${lines.join('\n')}\n`);
      },
    }, async (page) => {
      const size = await page.evaluate(() => localStorage.getItem('tarblaze/high-scores.txt').length);
      assert.ok(size > 1.5e6, `${size} characters stored`);
      await startByKey(page);
      await waitTicks(page, 10);
      await page.keyboard.press('KeyH');
      const state = await gameState(page);
      assert.equal(state.shownEntries.length, 8000);
      assert.equal(state.shownEntries[7999].slice(0, 8), '8000 -->');
      assert.deepEqual(page.consoleErrors, []);
    })],
];
