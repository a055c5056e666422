// Makes the game's sounds off the page's thread with the generator's own module
// (sound_maker.wasm, tools/assetgen built by emscripten): posts each wave file to the
// page as it is made, { name, bytes, index, count }, the effects first and the music
// last; or { error } when it cannot.
'use strict';

async function soundMaker() {
  const response = await fetch('sound_maker.wasm');
  if (!response.ok) throw new Error('sound_maker.wasm: HTTP ' + response.status);
  const module = await WebAssembly.compile(await response.arrayBuffer());
  // The module needs nothing of its host: every function it imports (the C library's
  // exit, a note that its memory grew) may do nothing.
  const imports = {};
  for (const { module: from, name, kind } of WebAssembly.Module.imports(module)) {
    if (kind !== 'function') throw new Error(`sound_maker.wasm wants the ${kind} ${from}.${name}`);
    imports[from] = imports[from] ?? {};
    imports[from][name] = () => 0;
  }
  const { exports } = await WebAssembly.instantiate(module, imports);
  if (exports._initialize) exports._initialize();
  return exports;
}

function cString(memory, at) {
  const bytes = new Uint8Array(memory.buffer, at);
  return new TextDecoder().decode(bytes.subarray(0, bytes.indexOf(0)));
}

soundMaker().then((maker) => {
  const count = maker.tb_sound_count();
  for (let index = 0; index < count; ++index) {
    const name = cString(maker.memory, maker.tb_sound_name(index));
    const at = maker.tb_make_sound(index);
    const bytes = new Uint8Array(maker.memory.buffer, at, maker.tb_made_size()).slice();
    postMessage({ name, bytes, index, count }, [bytes.buffer]);
  }
}).catch((error) => postMessage({ error: String(error) }));
