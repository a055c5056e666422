// A session as long as the page records, and beyond, in the page's module under node:
// the recording stops at its bound, play goes on, and the replay saved then (the
// bound's worth of ticks) opens and plays to its end in the same module. Paused ticks,
// the cheapest; under two minutes. Prints its figures as JSON, the memory's size too:
//
//   node web/bench/long_session.mjs [SITE_FOLDER]   (after scripts/test-web.sh --build-only)

import assert from 'node:assert/strict';
import { resolve } from 'node:path';
import { loadGame } from '../tests/game_module.mjs';
import { readReplay } from '../tests/replay_bytes.mjs';

const recordedTicksBound = 4194304;
const site = resolve(process.argv[2] ?? 'build/web/site');
const game = await loadGame(site);
game.start(20240611);
game.key('KeyP', true);
game.key('KeyP', false);

// Runs ticks on a clock of its own until the state says enough.
let clock = 1e6;
function runUntil(done) {
  const started = performance.now();
  for (;;) {
    for (let pass = 0; pass < 10000; ++pass) {
      clock += 200;  // far past the next tick: each pass runs its most
      game.module._tb_loop(clock);
    }
    const state = game.state();
    if (done(state)) return { state, ms: performance.now() - started };
  }
}

const long = runUntil((state) => state.ticks >= recordedTicksBound + 50000);
const heapAtTheBound = game.module.HEAPU8.length;
assert.equal(long.state.recordingFull, true);
assert.equal(long.state.recordedTicks, recordedTicksBound);
const saved = game.recording();
const replay = readReplay(saved);
assert.equal(replay.ticks.length, recordedTicksBound);
assert.notEqual(replay.result, null);

assert.equal(game.playReplay(saved), '');
const shown = runUntil((state) => state.replayTicksLeft === 0);
assert.equal(shown.state.otherRules, false);
assert.deepEqual(game.errors, []);
console.log(JSON.stringify({
  ticksPlayed: long.state.ticks,
  recordedTicks: long.state.recordedTicks,
  savedReplayBytes: saved.length,
  pausedTickMicroseconds: Number((1000 * long.ms / long.state.ticks).toFixed(2)),
  replayShownToItsEnd: shown.state.replayTicksLeft === 0,
  memoryMiBAtTheBound: heapAtTheBound / 1048576,
  memoryMiBAfterTheReplay: game.module.HEAPU8.length / 1048576,
}));
