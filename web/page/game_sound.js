// The browser game's sound on the page. sound.wasm is compiled once, after the first
// frame; a worker makes the sounds with it (asset_worker.js), the effects first, and the
// audio output mixes them with it in an AudioWorklet (sound_worklet.js), or on the page's
// thread in a ScriptProcessorNode where there is none (sound_mixer.js drives both). The
// game's effect requests and levels go to the output after every call into the game
// (web/sound_request_exports.cpp). What the tests read back is on page.sound.
'use strict';

// game: the game's module; page: window.tarblaze; sayProgress(text): the loading line.
function tarblazeSound(game, page, sayProgress) {
  const sampleRate = 48000;
  const takeEffects = game.cwrap('tb_take_effects', 'number', []);
  const effectsAt = game.cwrap('tb_effects', 'number', []);
  const levelsNow = game.cwrap('tb_sound_levels', 'number', []);
  let compiled = null;  // sound.wasm's module, to be
  // The waves made, kept until an output is known to play: an AudioWorklet that cannot
  // run the mixer gives way to the page's own output, which needs them again.
  let kept = [];
  let output = null;  // send(request)
  let levelsSent = null;
  let audio = null;

  async function compile() {
    const response = await fetch('sound.wasm');
    if (!response.ok) throw new Error('sound.wasm: HTTP ' + response.status);
    // Sent under another type, it is compiled once it is all here.
    return (response.headers.get('Content-Type') ?? '').startsWith('application/wasm')
      ? WebAssembly.compileStreaming(response) : WebAssembly.compile(await response.arrayBuffer());
  }

  function noSounds(error) {
    console.error('tarblaze: no sounds: ' + error);
    sayProgress('');
  }

  function makeSounds() {
    sayProgress('making the sounds');
    compiled = compile();
    const worker = new Worker('asset_worker.js');
    compiled.then((module) => worker.postMessage(module), noSounds);
    worker.onerror = (event) => noSounds(event.message);
    worker.onmessage = ({ data }) => {
      if (data.error !== undefined) {
        noSounds(data.error);
        return;
      }
      const { name, sound, bytes, samples, count } = data;
      page.soundsMade.push(name);
      // The file as made, for whoever listens (the page's tests compare it with ours).
      window.dispatchEvent(new CustomEvent('tarblaze-sound-made', { detail: { name, bytes } }));
      const made = page.soundsMade.length;
      sayProgress(made < count ? `making the sounds: ${made} of ${count} made` : '');
      if (kept !== null) kept.push({ wave: sound, samples });
      if (output !== null) output.send({ wave: sound, samples });
      if (name === 'music.wav') {
        page.musicArrived = true;
        page.musicArrivedMs = performance.now();
      }
      if (made === count) worker.terminate();
    };
  }

  function waveTaken(wave, playable) {
    if (!playable) console.error(`tarblaze: sound ${wave} cannot be played`);
    if (wave === 0 && playable) page.sound.musicPlaysMs = performance.now();
  }

  // When the output plays a frame, on the page's clock: the moment a sound that began
  // after silence is heard (page.sound.heardMs), which the benchmark compares with the
  // tick that asked for it.
  function soundHeard(frame) {
    if (!audio.getOutputTimestamp) return;
    const stamp = audio.getOutputTimestamp();
    page.sound.heardMs = stamp.performanceTime + (frame / sampleRate - stamp.contextTime) * 1000;
  }

  async function workletOutput(module) {
    await audio.audioWorklet.addModule('sound_mixer.js');
    await audio.audioWorklet.addModule('sound_worklet.js');
    const node = new AudioWorkletNode(audio, 'tarblaze-output', {
      numberOfInputs: 0, outputChannelCount: [2], processorOptions: { module } });
    node.onprocessorerror = async () => {
      console.error('tarblaze: the audio worklet cannot mix; mixing on the page instead');
      node.disconnect();
      useOutput(await scriptOutput(module), true);
    };
    node.port.onmessage = ({ data }) => {
      kept = null;  // it plays
      if (data.soundFrom !== undefined) {
        soundHeard(data.soundFrom);
      } else if (data.wave !== undefined) {
        waveTaken(data.wave, data.playable);
      } else {
        page.sound.framesPulled += data.pulled;
        page.sound.nonSilentFrames += data.nonSilent;
        page.sound.gapFrames += data.gaps;
      }
    };
    node.connect(audio.destination);
    page.sound.output = 'worklet';
    return (request, transfer = []) => node.port.postMessage(request, transfer);
  }

  async function scriptOutput(module) {
    await new Promise((loaded, failed) => {
      const script = document.createElement('script');
      script.src = 'sound_mixer.js';
      script.onload = loaded;
      script.onerror = () => failed(new Error('sound_mixer.js did not load'));
      document.head.append(script);
    });
    const { exports } = await WebAssembly.instantiate(module, TarblazeMixer.imports(module));
    const mixer = new TarblazeMixer(exports);
    const node = audio.createScriptProcessor(2048, 0, 2);
    node.onaudioprocess = ({ outputBuffer }) => {
      mixer.mix(outputBuffer.getChannelData(0), outputBuffer.getChannelData(1));
      page.sound.framesPulled += outputBuffer.length;
      page.sound.nonSilentFrames = mixer.nonSilentFrames;
      page.sound.gapFrames = mixer.gapFrames;
    };
    node.connect(audio.destination);
    page.sound.output = 'script';
    return (request) => {
      const result = mixer.request(request);
      if (request.wave !== undefined) waveTaken(request.wave, result);
    };
  }

  // At the player's first gesture, which lets a page play sound.
  async function start() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
      console.error('tarblaze: this browser has no Web Audio; playing without sound');
      return;
    }
    audio = new Context({ sampleRate, latencyHint: 'interactive' });
    page.audioContext = audio;
    audio.onstatechange = () => { page.sound.contextState = audio.state; };
    const module = await compiled;
    if (audio.audioWorklet) useOutput(await workletOutput(module), false);
    else useOutput(await scriptOutput(module), true);
    await audio.resume();
    page.sound.contextState = audio.state;
  }

  // The output's send(request) from now on: the waves made so far and the levels first.
  // plays: known to play already, so that the waves need not be kept for another.
  function useOutput(send, plays) {
    output = { send };
    for (const wave of kept ?? []) send(wave);
    if (plays) kept = null;
    levelsSent = null;
    sendRequests();
  }

  // The effects the game started and its levels, to the output; the effects started
  // while there is none yet (the moments its start takes) are not heard.
  function sendRequests() {
    const count = takeEffects();
    if (output === null) return;
    if (count > 0) {
      const at = effectsAt();
      output.send({ effects: Array.from(game.HEAPU8.subarray(at, at + count)) });
    }
    const levels = levelsNow();
    if (levels !== levelsSent) {
      levelsSent = levels;
      output.send({ levels: { music: levels & 0xFF, effects: levels >> 8 & 0xFF,
                              muted: (levels >> 16 & 1) !== 0, held: (levels >> 17 & 1) !== 0 } });
    }
  }

  return { makeSounds, start, sendRequests };
}
