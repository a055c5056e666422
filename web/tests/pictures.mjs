// The pictures the browser tests look at: a PNG screenshot and the game's BMP files,
// each as rows of 0xRRGGBB numbers.

import { readFileSync } from 'node:fs';
import { inflateSync } from 'node:zlib';

export class Picture {
  constructor(width, height, pixels) {
    this.width = width;
    this.height = height;
    this.pixels = pixels;  // Uint32Array, 0xRRGGBB, rows top to bottom
  }

  at(x, y) {
    if (!Number.isInteger(x) || !Number.isInteger(y) || x < 0 || y < 0 || x >= this.width || y >= this.height) {
      throw new Error(`no pixel at ${x}, ${y}`);
    }
    return this.pixels[y * this.width + x];
  }

  // How often each colour occurs in the rectangle.
  colourCounts(x0, y0, width, height) {
    const counts = new Map();
    for (let y = y0; y < y0 + height; ++y) {
      for (let x = x0; x < x0 + width; ++x) counts.set(this.at(x, y), (counts.get(this.at(x, y)) ?? 0) + 1);
    }
    return counts;
  }
}

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a);
  const pb = Math.abs(p - b);
  const pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// 8-bit RGB or RGBA, not interlaced: what chromium's screenshots are.
export function decodePng(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  let width = 0;
  let height = 0;
  let channels = 0;
  const data = [];
  for (let at = 8; at < bytes.length;) {
    const length = view.getUint32(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = view.getUint32(at + 8);
      height = view.getUint32(at + 12);
      if (body[8] !== 8 || body[12] !== 0 || (body[9] !== 2 && body[9] !== 6)) {
        throw new Error('a PNG kind the tests do not read');
      }
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = new Uint8Array(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? rows[y * stride + i - channels] : 0;
      const up = y > 0 ? rows[(y - 1) * stride + i] : 0;
      const upLeft = y > 0 && i >= channels ? rows[(y - 1) * stride + i - channels] : 0;
      const predicted = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)][filter];
      rows[y * stride + i] = (line[i] + predicted) & 0xFF;
    }
  }
  const pixels = new Uint32Array(width * height);
  for (let i = 0; i < pixels.length; ++i) {
    pixels[i] = rows[i * channels] << 16 | rows[i * channels + 1] << 8 | rows[i * channels + 2];
  }
  return new Picture(width, height, pixels);
}

// 24- or 32-bit uncompressed BMP, rows bottom to top as the format stores them.
export function readBmp(path) {
  const bytes = readFileSync(path);
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const offset = view.getUint32(10, true);
  const width = view.getInt32(18, true);
  const height = view.getInt32(22, true);
  const bytesPerPixel = view.getUint16(28, true) / 8;
  const stride = Math.ceil(width * bytesPerPixel / 4) * 4;
  const pixels = new Uint32Array(width * Math.abs(height));
  for (let y = 0; y < Math.abs(height); ++y) {
    const row = offset + (height > 0 ? Math.abs(height) - 1 - y : y) * stride;
    for (let x = 0; x < width; ++x) {
      const at = row + x * bytesPerPixel;
      pixels[y * width + x] = bytes[at + 2] << 16 | bytes[at + 1] << 8 | bytes[at];
    }
  }
  return new Picture(width, Math.abs(height), pixels);
}
