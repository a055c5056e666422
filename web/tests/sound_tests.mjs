// sound.wasm under node, driven as the page's audio output drives it (sound_mixer.js):
// what the mixer does with the waves and requests it is handed, good and bad.

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const assets = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'assets');
const sounds = { music: 0, explode: 1, fire2: 2, fire: 3, crash: 4 };  // audio/game_sounds.h
const quantum = 128;

// The mixer, and a wave file's samples as the worker converts them.
async function mixerOf(site) {
  if (globalThis.TarblazeMixer === undefined) await import(join(site, 'sound_mixer.js'));
  const { TarblazeMixer } = globalThis;
  const module = new WebAssembly.Module(readFileSync(join(site, 'sound.wasm')));
  const instance = () => new WebAssembly.Instance(module, TarblazeMixer.imports(module)).exports;
  const converter = instance();
  converter._initialize();
  const mixer = new TarblazeMixer(instance());
  mixer.wave = (wave, bytes) => mixer.request({ wave, samples: TarblazeMixer.convert(converter, bytes) });
  return mixer;
}

// Frames of a render quantum that sound.
function soundingFrames(mixer) {
  const left = new Float32Array(quantum);
  const right = new Float32Array(quantum);
  mixer.mix(left, right);
  return left.filter((sample, i) => sample !== 0 || right[i] !== 0).length;
}

export const tests = [
  ['an effect requested sounds from the next render quantum on; silence before', async ({ site }) => {
    const mixer = await mixerOf(site);
    assert.equal(mixer.wave(sounds.fire, readFileSync(join(assets, 'fire.wav'))), true);
    assert.equal(soundingFrames(mixer), 0);
    mixer.request({ effects: [sounds.fire] });
    assert.ok(soundingFrames(mixer) > quantum / 2);
    // Muted, the mixer goes on in silence.
    mixer.request({ levels: { music: 100, effects: 100, muted: true } });
    assert.equal(soundingFrames(mixer), 0);
  }],

  ['a damaged, cut or foreign wave is refused and the sounds already there play on', async ({ site }) => {
    const mixer = await mixerOf(site);
    const good = readFileSync(join(assets, 'explode.wav'));
    const foreign = new TextEncoder().encode('RIFF this is no wave at all');
    const damaged = Uint8Array.from(good);
    damaged[34] = 8;  // 8 bits a sample, which the mixer does not take
    for (const [what, bytes] of [['cut', good.subarray(0, 40)], ['foreign', foreign], ['damaged', damaged],
                                 ['empty', new Uint8Array(0)]]) {
      assert.equal(mixer.wave(sounds.music, bytes), false, what);
    }
    assert.equal(mixer.musicPlays, false);
    assert.equal(mixer.wave(sounds.explode, good), true);
    mixer.request({ effects: [sounds.explode, 99, -1, sounds.music] });  // unknown ones and the music are no effects
    assert.ok(soundingFrames(mixer) > 0);
    // A sound that is no game sound is refused.
    assert.equal(mixer.wave(7, good), false);
  }],
];
