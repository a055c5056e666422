// Words read off a screenshot as a player reads them: the game's pixel font, its glyphs
// parsed from ui/pixel_font.cpp (rows of '#'), looked for in the picture's pixels.

import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { decodePng, Picture } from './pictures.mjs';

const fontSource = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'ui', 'pixel_font.cpp');
export const glyphRows = 9;

// The font's ASCII glyphs: character -> rows of booleans (true: ink), all rows as wide.
export function readFont(path = fontSource) {
  const source = readFileSync(path, 'utf8');
  const table = source.slice(source.indexOf('glyphs[] = {'), source.indexOf('};', source.indexOf('glyphs[] = {')));
  const font = new Map();
  const entry = /\{'(\\.|[^\\])', \{((?:"[.#]+"(?:, )?)+)\}\}/g;
  for (const [, quoted, rows] of table.matchAll(entry)) {
    const ch = quoted.length === 2 ? quoted[1] : quoted;
    const lines = [...rows.matchAll(/"([.#]+)"/g)].map((match) => match[1]);
    if (lines.length !== glyphRows || lines.some((line) => line.length !== lines[0].length)) {
      throw new Error(`glyph ${ch}: rows not ${glyphRows} of one width`);
    }
    font.set(ch, lines.map((line) => [...line].map((cell) => cell === '#')));
  }
  if (font.size < 80) throw new Error(`only ${font.size} glyphs read from ${path}`);
  return font;
}

const font = readFont();

// The text's ink as the game sets it, proportional: each glyph, then one column of gap.
export function textInk(text) {
  const glyphs = [...text].map((ch) => {
    if (!font.has(ch)) throw new Error(`the font has no ${JSON.stringify(ch)}`);
    return font.get(ch);
  });
  const width = glyphs.reduce((sum, glyph) => sum + glyph[0].length + 1, 0) - 1;
  const ink = Array.from({ length: glyphRows }, () => new Array(width).fill(false));
  let x = 0;
  for (const glyph of glyphs) {
    for (let row = 0; row < glyphRows; ++row) {
      for (let column = 0; column < glyph[0].length; ++column) ink[row][x + column] = glyph[row][column];
    }
    x += glyph[0].length + 1;
  }
  return { width, ink };
}

// The game's picture in a screenshot: the canvas's box on the page, each game pixel a
// block of scale by scale screen pixels of one colour (else the picture is not sharp).
export function gamePicture(png, box, width, height) {
  const shot = decodePng(Buffer.from(png));
  const scale = box.width / width;
  if (!Number.isInteger(scale) || box.height !== height * scale) {
    throw new Error(`the picture is shown at ${box.width} x ${box.height}, no whole scale of ${width} x ${height}`);
  }
  const pixels = new Uint32Array(width * height);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const colour = shot.at(box.x + x * scale, box.y + y * scale);
      for (let dy = 0; dy < scale; ++dy) {
        for (let dx = 0; dx < scale; ++dx) {
          if (shot.at(box.x + x * scale + dx, box.y + y * scale + dy) !== colour) {
            throw new Error(`game pixel ${x}, ${y} is no block of one colour`);
          }
        }
      }
      pixels[y * width + x] = colour;
    }
  }
  return new Picture(width, height, pixels);
}

// Whether the text is drawn with its top-left corner at (x, y): every ink pixel of one
// colour, and no other pixel of the text's box (descender rows and gaps included) of it.
function drawnAt(picture, x, y, { width, ink }) {
  if (x < 0 || y < 0 || x + width > picture.width || y + glyphRows > picture.height) return null;
  let colour = null;
  for (let row = 0; row < glyphRows; ++row) {
    for (let column = 0; column < width; ++column) {
      if (!ink[row][column]) continue;
      const pixel = picture.at(x + column, y + row);
      if (colour === null) colour = pixel;
      else if (pixel !== colour) return null;
    }
  }
  for (let row = 0; row < glyphRows; ++row) {
    for (let column = 0; column < width; ++column) {
      if (!ink[row][column] && picture.at(x + column, y + row) === colour) return null;
    }
  }
  return colour;
}

// Every place the text is drawn within the area ({ x, y, width, height } of the game's
// picture, all of it when left out): [{ x, y, colour }], top to bottom.
export function findText(picture, text, area = { x: 0, y: 0, width: picture.width, height: picture.height }) {
  const shape = textInk(text);
  const found = [];
  for (let y = area.y; y + glyphRows <= area.y + area.height; ++y) {
    for (let x = area.x; x + shape.width <= area.x + area.width; ++x) {
      const colour = drawnAt(picture, x, y, shape);
      if (colour !== null) found.push({ x, y, colour });
    }
  }
  return found;
}

// The text once in the area, else an error that says how often it was seen.
export function findOnce(picture, text, area) {
  const found = findText(picture, text, area);
  if (found.length !== 1) throw new Error(`"${text}" is shown ${found.length} times, not once`);
  return found[0];
}

const readable = [...font.keys()].filter((ch) => ch !== ' ');

// The line of text that starts at (x, y), read glyph by glyph in whatever colour each is
// drawn, the widest glyph that fits where several do (a glyph's blank columns at its
// left, as the 1's, lie in the gap before it); a run of blank columns (the colour left of
// x) as wide as a space or more is one space, one twice that wide ends the line.
export function readLine(picture, x, y) {
  const ground = picture.at(x - 1, y);
  const blank = (column) => {
    for (let row = 0; row < glyphRows; ++row) if (picture.at(column, y + row) !== ground) return false;
    return true;
  };
  const spaceRun = 1 + font.get(' ')[0].length + 1;
  let text = '';
  for (let at = x; at < picture.width;) {
    let run = 0;
    while (at + run < picture.width && blank(at + run)) ++run;
    if (run > 2 * spaceRun || at + run >= picture.width) break;
    let best = null;
    for (const ch of readable) {
      const shape = textInk(ch);
      let lead = 0;
      while (lead < shape.width && shape.ink.every((row) => !row[lead])) ++lead;
      const left = at + run - lead;
      if (lead > run || (left + shape.width < picture.width && !blank(left + shape.width))) continue;
      if (drawnAt(picture, left, y, shape) !== null && (best === null || shape.width > best.width)) {
        best = { ch, left, width: shape.width, gap: run - lead };
      }
    }
    if (best === null) break;  // no glyph of the font
    if (best.gap >= spaceRun - 1 && text !== '') text += ' ';
    text += best.ch;
    at = best.left + best.width;
  }
  return text;
}

// Waits until the page has drawn the game's newest picture, then reads the screenshot.
export async function screenPicture(page, width, height) {
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  const box = await page.$eval('#picture', (node) => {
    const rect = node.getBoundingClientRect();
    return { x: rect.x, y: rect.y, width: rect.width, height: rect.height };
  });
  return gamePicture(await page.screenshot({ type: 'png' }), box, width, height);
}
