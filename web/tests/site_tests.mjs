// The built page folder as a host serves it: what a player downloads, and the compressed
// copies the install puts beside each file.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { brotliDecompressSync, gunzipSync, gzipSync } from 'node:zlib';

// Small browser games are measured in kilobytes: this one in at most 200 of them, every
// file gzipped as a server compressing it would send it.
const downloadLimit = 200 * 1000;

export const tests = [
  ['the page folder, each file gzipped at -9, is 200 KB or less in all', ({ site }) => {
    const names = readdirSync(site);
    for (const wanted of ['index.html', 'game.js', 'game.wasm', 'sound.wasm', 'asset_worker.js', 'sound_worklet.js']) {
      assert.ok(names.includes(wanted), `${wanted} in ${names.join(' ')}`);
    }
    const sizes = names.map((name) => [name, gzipSync(readFileSync(join(site, name)), { level: 9 }).length]);
    const total = sizes.reduce((sum, [, size]) => sum + size, 0);
    assert.ok(total <= downloadLimit, `${total} bytes: ${sizes.map((entry) => entry.join(' ')).join(', ')}`);
  }],

  ['the install puts a gzip and a brotli copy of the file beside each file', ({ site }) => {
    const prefix = mkdtempSync(join(tmpdir(), 'tarblaze-web-install-'));
    try {
      execFileSync('cmake', ['--install', dirname(site), '--component', 'web', '--prefix', prefix],
                   { stdio: 'ignore' });
      const installed = readdirSync(prefix);
      const files = installed.filter((name) => !/\.(gz|br)$/.test(name));
      assert.deepEqual(files.sort(), readdirSync(site).sort());
      assert.equal(installed.length, 3 * files.length, installed.join(' '));
      for (const name of files) {
        const bytes = readFileSync(join(prefix, name));
        assert.ok(gunzipSync(readFileSync(join(prefix, name + '.gz'))).equals(bytes), name + '.gz');
        assert.ok(brotliDecompressSync(readFileSync(join(prefix, name + '.br'))).equals(bytes), name + '.br');
      }
    } finally {
      rmSync(prefix, { recursive: true, force: true });
    }
  }],
];
