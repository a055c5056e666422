// Makes the game's sounds off the page's thread with the generator's own code in
// sound.wasm, whose compiled module the page sends first: posts each wave file to the
// page as it is made, with its samples converted for the mixer, { name, sound, bytes,
// samples, count } (sound: its GameSound's index; count: how many there are), the
// effects first and the music last; or { error } when it cannot.
'use strict';

importScripts('sound_mixer.js');  // the module's imports, and its conversion

function cString(memory, at) {
  const bytes = new Uint8Array(memory.buffer, at);
  return new TextDecoder().decode(bytes.subarray(0, bytes.indexOf(0)));
}

onmessage = async ({ data: module }) => {
  try {
    const { exports: maker } = await WebAssembly.instantiate(module, TarblazeMixer.imports(module));
    maker._initialize();
    const count = maker.tb_sound_count();
    for (let index = 0; index < count; ++index) {
      const name = cString(maker.memory, maker.tb_sound_name(index));
      const at = maker.tb_make_sound(index);
      const bytes = new Uint8Array(maker.memory.buffer, at, maker.tb_made_size()).slice();
      const samples = TarblazeMixer.convert(maker, bytes);
      postMessage({ name, sound: maker.tb_game_sound(index), bytes, samples, count },
                  [bytes.buffer, samples.buffer]);
    }
  } catch (error) {
    postMessage({ error: String(error) });
  }
};
