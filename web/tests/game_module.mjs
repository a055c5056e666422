// The browser game's module (game.js and game.wasm as built for the page) loaded in node,
// with its functions wrapped as the page wraps them and a clock the test moves on.

import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { pictureHash } from './replay_bytes.mjs';

const pictureWidth = 362;
const pictureHeight = 490;
const playfieldWidth = 250;
const pictureBytes = pictureWidth * pictureHeight * 4;

// stored: the texts the page would find in its storage, { settings, highScores }.
export async function loadGame(site, stored = {}) {
  const require = createRequire(import.meta.url);
  const TarblazeModule = require(join(site, 'game.js'));
  const errors = [];
  const game = await TarblazeModule({
    wasmBinary: readFileSync(join(site, 'game.wasm')),
    print: () => {},
    printErr: (text) => errors.push(text),
  });
  const wrap = (name, result, args) => game.cwrap(name, result, args);
  const loop = wrap('tb_loop', 'number', ['number']);
  const picture = wrap('tb_picture', 'number', []);
  let now = 0;
  const play = {
    module: game,
    errors,
    start(seed) {
      game.ccall('tb_start', null, ['string', 'string', 'number', 'number'],
                 [stored.settings ?? '', stored.highScores ?? '', seed, now]);
      game.ccall('tb_begin', null, ['number'], [now]);
    },
    key: (code, down, text = '') => game.ccall('tb_key', 'number', ['string', 'string', 'number'],
                                               [code, text, down ? 1 : 0]),
    // Moves the clock on by the game's own period until count more ticks have run.
    ticks(count) {
      const until = play.state().ticks + count;
      while (play.state().ticks < until) now += Math.max(1, loop(now));
    },
    playReplay(bytes) {
      const at = game._malloc(Math.max(1, bytes.length));
      game.HEAPU8.set(bytes, at);
      const error = game.ccall('tb_play_replay', 'string', ['number', 'number', 'number'], [at, bytes.length, now]);
      game._free(at);
      return error;
    },
    recording() {
      const at = game.ccall('tb_recording', 'number', [], []);
      return game.HEAPU8.slice(at, at + game.ccall('tb_recording_size', 'number', [], []));
    },
    // The texts the page would store now: { settings, highScores, damagedHighScores }, each
    // only when changed.
    storedTexts() {
      const changed = game.ccall('tb_changed_texts', 'number', [], []);
      const texts = {};
      for (const [bit, name] of [[1, 'settings'], [2, 'highScores'], [4, 'damagedHighScores']]) {
        if (changed & bit) texts[name] = game.ccall('tb_stored_text', 'string', ['number'], [bit]);
      }
      return texts;
    },
    // Composes the picture as the page shows it, the FrameBuffer as its playfield while
    // the strip stands; its hash, and how many columns from the left changed.
    picture() {
      const at = picture();
      const playfield = new Uint8Array(250 * 490 * 4);
      for (let row = 0; row < 490; ++row) {
        playfield.set(game.HEAPU8.subarray(at + row * 362 * 4, at + (row * 362 + 250) * 4), row * 250 * 4);
      }
      return { hash: pictureHash(game.HEAPU8.subarray(at, at + pictureBytes)),
               playfieldHash: pictureHash(playfield),
               changedWidth: game.ccall('tb_picture_width', 'number', [], []) };
    },
    pictureHash: () => play.picture().hash,
    // The playfield's alone: the strip of a recorded game tells its controls.
    playfieldHash: () => play.picture().playfieldHash,
    state: () => JSON.parse(game.ccall('tb_state', 'string', [], [])),
  };
  return play;
}
