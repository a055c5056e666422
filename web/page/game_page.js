// The browser game's page: loads the module, shows the first frame, starts the sound
// and the clock at the player's first gesture, and carries keys, controllers, touches,
// focus, storage and replay files to the game (web/browser_game.h). Everything the
// tests read back is on window.tarblaze.
'use strict';

(() => {
  const pictureWidth = 362;
  const pictureHeight = 490;
  const storagePrefix = 'tarblaze/';
  const sampleRate = 48000;
  const chunkFrames = 1024;
  const queuedFramesWanted = 3 * 2048;  // the native game's three buffers of 2048

  const canvas = document.getElementById('picture');
  const context = canvas.getContext('2d', { alpha: false });
  const startCover = document.getElementById('start');
  const status = document.getElementById('status');
  const touchPad = document.getElementById('touch');

  const page = {
    ready: false,
    ticking: false,
    musicArrived: false,
    firstFrameMs: null,  // since the page's start
    musicArrivedMs: null,
    errors: [],
    sound: { output: 'none', contextState: 'none', framesPulled: 0, nonSilentFrames: 0 },
  };
  window.tarblaze = page;

  function say(text) {
    status.textContent = text;
  }

  // --- Storage: the player's texts, the native game's files, one localStorage item each.
  const storedNames = { 1: 'settings.ini', 2: 'high-scores.txt', 4: 'high-scores.txt.damaged' };
  const storageKey = (bit) => storagePrefix + storedNames[bit];

  function storedText(bit) {
    try {
      return localStorage.getItem(storageKey(bit)) ?? '';
    } catch (error) {
      console.error('tarblaze: no stored ' + storedNames[bit] + ': ' + error);
      return '';
    }
  }

  function seedFromPage() {
    const given = new URLSearchParams(location.search).get('seed');
    if (given !== null && /^\d+$/.test(given) && Number(given) <= 0xFFFFFFFF) return Number(given);
    return Math.floor(Date.now() / 1000) >>> 0;
  }

  function fitPicture() {
    // Whole steps of device pixels, so every game pixel stays sharp.
    const ratio = window.devicePixelRatio || 1;
    const stage = canvas.parentElement;
    const scale = Math.max(1, Math.floor(Math.min(stage.clientWidth * ratio / pictureWidth,
                                                  stage.clientHeight * ratio / pictureHeight)));
    const width = pictureWidth * scale;
    const height = pictureHeight * scale;
    // Letterboxed on whole device pixels, so that no edge falls between two.
    canvas.style.left = Math.floor((stage.clientWidth * ratio - width) / 2) / ratio + 'px';
    canvas.style.top = Math.floor((stage.clientHeight * ratio - height) / 2) / ratio + 'px';
    canvas.style.width = width / ratio + 'px';
    canvas.style.height = height / ratio + 'px';
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(() => {});
    }
  }

  TarblazeModule().then((game) => {
    const begin = game.cwrap('tb_begin', null, ['number']);
    const key = game.cwrap('tb_key', 'number', ['string', 'string', 'number']);
    const alt = game.cwrap('tb_alt', null, ['number']);
    const controller = game.cwrap('tb_controller', null, ['number', 'number']);
    const touch = game.cwrap('tb_touch', null, ['number', 'number', 'number']);
    const focus = game.cwrap('tb_focus', null, ['number']);
    const loop = game.cwrap('tb_loop', 'number', ['number']);
    const picture = game.cwrap('tb_picture', 'number', []);
    const ticks = game.cwrap('tb_ticks', 'number', []);
    const mix = game.cwrap('tb_mix', 'number', ['number']);
    const music = game.cwrap('tb_music', 'number', ['number', 'number']);
    const playReplay = game.cwrap('tb_play_replay', 'string', ['number', 'number', 'number']);
    const recording = game.cwrap('tb_recording', 'number', []);
    const recordingSize = game.cwrap('tb_recording_size', 'number', []);
    const changedTexts = game.cwrap('tb_changed_texts', 'number', []);
    const textOf = game.cwrap('tb_stored_text', 'string', ['number']);
    const state = game.cwrap('tb_state', 'string', []);

    game.ccall('tb_start', null, ['string', 'string', 'number', 'number'],
               [storedText(1), storedText(2), seedFromPage(), performance.now()]);
    // A record stored by another page of the game counts here too.
    window.addEventListener('storage', (event) => {
      if (event.key === storageKey(2)) {
        game.ccall('tb_high_scores_elsewhere', null, ['string'], [event.newValue ?? '']);
      }
    });

    // --- Picture: the newest frame at the display's pace. The memory never grows, so
    // one view of the picture's bytes serves every frame.
    const pixels = new ImageData(
        new Uint8ClampedArray(game.HEAPU8.buffer, picture(), pictureWidth * pictureHeight * 4),
        pictureWidth, pictureHeight);
    let shownTicks = -1;
    let redraw = true;
    // Each picture's changed columns go to the canvas; the first one whole, since making
    // the view above composed one already.
    const pictureWidthChanged = game.cwrap('tb_picture_width', 'number', []);
    let putWhole = true;
    function present() {
      picture();
      const width = putWhole ? pictureWidth : pictureWidthChanged();
      putWhole = false;
      context.putImageData(pixels, 0, 0, 0, 0, width, pictureHeight);
    }
    function drawFrame() {
      const now = ticks();
      if (now !== shownTicks || redraw) {
        shownTicks = now;
        redraw = false;
        present();
      }
      requestAnimationFrame(drawFrame);
    }
    present();
    page.firstFrameMs = performance.now();
    requestAnimationFrame(drawFrame);
    fitPicture();
    window.addEventListener('resize', fitPicture);
    document.addEventListener('fullscreenchange', fitPicture);

    // --- Sound: the mixer pulled into an AudioWorklet by messages, or a ScriptProcessorNode.
    let audio = null;
    let worklet = null;
    let queuedFrames = 0;
    function mixedChunk(frames) {
      const samples = new Int16Array(game.HEAPU8.buffer, mix(frames), frames * 2);
      const left = new Float32Array(frames);
      const right = new Float32Array(frames);
      for (let i = 0; i < frames; ++i) {
        left[i] = samples[2 * i] / 32768;
        right[i] = samples[2 * i + 1] / 32768;
      }
      return [left, right];
    }
    function pumpSound() {
      if (worklet === null) return;
      while (queuedFrames + chunkFrames <= queuedFramesWanted) {
        const [left, right] = mixedChunk(chunkFrames);
        worklet.port.postMessage({ left, right }, [left.buffer, right.buffer]);
        queuedFrames += chunkFrames;
      }
    }
    async function startSound() {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) {
        console.error('tarblaze: this browser has no Web Audio; playing without sound');
        return;
      }
      audio = new Context({ sampleRate, latencyHint: 'interactive' });
      page.audioContext = audio;
      audio.onstatechange = () => { page.sound.contextState = audio.state; };
      if (audio.audioWorklet) {
        await audio.audioWorklet.addModule('sound_worklet.js');
        worklet = new AudioWorkletNode(audio, 'tarblaze-output',
                                       { numberOfInputs: 0, outputChannelCount: [2] });
        worklet.port.onmessage = (event) => {
          queuedFrames -= event.data.pulled;
          page.sound.framesPulled += event.data.pulled;
          page.sound.nonSilentFrames += event.data.nonSilent;
          pumpSound();
        };
        worklet.connect(audio.destination);
        page.sound.output = 'worklet';
        pumpSound();
      } else {
        const node = audio.createScriptProcessor(2048, 0, 2);
        node.onaudioprocess = (event) => {
          const out = event.outputBuffer;
          const [left, right] = mixedChunk(out.length);
          out.copyToChannel(left, 0);
          out.copyToChannel(right, 1);
          page.sound.framesPulled += out.length;
          page.sound.nonSilentFrames += left.filter((v, i) => v !== 0 || right[i] !== 0).length;
        };
        node.connect(audio.destination);
        page.sound.output = 'script';
      }
      await audio.resume();
      page.sound.contextState = audio.state;
    }

    // The music joins the effects when it has arrived, after the first frame.
    fetch('music.wav').then((response) => {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      return response.arrayBuffer();
    }).then((bytes) => {
      const at = game._malloc(bytes.byteLength);
      if (at === 0) throw new Error('no room for it');
      game.HEAPU8.set(new Uint8Array(bytes), at);
      page.musicArrived = music(at, bytes.byteLength) === 1;
      page.musicArrivedMs = performance.now();
      game._free(at);
      if (!page.musicArrived) console.error('tarblaze: the music cannot be played');
    }).catch((error) => console.error('tarblaze: no music: ' + error));

    // --- Time: the game's own schedule, whatever the display's refresh.
    function afterEveryCall() {
      const changed = changedTexts();
      for (const bit of [1, 2, 4]) {
        if ((changed & bit) === 0) continue;
        try {
          localStorage.setItem(storageKey(bit), textOf(bit));
        } catch (error) {
          console.error('tarblaze: cannot store ' + storedNames[bit] + ': ' + error);
        }
      }
    }
    function loopPass() {
      pollController();
      const wait = loop(performance.now());
      pumpSound();
      afterEveryCall();
      setTimeout(loopPass, Math.max(0, wait));
    }
    function startTicking() {
      if (page.ticking) return;
      page.ticking = true;
      startCover.hidden = true;
      startSound().catch((error) => console.error('tarblaze: no sound: ' + error));
      begin(performance.now());
      loopPass();
    }

    // --- Focus: a hidden page or a window without the focus pauses the game.
    function focusNow() {
      focus(document.visibilityState === 'visible' && document.hasFocus() ? 1 : 0);
    }
    document.addEventListener('visibilitychange', focusNow);
    window.addEventListener('blur', focusNow);
    window.addEventListener('focus', focusNow);

    // --- Keys.
    const pageKeys = new Set(['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Space', 'F1',
                              'F2', 'F11', 'Backspace', 'Tab', 'Escape']);
    function onKey(event, down) {
      if (event.target instanceof HTMLInputElement) return;
      if (down && !page.ticking) {
        startTicking();
      }
      alt(event.altKey ? 1 : 0);
      if (pageKeys.has(event.code) || event.altKey) event.preventDefault();
      if (down && event.repeat) return;
      const text = event.key.length === 1 && !event.ctrlKey && !event.metaKey ? event.key : '';
      if (key(event.code, text, down ? 1 : 0)) toggleFullscreen();
      afterEveryCall();
      redraw = true;
    }
    window.addEventListener('keydown', (event) => onKey(event, true));
    window.addEventListener('keyup', (event) => onKey(event, false));
    startCover.addEventListener('pointerdown', startTicking);
    canvas.addEventListener('pointerdown', startTicking);

    // --- Controllers: the first one with the standard mapping, read at every pass.
    function pollController() {
      const pads = navigator.getGamepads ? navigator.getGamepads() : [];
      for (const pad of pads) {
        if (!pad || pad.mapping !== 'standard') continue;
        let buttons = 0;
        pad.buttons.forEach((button, index) => { if (button.pressed) buttons |= 1 << index; });
        controller(buttons >>> 0, pad.axes.length > 0 ? pad.axes[0] : 0);
        return;
      }
      controller(0, 0);
    }

    // --- Touch: left, right and fire held while a finger is on them.
    const held = { left: false, right: false, fire: false };
    for (const name of Object.keys(held)) {
      const button = document.getElementById('touch-' + name);
      const set = (down) => (event) => {
        event.preventDefault();
        if (down && !page.ticking) startTicking();
        held[name] = down;
        touch(held.left ? 1 : 0, held.right ? 1 : 0, held.fire ? 1 : 0);
      };
      button.addEventListener('pointerdown', set(true));
      button.addEventListener('pointerup', set(false));
      button.addEventListener('pointercancel', set(false));
      button.addEventListener('pointerleave', set(false));
    }
    if ('ontouchstart' in window || navigator.maxTouchPoints > 0) touchPad.classList.add('shown');

    // --- Replays: the native game's file format, saved and opened here.
    document.getElementById('save-replay').addEventListener('click', () => {
      const at = recording();
      const bytes = game.HEAPU8.slice(at, at + recordingSize());
      if (bytes.length === 0) {
        say('the replay is too long to save');
        return;
      }
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
      link.download = 'tarblaze.tbr';
      link.click();
      setTimeout(() => URL.revokeObjectURL(link.href), 1000);
    });
    async function openReplay(file) {
      const bytes = new Uint8Array(await file.arrayBuffer());
      const at = game._malloc(Math.max(1, bytes.length));
      let error = 'too big for this page to open';
      if (at !== 0) {
        game.HEAPU8.set(bytes, at);
        error = playReplay(at, bytes.length, performance.now());
        game._free(at);
      }
      if (error) {
        console.error('tarblaze: ' + file.name + ': ' + error);
        say(file.name + ': ' + error);
      } else {
        say('showing ' + file.name);
        if (!page.ticking) startTicking();
      }
      redraw = true;
    }
    document.getElementById('open-replay').addEventListener('change', (event) => {
      if (event.target.files.length > 0) openReplay(event.target.files[0]);
      event.target.value = '';
    });
    document.addEventListener('dragover', (event) => event.preventDefault());
    document.addEventListener('drop', (event) => {
      event.preventDefault();
      if (event.dataTransfer.files.length > 0) openReplay(event.dataTransfer.files[0]);
    });
    document.getElementById('fullscreen').addEventListener('click', toggleFullscreen);

    page.state = () => JSON.parse(state());
    page.present = present;
    page.module = game;
    page.ready = true;
    say('');
    focusNow();
  }).catch((error) => {
    page.errors.push(String(error));
    // A browser fetches no game.wasm for a page opened from a file.
    say(location.protocol === 'file:'
      ? 'the game must be served, not opened as a file: in its folder run ' +
        '"python3 -m http.server", then open http://127.0.0.1:8000/'
      : 'the game cannot start: ' + error);
    console.error(error);
  });
})();
