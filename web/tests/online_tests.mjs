// The page and the real score server on loopback (tarblaze-scores, its database in a
// folder of the test's own, today's seed fixed, the page's origin allowed): today's road
// from the pause menu, played to a record, sent under the name typed and ranked; the
// run listed beside the game and watched to its stored end.

import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fastTicks, gameState, openGame } from './harness.mjs';
import { startByKey } from './browser_tests.mjs';

const daySeed = 777;
const scoresProgram = resolve(process.env.TARBLAZE_SCORES ?? 'build/native/server/tarblaze-scores');

// Serves on an ephemeral port until stop(); resolves once it says where.
function startScoreServer(origin) {
  const folder = mkdtempSync(join(tmpdir(), 'tarblaze-scores-'));
  if (!existsSync(scoresProgram)) throw new Error('no score server at ' + scoresProgram);
  const server = spawn(scoresProgram, ['--db', 'sqlite:' + join(folder, 'scores.db'), '--port', '0',
                                       '--seed', String(daySeed), '--origin', origin],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((done, fail) => {
    const timer = setTimeout(() => fail(new Error('the score server did not start')), 20000);
    let said = '';
    server.stdout.on('data', (part) => {
      said += part;
      const found = /:(\d+)\s*$/m.exec(said);
      if (found) {
        clearTimeout(timer);
        done({
          url: 'http://127.0.0.1:' + found[1],
          stop: () => new Promise((stopped) => {
            server.once('exit', () => { rmSync(folder, { recursive: true, force: true }); stopped(); });
            server.kill('SIGTERM');
          }),
        });
      }
    });
    server.once('exit', (code) => fail(new Error('the score server ended: ' + code)));
  });
}

function pressed(page, key) {
  return page.keyboard.press(key);
}

export const tests = [
  ['today\'s road is sent to the score server and ranked, and its listed run is watched to its stored end',
   async (context) => {
     const scores = await startScoreServer(new URL(context.server.url).origin);
     const settings = `[online]\nenabled = true\nserver = ${scores.url}\n`;
     const page = await openGame(context.browser, context.server.url, {
       query: '?seed=1',
       beforeLoad: `localStorage.setItem('tarblaze/settings.ini', ${JSON.stringify(settings)});`,
     });
     try {
       assert.equal(await page.$eval('#online-table', (node) => node.hidden), false);
       await startByKey(page);
       await pressed(page, 'Escape');
       await pressed(page, 'ArrowDown');
       await pressed(page, 'ArrowDown');
       await pressed(page, 'Enter');
       await page.waitForFunction(() => window.tarblaze.state().notice.startsWith("Today's road, "),
                                  { timeout: 10000 });
       assert.equal((await gameState(page)).recordedTicks, 0);
       // Fire held, sweeping the road, until the game ends in a record.
       await page.keyboard.down('Space');
       let state = await gameState(page);
       for (let sweep = 0; !state.nameEntryOpen && sweep < 300; ++sweep) {
         const key = sweep % 2 === 0 ? 'ArrowRight' : 'ArrowLeft';
         await page.keyboard.down(key);
         state = await fastTicks(page, 60);
         await page.keyboard.up(key);
       }
       await page.keyboard.up('Space');
       assert.equal(state.nameEntryOpen, true);
       const score = state.score;
       assert.ok(score > 0);
       await page.keyboard.type('Ann');
       await pressed(page, 'Enter');
       await page.waitForFunction(() => window.tarblaze.state().notice.startsWith("Today's road: "),
                                  { timeout: 15000 });
       assert.equal((await gameState(page)).notice, "Today's road: rank 1");
       // Listed beside the game, then watched from the server's stored bytes.
       await page.waitForFunction(() => document.querySelector('#online-rows button') !== null,
                                  { timeout: 10000 });
       assert.equal(await page.$eval('#online-rows li', (node) => node.textContent),
                    `1. Ann ${score} watch`);
       await page.click('#online-rows button');
       await page.waitForFunction(() => window.tarblaze.state().replaying, { timeout: 10000 });
       for (let round = 0; round < 2000; ++round) {
         state = await fastTicks(page, 500);
         if (state.replayTicksLeft === 0) break;
       }
       assert.equal(state.replayTicksLeft, 0);
       assert.equal(state.gameOver || state.won, true);
       assert.equal(state.score, score);
       assert.equal(state.otherRules, false);
       assert.deepEqual(page.consoleErrors, []);
     } finally {
       await page.closeContext();
       await scores.stop();
     }
   }],
];
