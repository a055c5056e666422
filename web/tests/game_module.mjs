// The browser game's module (game.js and game.wasm as built for the page) loaded in node,
// with its functions wrapped as the page wraps them and a clock the test moves on.

import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { pictureHash } from './replay_bytes.mjs';

const pictureBytes = 362 * 490 * 4;

export async function loadGame(site, userFiles = {}) {
  const require = createRequire(import.meta.url);
  const TarblazeModule = require(join(site, 'game.js'));
  const errors = [];
  const game = await TarblazeModule({
    wasmBinary: readFileSync(join(site, 'game.wasm')),
    print: () => {},
    printErr: (text) => errors.push(text),
  });
  game.FS.mkdirTree('/tarblaze');
  for (const [name, text] of Object.entries(userFiles)) game.FS.writeFile('/tarblaze/' + name, text);
  const wrap = (name, result, args) => game.cwrap(name, result, args);
  const loop = wrap('tb_loop', 'number', ['number']);
  const picture = wrap('tb_picture', 'number', []);
  let now = 0;
  const play = {
    module: game,
    errors,
    start(seed) {
      game.ccall('tb_start', null, ['string', 'number', 'number'], ['/tarblaze', seed, now]);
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
      game.FS.writeFile('/tmp/opened.tbr', bytes);
      return game.ccall('tb_play_replay', 'string', ['string', 'number'], ['/tmp/opened.tbr', now]);
    },
    recording() {
      if (!game.ccall('tb_save_recording', 'number', ['string'], ['/tmp/recording.tbr'])) {
        throw new Error('no recording saved');
      }
      return game.FS.readFile('/tmp/recording.tbr');
    },
    pictureHash: () => pictureHash(game.HEAPU8.subarray(picture(), picture() + pictureBytes)),
    state: () => JSON.parse(game.ccall('tb_state', 'string', [], [])),
  };
  return play;
}
