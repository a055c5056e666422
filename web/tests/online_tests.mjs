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
import { playToRecord, startByKey } from './browser_tests.mjs';

const daySeed = 777;
const scoresProgram = resolve(process.env.TARBLAZE_SCORES ?? 'build/native/server/tarblaze-scores');

// Serves on the port (an ephemeral one for 0) until stop(), its database in folder;
// resolves once it says where.
function startScoreServer(origin, folder, port = 0) {
  if (!existsSync(scoresProgram)) throw new Error('no score server at ' + scoresProgram);
  const server = spawn(scoresProgram, ['--db', 'sqlite:' + join(folder, 'scores.db'), '--port', String(port),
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
          port: Number(found[1]),
          // Once or again: a server stopped already is stopped.
          stop: () => new Promise((stopped) => {
            if (server.exitCode !== null || server.signalCode !== null) {
              stopped();
              return;
            }
            server.removeAllListeners('exit');
            server.once('exit', stopped);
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

async function chooseTodaysRoad(page) {
  await startByKey(page);
  for (const key of ['Escape', 'ArrowDown', 'ArrowDown', 'Enter']) await pressed(page, key);
  await page.waitForFunction(() => window.tarblaze.state().notice.startsWith("Today's road, "),
                             { timeout: 10000 });
}

const kept = (page) => page.evaluate(
  () => Object.keys(localStorage).filter((key) => key.startsWith('tarblaze/outbox/')).length);

function openOnline(context, scores) {
  const settings = `[online]\nenabled = true\nserver = ${scores.url}\n`;
  return openGame(context.browser, context.server.url, {
    query: '?seed=1',
    beforeLoad: `if (!localStorage.getItem('tarblaze/settings.ini')) localStorage.setItem('tarblaze/settings.ini', ${JSON.stringify(settings)});`,
  });
}

export const tests = [
  ['today\'s road is sent to the score server and ranked, and its listed run is watched to its stored end',
   async (context) => {
     const folder = mkdtempSync(join(tmpdir(), 'tarblaze-scores-'));
     const scores = await startScoreServer(new URL(context.server.url).origin, folder);
     const page = await openOnline(context, scores);
     try {
       assert.equal(await page.$eval('#online-table', (node) => node.hidden), false);
       await chooseTodaysRoad(page);
       assert.equal((await gameState(page)).recordedTicks, 0);
       let state = await playToRecord(page, 300);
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
       rmSync(folder, { recursive: true, force: true });
     }
   }],

  ['a game the score server did not get is kept in the page\'s storage and sent when the browser is online again',
   async (context) => {
     const folder = mkdtempSync(join(tmpdir(), 'tarblaze-scores-'));
     const origin = new URL(context.server.url).origin;
     let scores = await startScoreServer(origin, folder);
     const page = await openOnline(context, scores);
     try {
       await chooseTodaysRoad(page);
       await scores.stop();
       // No input: the game is over with no record, and sent at once.
       for (let round = 0; !(await gameState(page)).gameOver && round < 1000; ++round) await fastTicks(page, 10);
       await page.waitForFunction(() => window.tarblaze.state().notice.startsWith("Today's road not sent"),
                                  { timeout: 15000 });
       assert.equal(await kept(page), 1);
       scores = await startScoreServer(origin, folder, scores.port);
       await page.evaluate(() => window.dispatchEvent(new Event('online')));
       await page.waitForFunction(() => window.tarblaze.state().notice === "Today's road: rank 1",
                                  { timeout: 15000 });
       assert.equal(await kept(page), 0);
     } finally {
       await page.closeContext();
       await scores.stop();
       rmSync(folder, { recursive: true, force: true });
     }
   }],
];
