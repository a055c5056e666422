// The online score table in the page: the game's requests made by fetch and their
// answers handed back (web/web_exports.cpp), the outbox in localStorage and sent again
// when the browser is back online, and today's table beside the game, each run with a
// button that shows it here.
'use strict';

// game: the module; showReplay(bytes, label): the page's own replay path.
window.startOnlineScores = (game, showReplay) => {
  const outboxPrefix = 'tarblaze/outbox/';
  const maxAnswerBytes = 256 * 1024;
  const answerMs = 10000;
  const table = document.getElementById('online-table');
  const rows = document.getElementById('online-rows');
  const serverNow = game.cwrap('tb_online_server', 'string', []);

  // The body whole, or a refusal past the bound: a hostile server costs no more.
  async function boundedBytes(response, limit) {
    const reader = response.body.getReader();
    const parts = [];
    let size = 0;
    for (let part = await reader.read(); !part.done; part = await reader.read()) {
      size += part.value.length;
      if (size > limit) {
        reader.cancel();
        throw new Error('the answer was too big');
      }
      parts.push(part.value);
    }
    const bytes = new Uint8Array(size);
    parts.reduce((at, part) => (bytes.set(part, at), at + part.length), 0);
    return bytes;
  }

  async function ask(url, options, limit) {
    const response = await fetch(url, { ...options, signal: AbortSignal.timeout(answerMs) });
    return { status: response.status, bytes: await boundedBytes(response, limit) };
  }

  function answer(id, status, bytes, trouble) {
    const at = game._malloc(Math.max(1, bytes.length));
    if (at === 0) return;
    game.HEAPU8.set(bytes, at);
    const size = game.lengthBytesUTF8(trouble) + 1;
    const words = game._malloc(size);
    game.stringToUTF8(trouble, words, size);
    game._tb_online_answer(id, status, at, bytes.length, words, performance.now());
    game._free(at);
    game._free(words);
    window.tarblaze.redraw();
  }

  const toBase64 = (bytes) => btoa(Array.from(bytes, (byte) => String.fromCharCode(byte)).join(''));
  const fromBase64 = (text) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0));

  game.online = {
    send(id, post, server, path, body) {
      const options = post ? { method: 'POST', body, headers: { 'Content-Type': 'application/octet-stream' } } : {};
      ask(server + path, options, maxAnswerBytes).then(
        ({ status, bytes }) => answer(id, status, bytes, ''),
        (error) => answer(id, 0, new Uint8Array(0),
                          error.name === 'TimeoutError' ? 'no answer in time' : 'the server was not reached'))
        .then(() => { if (post) showTable(); });
    },
    keep(key, bytes) {
      try {
        localStorage.setItem(outboxPrefix + key, toBase64(bytes));
        return true;
      } catch {
        return false;
      }
    },
    kept() {
      const all = [];
      for (let i = 0; i < localStorage.length; ++i) {
        const name = localStorage.key(i);
        if (!name.startsWith(outboxPrefix)) continue;
        try {
          all.push([name.slice(outboxPrefix.length), fromBase64(localStorage.getItem(name))]);
        } catch {
          localStorage.removeItem(name);  // damaged: no submission of ours
        }
      }
      return all;
    },
    forget(key) {
      localStorage.removeItem(outboxPrefix + key);
    },
  };

  // Today's table beside the game, while online scores are on.
  async function showTable() {
    const server = serverNow();
    table.hidden = server === '';
    if (server === '') return;
    let listed;
    try {
      const { status, bytes } = await ask(server + '/api/scores?limit=20', {}, maxAnswerBytes);
      if (status !== 200) throw new Error('the server answered ' + status);
      listed = JSON.parse(new TextDecoder().decode(bytes)).scores;
      if (!Array.isArray(listed)) throw new Error('no table in the answer');
    } catch (error) {
      rows.replaceChildren(Object.assign(document.createElement('li'), { textContent: 'not fetched: ' + error.message }));
      return;
    }
    rows.replaceChildren(...listed.map((run) => {
      const row = document.createElement('li');
      row.textContent = `${Number(run.rank)}. ${String(run.name)} ${Number(run.score)} `;
      const watch = document.createElement('button');
      watch.type = 'button';
      watch.textContent = 'watch';
      watch.dataset.id = String(Number(run.id));
      watch.addEventListener('click', () => {
        watch.blur();  // the keyboard is the game's again
        watchRun(server, Number(run.id), String(run.name));
      });
      row.append(watch);
      return row;
    }));
  }

  async function watchRun(server, id, name) {
    try {
      const { status, bytes } = await ask(`${server}/api/scores/${id}/replay`, {},
                                          game._tb_max_replay_bytes());
      if (status !== 200) throw new Error('the server answered ' + status);
      showReplay(bytes, name + "'s run");
    } catch (error) {
      window.tarblaze.say(name + "'s run: " + error.message);
    }
  }

  window.addEventListener('online', () => {
    game._tb_send_outbox(performance.now());
    showTable();
  });
  game._tb_online_ready(performance.now());
  showTable();
  return { showTable };
};
