// The browser game's module under node: replays in and out in the native game's file
// format, and the native game's settings text.

import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { loadGame } from './game_module.mjs';
import { crc32, readReplay, replayFile, tickBits } from './replay_bytes.mjs';

const committedReplays = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'tests', 'replays', 'games');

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

// Plays the whole replay in a fresh module; its state at the end.
async function playedToTheEnd(site, bytes) {
  const game = await loadGame(site);
  game.start(1);
  assert.equal(game.playReplay(bytes), '');
  game.ticks(readReplay(bytes).ticks.length);
  return { state: game.state(), errors: game.errors };
}

// Fire held, sweeping the road, until the game ends in a record.
function playToRecord(game) {
  game.key('Space', true);
  for (let sweep = 0; !game.state().nameEntryOpen && sweep < 400; ++sweep) {
    const key = sweep % 2 === 0 ? 'ArrowRight' : 'ArrowLeft';
    game.key(key, true);
    game.ticks(60);
    game.key(key, false);
  }
  game.key('Space', false);
  assert.equal(game.state().nameEntryOpen, true);
}

export const tests = [
  ['a press let go before the next tick still counts once: a key, a touch, a controller button',
   async ({ site }) => {
     const presses = {
       key: (game, down) => game.key('Space', down, ' '),
       touch: (game, down) => game.module._tb_touch(0, 0, down ? 1 : 0),
       controller: (game, down) => game.module._tb_controller(down ? 1 : 0, 0),  // A
     };
     for (const [source, press] of Object.entries(presses)) {
       const game = await loadGame(site);
       game.start(seed);
       game.ticks(2);
       press(game, true);
       press(game, false);
       game.ticks(1);
       assert.equal(game.state().firesPlayed, 1, source);
       game.ticks(40);
       assert.equal(game.state().firesPlayed, 1, `${source}: once`);
     }
   }],

  ['the keypad\'s Enter stores a record\'s name as Enter does', async ({ site }) => {
    const game = await loadGame(site);
    game.start(seed);
    playToRecord(game);
    const { score } = game.state();
    game.key('KeyK', true, 'k');
    game.key('KeyK', false, 'k');
    game.key('NumpadEnter', true);
    game.key('NumpadEnter', false);
    assert.equal(game.state().nameEntryOpen, false);
    assert.equal(game.storedTexts().highScores,
                 `tarblaze high scores 1\n${String(score).padStart(4, '0')} -->k\n`);
  }],

  ['each committed replay ends with the score it was recorded with', async ({ site }) => {
    const files = readdirSync(committedReplays).filter((name) => name.endsWith('.tbr'));
    assert.ok(files.length >= 4, files.join(' '));
    for (const name of files) {
      const bytes = new Uint8Array(readFileSync(join(committedReplays, name)));
      const { result } = readReplay(bytes);
      assert.notEqual(result, null, `${name} holds its result`);
      const { state, errors } = await playedToTheEnd(site, bytes);
      assert.equal(state.replayTicksLeft, 0, name);
      assert.equal(state.score, result.score, name);
      assert.equal(state.otherRules, false, name);
      assert.deepEqual(errors, [], name);
    }
  }],

  ['a replay that ends otherwise than recorded says so at its end', async ({ site }) => {
    const bytes = new Uint8Array(readFileSync(join(committedReplays, 'loss.tbr')));
    const view = new DataView(bytes.buffer);
    const count = view.getUint32(16, true);
    const scoreAt = 20 + count + 4;  // after the rules version
    view.setUint32(scoreAt, view.getUint32(scoreAt, true) + 100, true);
    view.setUint32(bytes.length - 4, crc32(bytes.subarray(0, bytes.length - 4)), true);
    const { state, errors } = await playedToTheEnd(site, bytes);
    assert.equal(state.otherRules, true);
    assert.deepEqual(errors, ['tarblaze: this replay was recorded with other rules']);
  }],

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
    assert.equal(shown.playfieldHash(), byKeys.playfieldHash());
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
    const { seed: recordedSeed, ticks, result } = readReplay(game.recording());
    assert.equal(recordedSeed, seed);
    assert.deepEqual(Array.from(ticks), Array.from(scriptedTicks()));
    assert.deepEqual(result, { score: game.state().score, games: 1 });
  }],

  ['a recording played back gives the same picture and state', async ({ site }) => {
    const played = await playedAsKeys(site);
    const shown = await loadGame(site);
    shown.start(7);
    assert.equal(shown.playReplay(played.recording()), '');
    shown.ticks(50);
    assert.equal(shown.playfieldHash(), played.playfieldHash());
    assert.equal(shown.state().playerX, played.state().playerX);
  }],

  ['New Game after a replay gives the game to the player, and the recording goes on from the replay', async ({ site }) => {
    const game = await loadGame(site);
    game.start(1);
    assert.equal(game.playReplay(replayFile(seed, scriptedTicks())), '');
    game.ticks(50);
    game.key('F2', true);
    game.key('F2', false);
    game.key('ArrowLeft', true);
    game.ticks(10);
    const state = game.state();
    assert.equal(state.replaying, false);
    assert.equal(state.playerX, startX);  // a new game, steered left against the kerb
    const { seed: recordedSeed, ticks } = readReplay(game.recording());
    assert.equal(recordedSeed, seed);
    assert.deepEqual(Array.from(ticks.slice(0, 50)), Array.from(scriptedTicks()));
    assert.equal(ticks[50], tickBits.newGame | tickBits.left);
    assert.equal(ticks.length, 60);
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
      assert.match(error, /^this is no replay the game can show: ./, what);
      assert.equal(game.state().replaying, false, what);
      game.ticks(2);
      assert.equal(game.state().playerX, startX + 5 * steerStep, what);
    }
  }],

  ['a record over a damaged table keeps its valid entries and the damaged text beside it', async ({ site }) => {
    const damaged = 'tarblaze high scores 1\n0100 -->OLD\n\u0001 not an entry\n';
    const game = await loadGame(site, { highScores: damaged });
    game.start(seed);
    assert.ok(game.errors.some((line) => /high scores are damaged; 1 valid entries kept/.test(line)), game.errors.join('\n'));
    playToRecord(game);
    const { score, nameEntryOpen } = game.state();
    assert.equal(nameEntryOpen, true);
    assert.ok(score > 100);
    for (const letter of 'ZOE') game.key('Key' + letter, true, letter);
    game.key('IntlBackslash', true, '\u00e9');  // a letter of a key the game binds nothing to
    game.key('Enter', true);
    const entry = String(score).padStart(4, '0') + ' -->ZOE\u00e9';
    assert.deepEqual(game.storedTexts(), {
      highScores: `tarblaze high scores 1\n0100 -->OLD\n${entry}\n`,
      damagedHighScores: damaged,
    });
  }],

  ['a record stored by another page meanwhile is kept beside this one', async ({ site }) => {
    const game = await loadGame(site);
    game.start(seed);
    playToRecord(game);
    const { score } = game.state();
    // The other page's record, in the storage but never announced to this one.
    const theirs = 'tarblaze high scores 1\n0001 -->TAB\n';
    game.module.readStored = (bit) => (bit === 2 ? theirs : null);
    for (const letter of 'ME') game.key('Key' + letter, true, letter);
    game.key('Enter', true);
    const entry = String(score).padStart(4, '0') + ' -->ME';
    assert.equal(game.storedTexts().highScores, `tarblaze high scores 1\n0001 -->TAB\n${entry}\n`);
  }],

  ['a name being typed when the page is left is stored; a store that fails is said and offered again', async ({ site }) => {
    const game = await loadGame(site);
    game.start(seed);
    playToRecord(game);
    const { score } = game.state();
    for (const letter of 'AL') game.key('Key' + letter, true, letter);
    game.module._tb_page_hide();
    const entry = String(score).padStart(4, '0') + ' -->AL';
    assert.equal(game.storedTexts().highScores, `tarblaze high scores 1\n${entry}\n`);
    // The page's storage is full: the strip says so, and the next change offers the
    // table again beside the settings.
    game.module._tb_store_failed(2);
    assert.match(game.state().notice, /^record not saved: the browser's storage is full/);
    game.key('KeyM', true);
    game.key('KeyM', false);
    assert.deepEqual(Object.keys(game.storedTexts()).sort(), ['highScores', 'settings']);
  }],

  ['a frame changes the playfield\'s columns alone, and the whole picture when the strip changes', async ({ site }) => {
    const game = await loadGame(site);
    game.start(seed);
    assert.equal(game.picture().changedWidth, 362);
    game.ticks(1);
    const framed = game.picture();
    assert.equal(framed.changedWidth, 250);
    // The help shown and gone again: the whole picture composed anew, as it stands.
    game.key('F1', true);
    game.key('F1', false);
    game.picture();
    game.key('F1', true);
    game.key('F1', false);
    const whole = game.picture();
    assert.equal(whole.changedWidth, 362);
    assert.equal(whole.hash, framed.hash);
    // Health, lives or score changed: the strip shows it in the next picture.
    const shown = (state) => `${state.lives} ${state.health} ${state.score}`;
    let last = shown(game.state());
    let changes = 0;
    for (let tick = 0; tick < 1200; ++tick) {
      game.ticks(1);
      const now = shown(game.state());
      assert.equal(game.picture().changedWidth, now === last ? 250 : 362, `tick ${tick}: ${last} to ${now}`);
      changes += now === last ? 0 : 1;
      last = now;
    }
    assert.ok(changes > 2, `${changes} changes`);
  }],

  ['the native game\'s one-shot keys: new game, help, high scores, pause, mute and volume', async ({ site }) => {
    // [key, what the state shows after it, stored settings text changed]
    const overlays = { none: 0, help: 1, highScores: 2 };
    const cases = [
      ['F1', (state) => state.overlay === overlays.help, false],
      ['KeyH', (state) => state.overlay === overlays.highScores, false],
      ['KeyP', (state) => state.pausedTicks === 5, false],
      ['Escape', (state) => state.pausedTicks === 5, false],
      ['KeyM', (state) => state.muted, true],
      ['Minus', (state) => state.musicVolume === 90, true],
      ['Equal', (state) => state.musicVolume === 100 && !state.muted, true],  // at its top already
    ];
    for (const [key, shows, stored] of cases) {
      const game = await loadGame(site);
      game.start(seed);
      game.key(key, true);
      game.key(key, false);
      game.ticks(5);
      assert.ok(shows(game.state()), `${key}: ${JSON.stringify(game.state())}`);
      assert.equal('settings' in game.storedTexts(), stored, key);
    }
    // Escape first closes what covers the game; F2 starts a new game, the car back at its start.
    const game = await loadGame(site);
    game.start(seed);
    game.key('F1', true);
    game.key('Escape', true);
    game.ticks(1);
    assert.equal(game.state().overlay, overlays.none);
    assert.equal(game.state().pausedTicks, 0);
    game.key('ArrowRight', true);
    game.ticks(10);
    game.key('ArrowRight', false);
    // F2 in a game under way asks first; Y says yes.
    game.key('F2', true);
    game.ticks(1);
    assert.equal(game.state().askingNewGame, true);
    game.key('KeyY', true);
    game.ticks(1);
    assert.equal(game.state().playerX, startX);
  }],

  ['Esc opens the native game\'s pause menu; its settings page has fullscreen and no scale', async ({ site }) => {
    const game = await loadGame(site);
    game.start(seed);
    game.ticks(2);
    const tap = (code) => {
      const fullscreen = game.key(code, true);
      game.key(code, false);
      return fullscreen;
    };
    tap('Escape');
    assert.equal(game.state().menuOpen, true);
    game.ticks(1);  // the pause's first tick: the pause picture over the road
    const paused = game.state().pausedTicks;
    const shown = game.picture();
    game.ticks(5);
    assert.equal(game.state().pausedTicks, paused + 5);
    // Paused, the picture stands still: nothing of it changes, tick after tick.
    const still = game.picture();
    assert.equal(still.changedWidth, 0);
    assert.equal(still.hash, shown.hash);
    // No Quit on a page: Up from Resume goes round to Settings.
    tap('ArrowUp');
    tap('Enter');
    assert.equal(game.state().settingsOpen, true);
    tap('ArrowDown');  // effects volume
    tap('ArrowLeft');
    assert.equal(game.state().effectsVolume, 90);
    assert.match(game.storedTexts().settings, /effects volume = 90/);
    tap('ArrowDown');  // fullscreen, the page's to carry out
    assert.equal(tap('Enter'), 1);
    tap('ArrowDown');  // music pauses
    tap('Enter');
    assert.equal(game.state().pauseMusic, false);
    tap('Escape');
    tap('Escape');
    assert.equal(game.state().menuOpen, false);
  }],

  ['keys bound in the settings text replace the defaults of their action alone', async ({ site }) => {
    const game = await loadGame(site, { settings: '[keys]\nfire = Z\n' });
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
    const game = await loadGame(site, { settings: '[sound]\nmusic volume = loud\nmute = yes\n' });
    game.start(seed);
    const state = game.state();
    assert.equal(state.musicVolume, 100);
    assert.equal(state.muted, true);
    assert.ok(game.errors.some((line) => line.includes('settings.ini:2')), game.errors.join('\n'));
  }],
];
