// Replay files as the format defines them, written and read by the tests on their own:
// "TBLZRPLY", the version, seed, tick count (u32 little-endian each), one byte per tick
// (bit 0 steer left, 1 steer right, 2 fire, 3 pause, 4 New Game); version 3 then the
// rules version (u32), versions 2 and 3 the final score, the number of games (u32 each)
// and the final game's hash (u64); last the CRC-32 of every byte before it.

export const tickBits = { left: 1, right: 2, fire: 4, pause: 8, newGame: 16 };

export function crc32(bytes) {
  let crc = 0xFFFFFFFF;
  for (const byte of bytes) {
    crc ^= byte;
    for (let bit = 0; bit < 8; ++bit) crc = crc & 1 ? 0xEDB88320 ^ (crc >>> 1) : crc >>> 1;
  }
  return (crc ^ 0xFFFFFFFF) >>> 0;
}

export function replayFile(seed, ticks) {
  const bytes = new Uint8Array(8 + 12 + ticks.length + 4);
  const view = new DataView(bytes.buffer);
  bytes.set(new TextEncoder().encode('TBLZRPLY'));
  view.setUint32(8, 1, true);
  view.setUint32(12, seed, true);
  view.setUint32(16, ticks.length, true);
  bytes.set(ticks, 20);
  view.setUint32(20 + ticks.length, crc32(bytes.subarray(0, 20 + ticks.length)), true);
  return bytes;
}

// { seed, ticks, result } of a well-formed file (result: { score, games } of versions 2
// and 3, else null); throws for any other.
export function readReplay(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  if (new TextDecoder().decode(bytes.subarray(0, 8)) !== 'TBLZRPLY') throw new Error('no replay magic');
  const version = view.getUint32(8, true);
  if (version < 1 || version > 3) throw new Error('version ' + version);
  const count = view.getUint32(16, true);
  const rulesBytes = version === 3 ? 4 : 0;
  const resultBytes = version >= 2 ? rulesBytes + 16 : 0;
  if (bytes.length !== 24 + count + resultBytes) throw new Error(`${bytes.length} bytes for ${count} ticks`);
  const end = 20 + count + resultBytes;
  if (view.getUint32(end, true) !== crc32(bytes.subarray(0, end))) throw new Error('bad CRC');
  const at = 20 + count + rulesBytes;
  const result = version >= 2
    ? { score: view.getUint32(at, true), games: view.getUint32(at + 4, true) }
    : null;
  return { seed: view.getUint32(12, true), ticks: bytes.slice(20, 20 + count), result };
}

// FNV-1a (32 bits) over a picture's bytes: equal pictures, equal hashes.
export function pictureHash(bytes) {
  let hash = 0x811C9DC5;
  for (let i = 0; i < bytes.length; ++i) hash = Math.imul(hash ^ bytes[i], 0x01000193);
  return (hash >>> 0).toString(16);
}
