// The browser game's module under node: replays in and out in the native game's file
// format, and the native game's settings text.

import assert from 'node:assert/strict';
import { loadGame } from './game_module.mjs';
import { readReplay, replayFile, tickBits } from './replay_bytes.mjs';

const seed = 20240611;
const startX = 6;     // where a new game puts the car
const steerStep = 2;  // pixels a tick of steering moves it

// 40 ticks to the right with fire held for the first 5, then 10 ticks of nothing.
function scriptedTicks() {
  const ticks = [];
  for (let i = 0; i < 40; ++i) ticks.push(tickBits.right | (i < 5 ? tickBits.fire : 0));
  for (let i = 0; i < 10; ++i) ticks.push(0);
  return Uint8Array.from(ticks);
}

async function playedAsKeys(site) {
  const game = await loadGame(site);
  game.start(seed);
  game.key('ArrowRight', true);
  game.key('Space', true);
  game.ticks(5);
  game.key('Space', false);
  game.ticks(35);
  game.key('ArrowRight', false);
  game.ticks(10);
  return game;
}

export const tests = [
  ['a replay file shows what its inputs show when they are played as keys', async ({ site }) => {
    const byKeys = await playedAsKeys(site);
    const shown = await loadGame(site);
    shown.start(1);  // another game first: the replay brings its own seed
    shown.ticks(20);
    assert.equal(shown.playReplay(replayFile(seed, scriptedTicks())), '');
    assert.equal(shown.state().replaying, true);
    shown.ticks(50);
    const state = shown.state();
    assert.equal(state.replayTicksLeft, 0);
    assert.equal(state.playerX, startX + 40 * steerStep);
    assert.equal(state.firesPlayed, 1);  // one shot in flight at a time
    assert.equal(shown.pictureHash(), byKeys.pictureHash());
    for (const field of ['playerX', 'score', 'lives', 'health', 'firesPlayed']) {
      assert.equal(state[field], byKeys.state()[field], field);
    }
    // Past its end the recorded game stands still.
    const last = shown.pictureHash();
    shown.ticks(0);
    assert.equal(shown.pictureHash(), last);
  }],

  ['the recording is the format\'s file of the seed and each tick played', async ({ site }) => {
    const game = await playedAsKeys(site);
    const { seed: recordedSeed, ticks } = readReplay(game.recording());
    assert.equal(recordedSeed, seed);
    assert.deepEqual(Array.from(ticks), Array.from(scriptedTicks()));
  }],

  ['a recording played back gives the same picture and state', async ({ site }) => {
    const played = await playedAsKeys(site);
    const shown = await loadGame(site);
    shown.start(7);
    assert.equal(shown.playReplay(played.recording()), '');
    shown.ticks(50);
    assert.equal(shown.pictureHash(), played.pictureHash());
    assert.equal(shown.state().playerX, played.state().playerX);
  }],

  ['a damaged, cut or foreign replay is refused with its reason, and the game plays on', async ({ site }) => {
    const good = replayFile(seed, scriptedTicks());
    const badCrc = good.slice();
    badCrc[25] ^= 1;
    const cases = [['damaged', badCrc], ['cut', good.slice(0, 30)], ['foreign', new TextEncoder().encode('hello')],
                   ['empty', new Uint8Array(0)]];
    for (const [what, bytes] of cases) {
      const game = await loadGame(site);
      game.start(seed);
      game.key('ArrowRight', true);
      game.ticks(3);
      const error = game.playReplay(bytes);
      assert.notEqual(error, '', what);
      assert.match(error, /opened\.tbr/, what);
      assert.equal(game.state().replaying, false, what);
      game.ticks(2);
      assert.equal(game.state().playerX, startX + 5 * steerStep, what);
    }
  }],

  ['keys bound in the settings text replace the defaults of their action alone', async ({ site }) => {
    const game = await loadGame(site, { 'settings.ini': '[keys]\nfire = Z\n' });
    game.start(seed);
    game.key('Space', true);
    game.ticks(3);
    assert.equal(game.state().firesPlayed, 0);
    game.key('Space', false);
    game.key('KeyZ', true);
    game.key('ArrowRight', true);
    game.ticks(3);
    assert.equal(game.state().firesPlayed, 1);
    assert.equal(game.state().playerX, startX + 3 * steerStep);
  }],

  ['a damaged setting gives its default and a warning naming its line; the others stay', async ({ site }) => {
    const game = await loadGame(site, { 'settings.ini': '[sound]\nmusic volume = loud\nmute = yes\n' });
    game.start(seed);
    const state = game.state();
    assert.equal(state.musicVolume, 100);
    assert.equal(state.muted, true);
    assert.ok(game.errors.some((line) => line.includes('settings.ini:2')), game.errors.join('\n'));
  }],
];
