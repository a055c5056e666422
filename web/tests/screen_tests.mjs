// What the player reads on the screen: the pause menu and F2's question, read from
// chromium's screenshots in the game's pixel font (shown_text.mjs).

import assert from 'node:assert/strict';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { fastTicks, gameState } from './harness.mjs';
import { startByKey, withGame } from './browser_tests.mjs';
import { readBmp } from './pictures.mjs';
import { findOnce, findText, readLine, screenPicture } from './shown_text.mjs';

const assets = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'assets');
const pictureWidth = 362;
const pictureHeight = 490;
const playfield = { x: 0, y: 0, width: 250, height: 490 };
const strip = { x: 250, y: 0, width: 112, height: 490 };
const lineHeight = 10;
// 1000 x (1150 less the bar) fits the picture twice over.
const viewport = { width: 1000, height: 1150 };
// The menu of a page, which cannot quit, as the front end names its items.
const menuItems = ['Resume', 'New game', 'Help', 'High scores', 'Settings'];
const question = 'New game? Y / N';

const shoot = (page) => screenPicture(page, pictureWidth, pictureHeight);
const played = (state) => state.ticks - state.pausedTicks;

function samePixels(one, other, { x, y, width, height }) {
  for (let row = y; row < y + height; ++row) {
    for (let column = x; column < x + width; ++column) {
      if (one.at(column, row) !== other.at(column, row)) return false;
    }
  }
  return true;
}

// Where the car stands in the picture: the x at which the car picture's pixels (but its
// colour key, the colour of its corners) are shown on the car's row, or null when it is
// nowhere to be seen.
const car = readBmp(join(assets, 'ply.bmp'));
const carKey = car.at(0, 0);
const carRow = 420;
function carPlace(picture) {
  let body = 0;
  for (const pixel of car.pixels) body += pixel !== carKey ? 1 : 0;
  let best = { x: null, seen: 0 };
  for (let x = 0; x + car.width <= playfield.width; ++x) {
    let seen = 0;
    for (let y = 0; y < car.height; ++y) {
      for (let column = 0; column < car.width; ++column) {
        const pixel = car.at(column, y);
        seen += pixel !== carKey && picture.at(x + column, carRow + y) === pixel ? 1 : 0;
      }
    }
    if (seen > best.seen) best = { x, seen };
  }
  return best.seen > 0.9 * body ? best.x : null;  // an enemy's shot may cross it
}

// The strip as read: the words after "Score" and "Lives", the health bar's filled part
// (the run of one colour from its left end, in the first row under the label's that is
// not the strip's ground), and the car's place in the playfield.
function readGame(picture) {
  const score = findOnce(picture, 'Score', strip);
  const lives = findOnce(picture, 'Lives', strip);
  const health = findOnce(picture, 'Health', strip);
  const ground = picture.at(health.x - 1, health.y);
  let barTop = health.y + lineHeight;
  while (picture.at(health.x, barTop) === ground) ++barTop;
  const fill = picture.at(health.x, barTop + 2);
  let filled = 0;
  while (picture.at(health.x + filled, barTop + 2) === fill) ++filled;
  return { score: readLine(picture, score.x, score.y), lives: readLine(picture, lives.x, lives.y),
           healthFilled: filled, carX: carPlace(picture) };
}

function menuShown(picture) {
  return menuItems.some((item) => findText(picture, item, playfield).length > 0);
}

export const tests = [
  ['Esc in a game under way shows the pause menu\'s items over the game, which stands still; Esc again plays on',
   (context) => withGame(context, { viewport }, async (page) => {
     await startByKey(page);
     await page.keyboard.down('ArrowRight');
     await fastTicks(page, 20);
     await page.keyboard.up('ArrowRight');
     const running = await shoot(page);
     await fastTicks(page, 10);
     const runningLater = await shoot(page);
     assert.equal(menuShown(running), false, 'no menu before Esc');
     assert.equal(samePixels(running, runningLater, playfield), false, 'the road moves while the game runs');

     await page.keyboard.press('Escape');
     await fastTicks(page, 2);  // the first tick paused draws the pause picture
     const paused = await gameState(page);
     const menu = await shoot(page);
     // The items one to a line in the playfield, in the front end's order, under the title.
     const title = findOnce(menu, 'Paused', playfield);
     const shown = menuItems.map((item) => findOnce(menu, item, playfield));
     assert.ok(shown[0].y > title.y, 'the items under the title');
     shown.forEach((place, i) => assert.deepEqual([place.x, place.y], [shown[0].x, shown[0].y + i * lineHeight],
                                                  menuItems[i]));
     // The first item chosen, marked before it in its own colour.
     const marks = findText(menu, '>', playfield);
     assert.deepEqual(marks.map(({ y }) => y), [shown[0].y], 'one mark, on Resume');
     assert.ok(marks[0].x < shown[0].x);
     assert.equal(shown[0].colour, marks[0].colour);
     assert.notEqual(shown[1].colour, shown[0].colour, 'the chosen item in the mark\'s colour, the others not');
     assert.deepEqual(findText(menu, 'Quit'), [], 'a page has no Quit');

     await fastTicks(page, 15);
     const menuLater = await shoot(page);
     assert.ok(samePixels(menu, menuLater, playfield), 'the paused playfield stands still');
     assert.equal(played(await gameState(page)), played(paused), 'no tick of play under the menu');

     await page.keyboard.press('Escape');
     await fastTicks(page, 2);
     const resumed = await shoot(page);
     await fastTicks(page, 10);
     const resumedLater = await shoot(page);
     assert.equal(menuShown(resumed), false, 'the menu is gone');
     assert.equal(samePixels(resumed, resumedLater, playfield), false, 'the road moves again');
     assert.ok(played(await gameState(page)) >= played(paused) + 12, 'the game ticks on');
   })],

  ['F2 asks "New game? Y / N" in the strip and keeps the game: N or Esc play the same game on, Y starts a new one',
   (context) => withGame(context, { viewport }, async (page) => {
     await startByKey(page);
     await fastTicks(page, 1);
     const fresh = readGame(await shoot(page));
     // A game of its own: the car steered away from its start, enemies shot (with this
     // seed the car is hit too, which the health bar shows).
     await page.keyboard.down('ArrowRight');
     await page.keyboard.down('Space');
     await fastTicks(page, 20);
     await page.keyboard.up('ArrowRight');
     await fastTicks(page, 700);
     await page.keyboard.up('Space');
     await fastTicks(page, 40);  // the last shot gone
     let before = readGame(await shoot(page));
     assert.notEqual(before.carX, null, 'the car is shown');
     assert.notEqual(before.carX, fresh.carX);
     assert.notEqual(before.score, fresh.score, `score ${before.score}`);
     assert.ok(before.healthFilled < fresh.healthFilled, `health bar ${before.healthFilled} filled`);
     assert.match(before.score, /^Score \d+$/);
     assert.match(before.lives, /^Lives \d+$/);

     const stripOf = ({ carX, ...shown }) => shown;
     const asks = async (answer) => {
       await page.keyboard.press('F2');
       const askedAt = await gameState(page);
       await fastTicks(page, 3);
       const asking = await shoot(page);
       findOnce(asking, question, strip);
       assert.deepEqual(findText(asking, question, playfield), [], 'asked in the strip alone');
       assert.deepEqual(stripOf(readGame(asking)), stripOf(before), 'while it asks, the strip shows the game');
       assert.equal(played(await gameState(page)), played(askedAt), 'the game waits for the answer');
       await page.keyboard.press(answer);
       const answered = await gameState(page);
       await fastTicks(page, 2);
       const after = await shoot(page);
       assert.deepEqual(findText(after, question, strip), [], `"${question}" gone after ${answer}`);
       assert.equal(menuShown(after), false, `no menu after ${answer}`);
       return { answered, after };
     };

     for (const answer of ['KeyN', 'Escape']) {
       const { answered, after } = await asks(answer);
       assert.deepEqual(readGame(after), before, `the same game after ${answer}`);
       await fastTicks(page, 10);
       const later = await shoot(page);
       assert.equal(samePixels(after, later, playfield), false, `the road moves on after ${answer}`);
       assert.ok(played(await gameState(page)) >= played(answered) + 12, `the game ticks on after ${answer}`);
       assert.equal(carPlace(later), before.carX, `the car stays where it was after ${answer}`);
       before = readGame(later);
     }

     const { after } = await asks('KeyY');
     assert.deepEqual(readGame(after), fresh, 'after Y, a new game as a game starts');
   })],
];
