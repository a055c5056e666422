// sound.wasm's mixer (the game's sound bank, web/sound_mixer_exports.cpp) driven from
// script: in the AudioWorklet (sound_worklet.js), or on the page's thread where there
// is none. Requests, as the page sends them: { wave, bytes } for each sound as it is
// made (wave: its GameSound's index, 0 for the music), { effects } as the game starts
// them, { levels: { music, effects, muted, held } } when they change (held: the game is
// paused, and the music and the effects stand where they are).
'use strict';

globalThis.TarblazeMixer = class TarblazeMixer {
  // sound.wasm needs nothing of its host: every function it imports (the C library's
  // exit, a note that its memory grew) may do nothing.
  static imports(module) {
    const imports = {};
    for (const { module: from, name, kind } of WebAssembly.Module.imports(module)) {
      if (kind !== 'function') throw new Error(`sound.wasm wants the ${kind} ${from}.${name}`);
      imports[from] = imports[from] ?? {};
      imports[from][name] = () => 0;
    }
    return imports;
  }

  // A wave file converted to the mixer's samples by an instance of sound.wasm (the
  // page's worker converts, so that the audio thread only takes the samples); empty for
  // a file the mixer does not take.
  static convert(exports, bytes) {
    const room = exports.tb_wave_room(bytes.length);
    if (room === 0) return new Int16Array(0);
    new Uint8Array(exports.memory.buffer, room, bytes.length).set(bytes);
    const at = exports.tb_convert_wave();
    return new Int16Array(exports.memory.buffer, at, exports.tb_converted_size()).slice();
  }

  // exports: of an instance of sound.wasm, made with imports() above.
  constructor(exports) {
    this.exports = exports;
    exports._initialize();
    this.musicPlays = false;
    this.held = false;
    this.nonSilentFrames = 0;
    this.gapFrames = 0;  // frames of silence once the music plays: a gap one hears
    this.silentBefore = true;
  }

  // What the request gave: for a wave, whether it can play.
  request(data) {
    const mixer = this.exports;
    if (data.wave !== undefined) {
      const at = mixer.tb_samples_room(data.samples.length);
      if (at === 0) return false;
      new Int16Array(mixer.memory.buffer, at, data.samples.length).set(data.samples);
      const playable = mixer.tb_samples_made(data.wave) === 1;
      this.musicPlays = this.musicPlays || (playable && data.wave === 0);
      return playable;
    }
    if (data.effects !== undefined) {
      for (const effect of data.effects) mixer.tb_play_effect(effect);
    } else if (data.levels !== undefined) {
      mixer.tb_set_levels(data.levels.music, data.levels.effects, data.levels.muted ? 1 : 0);
      this.held = data.levels.held === true;
    }
    return true;
  }

  // Fills both channels; returns where sound begins after a silent call, else -1.
  mix(left, right) {
    if (this.held) {
      left.fill(0);
      right.fill(0);
      return -1;
    }
    const mixer = this.exports;
    const samples = new Int16Array(mixer.memory.buffer, mixer.tb_mix(left.length), left.length * 2);
    let first = -1;
    for (let i = 0; i < left.length; ++i) {
      const l = samples[2 * i];
      const r = samples[2 * i + 1];
      left[i] = l / 32768;
      right[i] = r / 32768;
      if (l !== 0 || r !== 0) {
        ++this.nonSilentFrames;
        if (first < 0) first = i;
      }
    }
    if (first < 0 && this.musicPlays) this.gapFrames += left.length;
    const begins = this.silentBefore ? first : -1;
    this.silentBefore = first < 0;
    return begins;
  }
};
