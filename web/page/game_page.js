// The browser game's page: loads the module, shows the first frame, starts the sound
// and the clock at the player's first gesture, and carries keys, controllers, touches,
// focus, storage and replay files to the game (web/browser_game.h). Everything the
// tests read back is on window.tarblaze.
'use strict';

(() => {
  const pictureWidth = 362;
  const pictureHeight = 490;
  const storagePrefix = 'tarblaze/';

  const canvas = document.getElementById('picture');
  const context = canvas.getContext('2d', { alpha: false });
  const startCover = document.getElementById('start');
  const status = document.getElementById('status');
  const touchPad = document.getElementById('touch');
  const nameBox = document.getElementById('name-box');
  const nameInput = document.getElementById('name');

  const page = {
    ready: false,
    ticking: false,
    musicArrived: false,
    firstFrameMs: null,  // since the page's start
    musicArrivedMs: null,
    soundsMade: [],  // the sounds' file names, in the order they were made
    errors: [],
    sound: { output: 'none', contextState: 'none', framesPulled: 0, nonSilentFrames: 0, gapFrames: 0,
             heardMs: null, musicPlaysMs: null },
  };
  window.tarblaze = page;

  function say(text) {
    status.textContent = text;
  }

  // How far the loading has come, on the same line; what else it says stands.
  let progressShown = status.textContent;
  function sayProgress(text) {
    // Two parts of the module may round to the same count: the line says each once.
    if (status.textContent === progressShown && text !== progressShown) say(text);
    progressShown = text;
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

  // A page button does its work and gives the keyboard back to the game, so that a later
  // Enter or Space is the game's, not another press of the button.
  function onButton(button, action) {
    button.addEventListener('click', (event) => {
      action(event);
      button.blur();
    });
  }


  // --- Loading: the game's module fetched here, so that the line can tell how much of it
  // has come (a server that compresses it gives no length to count towards).
  async function fetchGame() {
    const response = await fetch('game.wasm');
    if (!response.ok) throw new Error('game.wasm: HTTP ' + response.status);
    const reader = response.body.getReader();
    const parts = [];
    let loaded = 0;
    for (let part = await reader.read(); !part.done; part = await reader.read()) {
      parts.push(part.value);
      loaded += part.value.length;
      sayProgress(`loading the game: ${Math.round(loaded / 1000)} KB`);
    }
    const bytes = new Uint8Array(loaded);
    parts.reduce((at, part) => (bytes.set(part, at), at + part.length), 0);
    return bytes;
  }

  fetchGame().then((wasmBinary) => TarblazeModule({ wasmBinary })).then((game) => {
    const begin = game.cwrap('tb_begin', null, ['number']);
    const key = game.cwrap('tb_key', 'number', ['string', 'string', 'number']);
    const alt = game.cwrap('tb_alt', null, ['number']);
    const controller = game.cwrap('tb_controller', null, ['number', 'number']);
    const touch = game.cwrap('tb_touch', null, ['number', 'number', 'number']);
    const focus = game.cwrap('tb_focus', null, ['number']);
    const loop = game.cwrap('tb_loop', 'number', ['number']);
    const picture = game.cwrap('tb_picture', 'number', []);
    const ticks = game.cwrap('tb_ticks', 'number', []);
    const playReplay = game.cwrap('tb_play_replay', 'string', ['number', 'number', 'number']);
    const recording = game.cwrap('tb_recording', 'number', []);
    const recordingSize = game.cwrap('tb_recording_size', 'number', []);
    const changedTexts = game.cwrap('tb_changed_texts', 'number', []);
    const textOf = game.cwrap('tb_stored_text', 'string', ['number']);
    const state = game.cwrap('tb_state', 'string', []);
    const tap = game.cwrap('tb_tap', 'number', []);
    const pauseChosen = game.cwrap('tb_pause', null, []);
    const nameEntryOpen = game.cwrap('tb_name_entry_open', 'number', []);
    const nameText = game.cwrap('tb_name_text', 'string', []);
    const nameConfirmed = game.cwrap('tb_name_confirmed', null, []);
    const maxReplayBytes = game.cwrap('tb_max_replay_bytes', 'number', [])();

    // The game reads its texts again just before it changes them, so that what another
    // page of the game stored meanwhile is merged, never lost.
    game.readStored = (bit) => {
      try {
        return localStorage.getItem(storageKey(bit));
      } catch (error) {
        return null;
      }
    };
    // Stored texts may be megabytes: they go through memory of their own, never the
    // stack that ccall's strings take. Calls fn with each text's address.
    function withTexts(texts, fn) {
      const addresses = texts.map((text) => {
        const size = game.lengthBytesUTF8(text) + 1;
        const at = game._malloc(size);
        if (at === 0) throw new Error('no room for a stored text of ' + size + ' bytes');
        game.stringToUTF8(text, at, size);
        return at;
      });
      try {
        return fn(...addresses);
      } finally {
        addresses.forEach((at) => game._free(at));
      }
    }
    withTexts([storedText(1), storedText(2)], (settings, highScores) => {
      game._tb_start(settings, highScores, seedFromPage(), performance.now());
    });
    // What another page of the game stored counts here too: its records and its settings.
    window.addEventListener('storage', (event) => {
      if (event.key === storageKey(2)) {
        withTexts([event.newValue ?? ''], (text) => game._tb_high_scores_elsewhere(text));
      } else if (event.key === storageKey(1)) {
        withTexts([event.newValue ?? ''], (text) => game._tb_settings_elsewhere(text));
      }
      redraw = true;
    });
    const nameTyped = (text) => withTexts([text], (at) => game.UTF8ToString(game._tb_name_typed(at)));

    // --- Picture: the newest frame at the display's pace. One view of the picture's
    // bytes serves every frame until the memory grows (a long recording, a large replay).
    let pixels = null;
    function pictureBytes(at) {
      if (pixels === null || pixels.data.buffer !== game.HEAPU8.buffer) {
        pixels = new ImageData(new Uint8ClampedArray(game.HEAPU8.buffer, at, pictureWidth * pictureHeight * 4),
                               pictureWidth, pictureHeight);
      }
      return pixels;
    }
    let shownTicks = -1;
    let redraw = true;
    // The picture, drawn in the canvas's byte order, as the game last showed it: only the
    // columns it changed since the last frame (the playfield's alone while the strip
    // stands; none while the picture stands still, as a paused game's does), and the
    // whole picture first.
    const pictureWidthChanged = game.cwrap('tb_picture_width', 'number', []);
    let putWhole = true;
    function present() {
      const shown = pictureBytes(picture());
      const width = putWhole ? pictureWidth : pictureWidthChanged();
      putWhole = false;
      if (width > 0) context.putImageData(shown, 0, 0, 0, 0, width, pictureHeight);
    }
    function drawFrame() {
      if (!page.ticking) pollController();
      followNameEntry();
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

    // --- Sound: made and mixed apart from the page's thread (game_sound.js).
    const sound = tarblazeSound(game, page, sayProgress);
    sound.makeSounds();
    // A game started by a controller alone may have no sound yet: the browser lets it
    // start at the player's first click, tap or key.
    function wakeSound() {
      const audio = page.audioContext;
      if (audio && audio.state === 'suspended') audio.resume().catch(() => {});
    }
    window.addEventListener('pointerdown', wakeSound, true);
    window.addEventListener('keydown', wakeSound, true);

    // --- Time: the game's own schedule, whatever the display's refresh.
    // The damaged table's copy first: the new table is stored only once it is kept. What
    // cannot be stored the game says in its strip, and offers again at its next change.
    const storeFailed = game.cwrap('tb_store_failed', null, ['number']);
    let online = null;
    function afterEveryCall() {
      sound.sendRequests();
      const changed = changedTexts();
      // Online scores turned on or off, or pointed elsewhere: the table beside follows.
      if ((changed & 1) !== 0 && online !== null) online.showTable();
      for (const bit of [1, 4, 2]) {
        if ((changed & bit) === 0) continue;
        try {
          localStorage.setItem(storageKey(bit), textOf(bit));
        } catch (error) {
          console.error('tarblaze: cannot store ' + storedNames[bit] + ': ' + error);
          storeFailed(bit === 1 ? 1 : 2);
          if (bit === 4) break;
        }
      }
      // A replay left for a game of one's own: its line goes.
      if (page.showing && !JSON.parse(state()).replaying) {
        page.showing = false;
        say('');
      }
    }
    // A name being typed is stored when the page is left.
    window.addEventListener('pagehide', () => {
      game.ccall('tb_page_hide', null, [], []);
      afterEveryCall();
    });
    document.addEventListener('fullscreenchange', () => {
      game.ccall('tb_fullscreen', null, ['number'], [document.fullscreenElement ? 1 : 0]);
    });
    // A hidden page runs no ticks at all; the game is paused while it is hidden, and
    // its clock starts afresh when it is shown again.
    let looping = false;
    function loopPass() {
      if (document.visibilityState === 'hidden') {
        looping = false;
        return;
      }
      looping = true;
      pollController();
      const wait = loop(performance.now());
      afterEveryCall();
      setTimeout(loopPass, Math.max(0, wait));
    }
    function resumeTicking() {
      if (!page.ticking || looping || document.visibilityState === 'hidden') return;
      begin(performance.now());
      loopPass();
    }
    function startTicking() {
      if (page.ticking) return;
      page.ticking = true;
      startCover.hidden = true;
      sound.start().catch((error) => console.error('tarblaze: no sound: ' + error));
      resumeTicking();
    }

    // --- Focus: a hidden page or a window without the focus pauses the game.
    function focusNow() {
      focus(document.visibilityState === 'visible' && document.hasFocus() ? 1 : 0);
    }
    document.addEventListener('visibilitychange', () => {
      focusNow();
      resumeTicking();
    });
    window.addEventListener('blur', focusNow);
    window.addEventListener('focus', focusNow);

    // --- Keys.
    const pageKeys = new Set(['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Space', 'F1',
                              'F2', 'F11', 'Backspace', 'Escape']);
    // What each key typed when it went down: the game names a key by its label, and
    // its release must carry the same label whatever Shift did meanwhile.
    const typedAtDown = new Map();
    function onKey(event, down) {
      const target = event.target;
      // The name box types for itself; a release there still lets go of a held key.
      if (target === nameInput && down) return;
      // A button the player reached with Tab takes its own Enter and Space.
      if (target instanceof HTMLButtonElement && (event.key === 'Enter' || event.key === ' ')) return;
      if (down && !page.ticking) {
        startTicking();
      }
      alt(event.altKey ? 1 : 0);
      if (pageKeys.has(event.code) || event.altKey) event.preventDefault();
      if (down && event.repeat) return;
      let text = event.key.length === 1 && !event.ctrlKey && !event.metaKey ? event.key : '';
      if (down) {
        typedAtDown.set(event.code, text);
      } else {
        text = typedAtDown.get(event.code) ?? text;
        typedAtDown.delete(event.code);
      }
      if (key(event.code, text, down ? 1 : 0)) toggleFullscreen();
      afterEveryCall();
      redraw = true;
    }
    window.addEventListener('keydown', (event) => onKey(event, true));
    window.addEventListener('keyup', (event) => onKey(event, false));
    // The first tap starts the game; a tap once the game has been over a moment starts
    // the next.
    function tapPicture() {
      if (!page.ticking) {
        startTicking();
        return false;
      }
      const started = tap() === 1;
      redraw ||= started;
      return started;
    }
    startCover.addEventListener('pointerdown', tapPicture);
    canvas.addEventListener('pointerdown', tapPicture);

    // --- Controllers: the first one with the standard mapping, read at every pass, and
    // at every frame before the game starts, so that a controller alone can start it.
    // The press that starts the game does nothing else until it is let go.
    let buttonsHeldAtStart = 0;
    function pollController() {
      const pads = navigator.getGamepads ? navigator.getGamepads() : [];
      const pad = [...pads].find((each) => each && each.mapping === 'standard');
      let buttons = 0;
      pad?.buttons.forEach((button, index) => { if (button.pressed) buttons |= 1 << index; });
      buttons >>>= 0;
      if (!page.ticking) {
        if (buttons === 0) return;
        buttonsHeldAtStart = buttons;
        startTicking();
      }
      buttonsHeldAtStart &= buttons;
      // The left stick's x: axis 0 of the standard mapping.
      controller((buttons & ~buttonsHeldAtStart) >>> 0, pad && pad.axes.length > 0 ? pad.axes[0] : 0);
    }

    // --- Touch: each finger on the pad steers or fires with the button it is over now,
    // so that a finger slid from one button to another changes with it, and one slid off
    // lets go. Each change goes to the game at once: a tap shorter than a tick counts.
    const fingers = new Map();  // pointerId: 'left', 'right', 'fire' or null
    function sendTouch() {
      const held = new Set(fingers.values());
      touch(held.has('left') ? 1 : 0, held.has('right') ? 1 : 0, held.has('fire') ? 1 : 0);
    }
    function touchButtonAt(x, y) {
      return document.elementFromPoint(x, y)?.closest('[data-touch]')?.dataset.touch ?? null;
    }
    for (const button of touchPad.querySelectorAll('[data-touch]')) {
      button.addEventListener('pointerdown', (event) => {
        event.preventDefault();
        // A touch keeps to its first element unless released: the pad follows it instead.
        if (button.hasPointerCapture(event.pointerId)) button.releasePointerCapture(event.pointerId);
        const name = button.dataset.touch;
        // Fire or left after the game's end starts the next game, and does no more.
        const startedGame = !page.ticking ? (startTicking(), false) : name !== 'right' && tapPicture();
        fingers.set(event.pointerId, startedGame ? null : name);
        sendTouch();
      });
    }
    window.addEventListener('pointermove', (event) => {
      if (!fingers.has(event.pointerId)) return;
      const name = touchButtonAt(event.clientX, event.clientY);
      if (fingers.get(event.pointerId) === name) return;
      fingers.set(event.pointerId, name);
      sendTouch();
    });
    const liftFinger = (event) => {
      if (fingers.delete(event.pointerId)) sendTouch();
    };
    window.addEventListener('pointerup', liftFinger);
    window.addEventListener('pointercancel', liftFinger);
    // The pad's commands: pause, and the game's Esc for the menu.
    for (const button of touchPad.querySelectorAll('.commands button')) {
      button.addEventListener('pointerdown', (event) => event.preventDefault());
    }
    onButton(document.getElementById('touch-pause'), () => {
      if (!page.ticking) startTicking();
      pauseChosen();
      redraw = true;
    });
    onButton(document.getElementById('touch-menu'), () => {
      if (!page.ticking) startTicking();
      key('Escape', '', 1);
      key('Escape', '', 0);
      redraw = true;
    });
    if ('ontouchstart' in window || navigator.maxTouchPoints > 0) touchPad.classList.add('shown');

    // --- The name entry's box: a real text field, so that a phone's keyboard comes up
    // when it is tapped; what is typed there goes to the game's entry whole.
    function followNameEntry() {
      const open = nameEntryOpen() === 1;
      if (open === !nameBox.hidden) {
        // Typed on the keyboard into the game itself: the box shows it.
        if (open && document.activeElement !== nameInput) nameInput.value = nameText();
        return;
      }
      nameBox.hidden = !open;
      if (open) {
        nameInput.value = nameText();
      } else if (document.activeElement === nameInput) {
        nameInput.blur();
      }
    }
    nameInput.addEventListener('input', () => {
      const kept = nameTyped(nameInput.value);
      if (kept !== nameInput.value) nameInput.value = kept;
      redraw = true;
    });
    nameBox.addEventListener('submit', (event) => {
      event.preventDefault();
      nameTyped(nameInput.value);
      nameConfirmed();
      afterEveryCall();
      followNameEntry();
      redraw = true;
    });

    // --- Replays: the native game's file format, saved and opened here.
    onButton(document.getElementById('save-replay'), () => {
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
      const { recordingFull, recordedTicks } = page.state();
      if (recordingFull) {
        say('the recording is full: this replay holds the first ' + recordedTicks +
            ' ticks, and later play is not recorded');
      }
    });
    async function openReplay(file) {
      // Refused unread: a file larger than any replay the page can show.
      if (file.size > maxReplayBytes) {
        const error = 'too big to be a replay (' + file.size + ' bytes; a replay this page ' +
                      'can show has at most ' + maxReplayBytes + ')';
        console.error('tarblaze: ' + file.name + ': ' + error);
        say(file.name + ': ' + error);
        return;
      }
      showReplay(new Uint8Array(await file.arrayBuffer()), file.name);
    }
    // A replay's bytes shown from their seed; label names it in the line below.
    function showReplay(bytes, label) {
      const at = game._malloc(Math.max(1, bytes.length));
      let error = 'too big for this page to open';
      if (at !== 0) {
        game.HEAPU8.set(bytes, at);
        error = playReplay(at, bytes.length, performance.now());
        game._free(at);
      }
      if (error) {
        console.error('tarblaze: ' + label + ': ' + error);
        say(label + ': ' + error);
      } else {
        say('showing ' + label);
        page.showing = true;
        if (!page.ticking) startTicking();
      }
      redraw = true;
    }
    const replayFile = document.getElementById('replay-file');
    onButton(document.getElementById('open-replay'), () => replayFile.click());
    replayFile.addEventListener('change', () => {
      if (replayFile.files.length > 0) openReplay(replayFile.files[0]);
      // Emptied, so that choosing the same file again plays it again.
      replayFile.value = '';
    });
    // A file dropped on the page is the game's to open, never the tab's to show.
    document.addEventListener('dragover', (event) => event.preventDefault());
    document.addEventListener('drop', (event) => {
      event.preventDefault();
      if (event.dataTransfer.files.length > 0) openReplay(event.dataTransfer.files[0]);
    });
    onButton(document.getElementById('fullscreen'), toggleFullscreen);

    // --- The online score table (online_scores.js).
    page.say = say;
    page.redraw = () => {
      afterEveryCall();
      redraw = true;
    };
    online = window.startOnlineScores(game, showReplay);

    page.state = () => JSON.parse(state());
    page.present = present;
    page.module = game;
    page.ready = true;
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
