// The browser build played in Debian's Chromium the way people play it: once on a phone's screen
// (390 x 844, touch) and once on a laptop's (1280 x 720, mouse). Players are added by taps and
// typing, one takes a photo, the match starts, the die is thrown by a swipe with the real
// physics, the token moves and the turn passes, the board rests while it waits; the page is
// reloaded and Continue brings the match back. A second phone run says no to the camera and finds
// the browser's storage refused: the game says so and plays on. A third has its tab killed at
// random moments and finds a whole match stored each time. No error may reach the console.
// Two runs play from the sofa: a TV's browser (1920 x 1080, then 3840 x 2160 at twice the
// density) by a remote's keys alone, and a game pad through the browser's Gamepad API.
// What to tap is found through the widget dump the page offers (Module.uiDump()).
//   node tests/web/play.test.mjs [--site build/web] [--screenshots DIR] [--only phone|laptop|refused|killed|tv|pad]
import { launch } from './browser.mjs';
import { readSavedMatch, SAVE_PATH, storedFile } from './saved-match.mjs';
import { serve } from '../../scripts/serve-web.mjs';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { parseArgs } from 'node:util';

const { values: options } = parseArgs({
  options: {
    site: { type: 'string', default: 'build/web' },
    screenshots: { type: 'string' },
    only: { type: 'string' }, // one run: phone, laptop, refused, killed, tv or pad
  },
});

const PHONE = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
const LAPTOP = { width: 1280, height: 720, isMobile: false, hasTouch: false, deviceScaleFactor: 1 };
const TV = { width: 1920, height: 1080, isMobile: false, hasTouch: false, deviceScaleFactor: 1 };
const TV_4K = { width: 1920, height: 1080, isMobile: false, hasTouch: false, deviceScaleFactor: 2 };
// Generous: a shared CI machine compiles the wasm slowly, and the software WebGL draws slowly.
const LOAD_SECONDS = 90;
const STEP_SECONDS = 20;
const SWIPE_SECONDS = 5;
const ACCEPT = 'MessagePanel/Card/Accept';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

class Game {
  constructor(page, touch) {
    this.page = page;
    this.touch = touch;
    this.problems = [];
    this.said = []; // the game's log lines (its warnings reach the console as warnings)
    page.on('console', (m) => {
      if (m.type() === 'error') this.problems.push(`console: ${m.text()}`);
      else this.said.push(m.text());
    });
    page.on('pageerror', (e) => this.problems.push(`page: ${e.message}`));
    page.on('requestfailed', (r) => this.problems.push(`request: ${r.url()} ${r.failure()?.errorText}`));
  }

  async dump() {
    const text = await this.page.evaluate(() => (window.Module && Module.uiDump && Module.ombrelunePage.running) ? Module.uiDump() : '');
    return text ? JSON.parse(text) : { scene: '', widgets: [] };
  }

  // The first widget whose name or path ends as given (and that holds, if test is given).
  static find(dump, name, test = () => true) {
    return dump.widgets.find((w) => (w.name === name || w.path.endsWith('/' + name)) && test(w));
  }

  // Polls the dump until check returns something; fails with what the screen showed.
  async until(what, check, seconds = STEP_SECONDS) {
    const end = Date.now() + seconds * 1000;
    let dump;
    for (;;) {
      dump = await this.dump();
      const found = check(dump);
      if (found) return found;
      if (Date.now() > end) break;
      await sleep(100);
    }
    assert.fail(`${what} did not come within ${seconds} s; the screen showed:\n` +
                JSON.stringify(dump, null, 1).slice(0, 4000) + '\n' + this.problems.join('\n'));
  }

  async widget(name, test) {
    return this.until(`"${name}"`, (d) => Game.find(d, name, (w) => w.enabled && w.onTop && (!test || test(w))));
  }

  async tap(w) {
    const x = w.x + w.width / 2, y = w.y + w.height / 2;
    if (this.touch) await this.page.touchscreen.tap(x, y);
    else await this.page.mouse.click(x, y);
  }

  async tapWidget(name, test) {
    const w = await this.widget(name, test);
    await this.tap(w);
    return w;
  }

  async swipe(from, to, steps = 8) {
    const at = (i) => ({ x: from.x + (to.x - from.x) * i / steps, y: from.y + (to.y - from.y) * i / steps });
    if (this.touch) {
      await this.page.touchscreen.touchStart(from.x, from.y);
      for (let i = 1; i <= steps; ++i) {
        await sleep(12);
        await this.page.touchscreen.touchMove(at(i).x, at(i).y);
      }
      await this.page.touchscreen.touchEnd();
    } else {
      await this.page.mouse.move(from.x, from.y);
      await this.page.mouse.down();
      for (let i = 1; i <= steps; ++i) {
        await sleep(12);
        await this.page.mouse.move(at(i).x, at(i).y);
      }
      await this.page.mouse.up();
    }
  }

  // Two fingers from gap apart to spread apart, about centre (the browser's own touch events).
  async pinch(centre, gap, spread, steps = 10) {
    const client = await this.page.createCDPSession();
    const points = (d) => [{ x: centre.x - d / 2, y: centre.y, id: 1 }, { x: centre.x + d / 2, y: centre.y, id: 2 }];
    await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points(gap) });
    for (let i = 1; i <= steps; ++i) {
      await sleep(16);
      await client.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: points(gap + (spread - gap) * i / steps) });
    }
    await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await client.detach();
  }

  // A slow one-finger drag (a swipe's speed would throw the die).
  async drag(from, to, steps = 20) {
    await this.page.touchscreen.touchStart(from.x, from.y);
    for (let i = 1; i <= steps; ++i) {
      await sleep(30);
      await this.page.touchscreen.touchMove(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
    }
    await this.page.touchscreen.touchEnd();
  }

  async frames() {
    return this.page.evaluate(() => Module.ombrelunePage.loop.frames);
  }

  async shot(name) {
    if (!options.screenshots) return;
    mkdirSync(options.screenshots, { recursive: true });
    await this.page.screenshot({ path: path.join(options.screenshots, name) });
  }
}

// A point of the table that no widget covers, for a swipe to start from.
function freeSpot(dump, viewport) {
  const { width: w, height: h } = viewport;
  const spots = [[0.35, 0.6], [0.3, 0.45], [0.6, 0.35], [0.5, 0.5], [0.25, 0.7]];
  for (const [fx, fy] of spots) {
    const p = { x: w * fx, y: h * fy };
    if (!dump.widgets.some((u) => p.x >= u.x && p.x <= u.x + u.width && p.y >= u.y && p.y <= u.y + u.height))
      return p;
  }
  return null;
}

// What a finger can't press well: a press area under 44 x 44 CSS pixels, or two that overlap.
// Only what a press reaches counts; a board's fields and a dialog's backdrop are left out.
function fingerFaults(dump) {
  const pressable = dump.widgets.filter((w) => w.enabled && w.onTop && !w.path.startsWith('Track/') && w.name !== 'Backdrop');
  const faults = [];
  pressable.forEach((w, i) => {
    const a = w.press;
    if (a.width < 44 || a.height < 44) faults.push(`${w.path} presses in ${a.width}x${a.height}`);
    for (const u of pressable.slice(i + 1)) {
      const b = u.press;
      if (a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height)
        faults.push(`${w.path} overlaps ${u.path}`);
    }
  });
  return faults;
}

async function expectFingerSized(game, where) {
  // As it settles: a dialog that just opened may still be taking its shape.
  let dump = await game.dump();
  for (let i = 0; i < 30; ++i) {
    await sleep(100);
    const again = await game.dump();
    const same = JSON.stringify(again) === JSON.stringify(dump);
    dump = again;
    if (same) break;
  }
  assert.deepEqual(fingerFaults(dump), [], `${where}:\n` + JSON.stringify(dump, null, 1).slice(0, 4000));
}

const diceFor = (name) => (d) => Game.find(d, 'Dice Button', (w) => w.enabled && w.label.startsWith(name));

async function addPlayer(game, name) {
  const before = (await game.dump()).widgets.filter((w) => w.name === 'Name').length;
  await game.tapWidget('AddPlayer');
  // The new row's name field takes the focus (and a phone's keyboard comes up): type into it.
  await game.until(`a name field for ${name}`, (d) => {
    const names = d.widgets.filter((w) => w.name === 'Name');
    return names.length > before && names.some((w) => w.focused && w.label === '');
  });
  await game.page.keyboard.type(name, { delay: 20 });
  await game.until(`the name ${name}`, (d) => Game.find(d, 'Name', (w) => w.label === name));
}

// Throws until the turn passes to next, answering a field's message when one opens.
async function playTurn(game, viewport, next, onMessage) {
  await game.tapWidget('Dice Button');
  for (let attempt = 0; attempt < 16; ++attempt) {
    const dump = await game.dump();
    if (diceFor(next)(dump)) return;
    const accept = Game.find(dump, ACCEPT, (w) => w.onTop && w.enabled);
    if (accept) {
      if (onMessage) await onMessage();
      await game.tap(accept);
      await sleep(500);
      continue;
    }
    const from = freeSpot(dump, viewport);
    assert.ok(from, 'the table is covered:\n' + JSON.stringify(dump));
    await game.swipe(from, { x: from.x + viewport.width * 0.45, y: from.y - viewport.height * 0.2 });
    // A swipe while the die still glides in does nothing: a few seconds, then another.
    await game.until('the die to land or a message', (d) => diceFor(next)(d) || Game.find(d, ACCEPT) || null, SWIPE_SECONDS)
      .catch((e) => { if (/closed|destroyed|crash/i.test(e.message)) throw e; });
  }
  await game.until(`the turn to pass to ${next}`, diceFor(next));
}

// A match continued mid-turn goes on where it stood: a walk ends, a shown message waits for its
// button; then the dice button offers the next throw.
async function throwWaits(game) {
  const end = Date.now() + STEP_SECONDS * 1000;
  while (Date.now() < end) {
    const dump = await game.dump().catch(() => null);
    const dice = dump && Game.find(dump, 'Dice Button', (w) => w.enabled);
    if (dice) return dice;
    const accept = dump && Game.find(dump, ACCEPT, (w) => w.onTop && w.enabled);
    if (accept) await game.tap(accept);
    await sleep(500);
  }
  throw new Error('the board never came back to a throw');
}

async function savedMatch(game, check) {
  const end = Date.now() + STEP_SECONDS * 1000;
  let match = null;
  while (Date.now() < end) {
    const bytes = await storedFile(game.page, SAVE_PATH);
    match = bytes ? readSavedMatch(bytes) : null;
    if (match && check(match)) return match;
    await sleep(200);
  }
  assert.fail('the stored match never showed it: ' + JSON.stringify(match && { ...match, photos: match.photos.map((p) => p && p.length) }));
}

// Each run in a context of its own: no storage, cache or service worker from another run.
async function newPage(browser) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.once('close', () => context.close().catch(() => {}));
  return page;
}

async function open(browser, address, viewport) {
  const page = await newPage(browser);
  await page.setViewport(viewport);
  const game = new Game(page, viewport.hasTouch);
  await page.goto(address + '?lang=English');
  await game.until('the setup screen', (d) => d.scene === 'CustomizeGame' && Game.find(d, 'AddPlayer'), LOAD_SECONDS);
  return game;
}

async function playAndContinue(browser, address, viewport, label) {
  const game = await open(browser, address, viewport);
  const phone = viewport.hasTouch;
  // The page fills the screen at the device's own width.
  const layout = await game.page.evaluate(() => ({
    width: innerWidth, canvas: document.getElementById('canvas').getBoundingClientRect().width,
  }));
  assert.equal(layout.width, viewport.width, 'the page is laid out at the screen width');
  assert.equal(layout.canvas, viewport.width, 'the canvas fills the screen');

  if (!phone) {
    // A player removed can be had back for a few seconds; the offer goes by the game's clock
    // with nothing touched, the loop resting meanwhile.
    await addPlayer(game, 'Al');
    await game.tapWidget('Remove');
    await game.widget('UndoRemove');
    const offered = Date.now();
    await game.until('the undo offer to go', (d) => !Game.find(d, 'UndoRemove', (w) => w.onTop), 20);
    const seconds = (Date.now() - offered) / 1000;
    assert.ok(seconds > 5, `the undo offer went after ${seconds} s, before its time`);
  }
  await addPlayer(game, 'Zoë');
  await addPlayer(game, 'Bob');
  if (phone) {
    // A photo from the browser's camera (a fake one here), round as on the desktop.
    await game.tapWidget('Camera');
    await game.tapWidget('Shutter');
    // The shutter counts down, then offers the photo to keep or to take again.
    await game.tapWidget('Keep');
    await game.until('the photo panel to close', (d) => !Game.find(d, 'Shutter') && !Game.find(d, 'Keep'));
  }
  await game.shot('web-phone-setup.png');
  if (phone) {
    // A phone's browser says its pointer is coarse: every press fits a finger from the start.
    await expectFingerSized(game, 'the setup screen');
    await game.tapWidget('Colour');
    await game.widget('ColorPicker/Done');
    await game.shot('web-phone-picker.png');
    await expectFingerSized(game, 'the colour picker');
    await game.tapWidget('ColorPicker/Done');
    await game.until('the picker to close', (d) => !Game.find(d, 'ColorPicker/Done'));
  } else {
    // A laptop's mouse keeps the widgets' own press areas.
    const dump = await game.dump();
    for (const w of dump.widgets)
      assert.deepEqual([w.press.width, w.press.height], [w.width, w.height], `${w.path} grew for a mouse`);
  }
  await game.tapWidget('StartGame');
  await game.until('the board with Zoë to throw', diceFor('Zoë'), LOAD_SECONDS);
  await sleep(1500);
  await game.shot('web-phone-board.png');
  if (phone) {
    await expectFingerSized(game, 'the board');
    await game.tapWidget('TopBar/Menu');
    await game.widget('MatchMenu/Card/Resume');
    await expectFingerSized(game, 'the match menu');
    await game.tapWidget('MatchMenu/Card/Resume');
    await game.until('the menu to close', (d) => !Game.find(d, 'MatchMenu/Card/Resume'));
  }
  let messageShot = false;
  await playTurn(game, viewport, 'Bob', async () => {
    if (!messageShot) await game.shot('web-phone-message.png');
    messageShot = true;
  });

  const saved = await savedMatch(game, (m) => m.activePlayer === 1);
  assert.deepEqual(saved.names, ['Zoë', 'Bob']);
  assert.ok(saved.fields[0] > 0, `Zoë's token moved (on field ${saved.fields[0]})`);
  assert.equal(saved.fields[1], 0);
  if (phone) assert.ok(saved.photos[0] && saved.photos[0].length > 0, 'Zoë kept her photo');

  // Waiting for a swipe, the page rests: far fewer frames than the display's 60 a second
  // (once the turn's ring has done its three breaths of 1.4 s).
  await sleep(5500);
  const before = await game.frames();
  await sleep(2000);
  const rested = (await game.frames()) - before;
  assert.ok(rested < 60, `${rested} frames in 2 s while the board waits`);

  if (!phone) {
    // With the music off nothing sounds, and the sound device rests too; the music switched back
    // on wakes it before it plays.
    const soundIs = (state) => game.page.waitForFunction(
      (state) => Module.ombrelunePage.audioContext().state === state && !!Module._ombrelune_audio_sounding() === (state === 'running'),
      { timeout: STEP_SECONDS * 1000, polling: 100 }, state);
    await game.tapWidget('Mute');
    await soundIs('suspended');
    await game.tapWidget('Play');
    await soundIs('running');
  }

  if (phone) {
    // Put away behind another tab and back: no frame while hidden; then the board answers
    // touches as before (below).
    const other = await game.page.browserContext().newPage();
    await game.page.waitForFunction(() => document.visibilityState === 'hidden', { timeout: STEP_SECONDS * 1000, polling: 100 });
    await sleep(300); // the frame that heard of it
    const before = await game.frames();
    await sleep(2000);
    assert.equal((await game.frames()) - before, 0, 'a hidden page draws no frame');
    await other.close();
    await game.page.bringToFront();
  }

  if (phone) {
    // Two fingers apart zoom the board in, one finger drags it; at rest the picture is still.
    const still = async () => {
      await sleep(1500);
      return game.page.screenshot({ encoding: 'base64' });
    };
    const before = await still();
    assert.equal(await still(), before, 'the waiting board is a still picture');
    await game.pinch({ x: viewport.width / 2, y: viewport.height * 0.45 }, 40, 160);
    const zoomed = await still();
    assert.notEqual(zoomed, before, 'the pinch zoomed the board');
    const spot = freeSpot(await game.dump(), viewport);
    await game.drag(spot, { x: spot.x, y: spot.y + 120 });
    assert.notEqual(await still(), zoomed, 'the drag moved the board');
  }

  if (phone) {
    // The phone's Back button is the game's Back: it opens the match's menu; Resume plays on.
    await game.page.evaluate(() => history.back());
    await game.tapWidget('MatchMenu/Card/Resume');
    await game.until('the board again', (d) => Game.find(d, 'Dice Button', (w) => w.enabled && w.onTop));
    assert.ok(game.page.url().startsWith(address), 'the page stayed');
  }

  if (phone) {
    // Turned sideways, the page follows: the dice button moves to the new bottom edge.
    await game.page.setViewport({ ...viewport, width: viewport.height, height: viewport.width });
    await game.until('the board laid out sideways', (d) => Game.find(d, 'Dice Button', (w) => w.y + w.height <= viewport.width && w.y > viewport.width / 2));
    await game.shot('web-phone-sideways.png');
    await game.page.setViewport(viewport);
    await game.until('the board upright again', (d) => Game.find(d, 'Dice Button', (w) => w.y > viewport.height / 2));
  }

  // The tab goes: the storage has the match; a reload offers Continue, which brings it back.
  // On the phone the reload is offline: the service worker has kept the game.
  if (phone) {
    await game.page.waitForFunction(() => navigator.serviceWorker.controller || navigator.serviceWorker.ready, { timeout: STEP_SECONDS * 1000 });
    await game.page.evaluate(() => navigator.serviceWorker.ready);
    await game.page.setOfflineMode(true);
  }
  await game.page.reload();
  await game.until('the setup screen again', (d) => d.scene === 'CustomizeGame' && Game.find(d, 'Continue', (w) => w.enabled), LOAD_SECONDS);
  await game.tapWidget('Continue');
  await game.until('the match back, Bob to throw', diceFor('Bob'), LOAD_SECONDS);
  if (phone) await game.page.setOfflineMode(false);
  // For the docs: turns on until a field opens its message.
  for (let turn = 0; options.screenshots && !messageShot && turn < 12; ++turn) {
    const [now, next] = turn % 2 ? ['Zoë', 'Bob'] : ['Bob', 'Zoë'];
    await game.until(`${now} to throw`, diceFor(now));
    await playTurn(game, viewport, next, async () => {
      if (!messageShot) await game.shot('web-phone-message.png');
      messageShot = true;
    });
  }
  assert.deepEqual(game.problems, [], 'nothing went wrong in the page');
  await game.page.close();
  console.log(`ok - ${label}: players added, a turn thrown by a swipe, saved, reloaded and continued`);
}

// No camera allowed and no storage: the photo panel says so, the match can't be kept and the
// game says that once, and still plays.
async function refusedEverything(browser, address) {
  const page = await newPage(browser);
  await page.evaluateOnNewDocument(() => {
    navigator.mediaDevices.getUserMedia = () => Promise.reject(new DOMException('Permission denied', 'NotAllowedError'));
    indexedDB.open = () => { throw new DOMException('The user denied storage', 'SecurityError'); };
  });
  await page.setViewport(PHONE);
  const game = new Game(page, true);
  await page.goto(address + '?lang=English');
  await game.until('the setup screen', (d) => d.scene === 'CustomizeGame' && Game.find(d, 'AddPlayer'), LOAD_SECONDS);
  await addPlayer(game, 'Ann');
  await addPlayer(game, 'Cy');
  await game.tapWidget('Camera');
  // The panel tells there is no camera and closes; the player has no photo.
  await game.until('the photo panel to close', (d) => !Game.find(d, 'Shutter') && Game.find(d, 'StartGame', (w) => w.onTop));
  assert.ok(game.said.some((t) => t.includes('not allowed')), 'the log tells the camera was not allowed');
  await game.tapWidget('StartGame');
  await game.until('the board', diceFor('Ann'), LOAD_SECONDS);
  // The match's first save is refused: the game says so once, and plays on.
  await game.until('the game to say the match is not kept', () => game.said.some((t) => t.includes('refuses to keep')));
  await sleep(200);
  await game.shot('web-phone-not-kept.png');
  await playTurn(game, PHONE, 'Cy');
  assert.deepEqual(game.problems, [], 'nothing else went wrong in the page');
  await page.close();
  console.log('ok - phone with no camera and no storage: the match plays on');
}

// The tab is killed at random moments of a match (the renderer crashes, as when a phone drops a
// page): each time the storage holds a whole match, the last save or the one before, which
// Continue opens. A seed makes the moments repeatable.
async function tabsKilled(browser, address, rounds = 5, seed = Number(process.env.KILL_SEED || 25)) {
  let state = seed >>> 0;
  const random = () => ((state = (state * 1103515245 + 12345) >>> 0) / 2 ** 32);
  const context = await browser.createBrowserContext();
  const openIn = async () => {
    const page = await context.newPage();
    await page.setViewport(PHONE);
    const game = new Game(page, true);
    await page.goto(address + '?lang=English');
    await game.until('the setup screen', (d) => d.scene === 'CustomizeGame' && Game.find(d, 'AddPlayer'), LOAD_SECONDS);
    return game;
  };
  let game = await openIn();
  await addPlayer(game, 'Ann');
  await addPlayer(game, 'Cy');
  await game.tapWidget('StartGame');
  let turns = 0, changed = 0, last = null;
  for (let round = 0; round < rounds; ++round) {
    const board = await throwWaits(game);
    const next = board.label.startsWith('Ann') ? 'Cy' : 'Ann';
    // Mid-turn, at a random moment: while the die flies, lands, the token walks or saves.
    const killAt = Date.now() + 300 + random() * 12000;
    const playing = playTurn(game, PHONE, next).then(() => ++turns, (e) => process.env.KILL_DEBUG && console.log('turn:', e.message.slice(0, 300)));
    while (Date.now() < killAt) await sleep(50);
    const client = await game.page.createCDPSession();
    // The crashed page never answers: the call is not waited for.
    client.send('Page.crash').catch(() => {});
    await sleep(500);
    // Closed, the page fails what the turn still asks of it at once.
    await game.page.close().catch(() => {});
    await playing;

    game = await openIn();
    const bytes = await storedFile(game.page, SAVE_PATH);
    assert.ok(bytes, `round ${round}: a match is stored`);
    const saved = readSavedMatch(bytes); // a torn file throws
    if (last && Buffer.compare(Buffer.from(last), Buffer.from(bytes)) !== 0) ++changed;
    last = bytes;
    assert.deepEqual(saved.names, ['Ann', 'Cy']);
    assert.ok(saved.activePlayer === 0 || saved.activePlayer === 1);
    await game.tapWidget('Continue');
  }
  await throwWaits(game);
  await context.close();
  console.log(`ok - the tab killed ${rounds} times mid-turn (${turns} turns done, the save changed ${changed} times): the stored match was whole each time`);
}

// ------------------------------------------------------------ from the sofa
// What the player's eyes are on: the one widget with the focus. Never more than one.
function focusOf(dump) {
  const focused = dump.widgets.filter((w) => w.focused);
  assert.ok(focused.length <= 1, 'more than one widget has the focus: ' + focused.map((w) => w.path).join(', '));
  return focused[0] || null;
}

const centre = (w) => ({ x: w.x + w.width / 2, y: w.y + w.height / 2 });

// A remote's keys or a pad's buttons, whichever the run holds: each names the step it takes.
class Remote {
  constructor(game) { this.game = game; }
  static STEP = { up: 'ArrowUp', down: 'ArrowDown', left: 'ArrowLeft', right: 'ArrowRight', ok: 'Enter', back: 'Escape' };
  async press(step) { await this.game.page.keyboard.press(Remote.STEP[step] || step); }
}

// The page's pad (installed before the game starts): the standard mapping's buttons, each held
// as long as a player's press (the game sees a pad by polling it once a frame, and the software
// WebGL of a busy machine may draw a 1080p frame in a tenth of a second).
const PAD_BUTTONS = { ok: 0, back: 1, start: 9, up: 12, down: 13, left: 14, right: 15 };
class Pad {
  constructor(game) { this.game = game; }
  async press(step) {
    const button = PAD_BUTTONS[step];
    assert.ok(button !== undefined, `the pad has no ${step}`);
    await this.game.page.evaluate((b) => window.testPad.set(b, true), button);
    await sleep(200);
    await this.game.page.evaluate((b) => window.testPad.set(b, false), button);
    await sleep(150);
  }
}

// Installed before the page's own script: a standard pad that navigator.getGamepads reports and
// the tests press through window.testPad.
function fakePad() {
  const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
  const pad = { id: 'Test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard',
                timestamp: performance.now(), axes: [0, 0, 0, 0], buttons, vibrationActuator: null };
  navigator.getGamepads = () => [pad, null, null, null];
  window.testPad = {
    set(button, down) {
      buttons[button] = { pressed: down, touched: down, value: down ? 1 : 0 };
      pad.timestamp = performance.now();
    },
    connect() {
      const event = new Event('gamepadconnected');
      event.gamepad = pad;
      window.dispatchEvent(event);
    },
  };
}

// Walks the focus with the arrows (or the cross) to the widget named, by where the widgets are
// on screen; the focus shows all the way.
async function focusOn(game, hands, name, test = () => true) {
  let last = null, stuck = 0;
  for (let step = 0; step < 40; ++step) {
    const dump = await game.dump();
    const target = Game.find(dump, name, (w) => w.enabled && w.onTop && test(w));
    const at = focusOf(dump);
    if (target && at && at.path === target.path) return at;
    if (!target) { await sleep(100); continue; }
    let direction = 'down';
    if (at) {
      const d = { x: centre(target).x - centre(at).x, y: centre(target).y - centre(at).y };
      direction = Math.abs(d.x) > Math.abs(d.y) ? (d.x > 0 ? 'right' : 'left') : (d.y > 0 ? 'down' : 'up');
      // Left and Right move the caret in a text field; from one, up or down first.
      if (at.name === 'Name' && (direction === 'left' || direction === 'right')) direction = d.y >= 0 ? 'down' : 'up';
      if (last && last.path === at.path && ++stuck > 2) direction = ['up', 'down', 'left', 'right'][step % 4];
      if (!last || last.path !== at.path) stuck = 0;
    }
    last = at;
    await hands.press(direction);
    await game.until('the focus to move', (d) => { const f = focusOf(d); return f && (!at || f.path !== at.path); }, 1)
      .catch(() => {}); // at an edge it stays: the next step tries another way
  }
  assert.fail(`the focus never reached ${name}:\n` + JSON.stringify(await game.dump(), null, 1).slice(0, 3000));
}

// The focus is on some widget on top, with the ring drawn around it (after a dialog closed, a
// resize, a language switch).
async function focusShown(game, what, within = (w) => true) {
  const found = await game.until(`the focus shown ${what}`, (d) => {
    const f = focusOf(d);
    return f && f.onTop && within(f) && f;
  });
  const ring = await game.page.evaluate(() => Module.focusRing());
  assert.equal(ring, found.path, `the ring is around the focused widget ${what}`);
  return found;
}

// From the sofa, some three metres off a TV, letters under this many CSS pixels are hard to read.
const SOFA_LETTERS = 18;

// Every text shown (or those of one part of the screen) is at least the sofa's size.
async function readable(game, what, part = () => true) {
  // Measured at rest: a banner that grows in is small for a moment.
  const read = async () => JSON.parse(await game.page.evaluate(() => Module.textDump())).filter(part);
  let texts = await read();
  for (let look = 0; look < 20; ++look) {
    await sleep(250);
    const again = await read();
    const same = JSON.stringify(again) === JSON.stringify(texts);
    texts = again;
    if (same) break;
  }
  assert.ok(texts.length > 0, `no text shown on ${what}`);
  const small = texts.filter((t) => t.size < SOFA_LETTERS - 0.5);
  assert.deepEqual(small, [], `texts on ${what} too small to read from the sofa`);
  return texts;
}

async function addPlayerBy(game, hands, name) {
  await focusOn(game, hands, 'AddPlayer');
  await hands.press('ok');
  // A new row, or the empty one Enter after the last name opened: either takes the typing.
  await game.until(`a name field for ${name}`, (d) =>
    d.widgets.some((w) => w.name === 'Name' && w.focused && w.label === ''));
  // A remote's text comes from the TV's own keyboard: typed keys, as a keyboard sends them.
  // Backspace in the name takes a letter back (it is Back only where nobody types).
  await game.page.keyboard.type(name + 'x', { delay: 20 });
  await game.until(`the name ${name}x`, (d) => Game.find(d, 'Name', (w) => w.label === name + 'x'));
  await game.page.keyboard.press('Backspace');
  await game.until(`the name ${name}`, (d) => Game.find(d, 'Name', (w) => w.label === name));
  assert.ok(!Game.find(await game.dump(), 'HowToPlayCard/Card/Close'), 'Backspace in a name opened nothing');
  await game.page.keyboard.press('Enter');
  // Enter goes on from the name (to a new row for one more): wait until it has.
  await game.until(`the typing gone on from ${name}`, (d) =>
    !d.widgets.some((w) => w.name === 'Name' && w.focused && w.label === name));
}

const onTopOf = (dialog) => (w) => w.path.includes(dialog + '/');

// Back goes to the top dialog alone: the card over the menu closes, the menu stays; Back again
// closes the menu. The page stays where it is all the while.
async function backUnderDialogs(game, hands, address) {
  const history = await game.page.evaluate(() => history.length);
  await hands.press(hands instanceof Pad ? 'start' : 'back');
  await game.widget('MatchMenu/Card/Resume');
  await focusShown(game, 'in the match menu', onTopOf('MatchMenu'));
  await focusOn(game, hands, 'MatchMenu/Card/HowToPlay');
  await hands.press('ok');
  await game.widget('HowToPlayCard/Card/Close');
  await focusShown(game, 'on the card', onTopOf('HowToPlayCard'));
  await hands.press('back');
  await game.until('the card closed, the menu still open', (d) =>
    !Game.find(d, 'HowToPlayCard/Card/Close') && Game.find(d, 'MatchMenu/Card/Resume', (w) => w.onTop));
  await focusShown(game, 'back in the menu', onTopOf('MatchMenu'));
  await hands.press('back');
  await game.until('the board again', (d) => !Game.find(d, 'MatchMenu/Card/Resume') && Game.find(d, 'Dice Button', (w) => w.onTop));
  assert.ok(game.page.url().startsWith(address), 'the page stayed');
  assert.equal(await game.page.evaluate(() => history.length), history, 'Back added no page to the history');
}

// Throws with OK and answers every message with OK until the podium shows.
async function playToPodium(game, hands, onMessage, seconds = 150) {
  const end = Date.now() + seconds * 1000;
  let throws = 0, answers = 0, unheard = 0;
  while (Date.now() < end) {
    const dump = await game.dump();
    if (Game.find(dump, 'PlayAgain', (w) => w.enabled && w.onTop)) return { throws, answers, unheard };
    const accept = Game.find(dump, ACCEPT, (w) => w.onTop && w.enabled);
    const dice = Game.find(dump, 'Dice Button', (w) => w.enabled && w.onTop);
    if (accept) {
      if (!answers && !unheard) onMessage(await readable(game, 'the task message', (t) => t.path.includes('MessagePanel/')));
      // A message takes the focus: OK answers it.
      await focusShown(game, 'on the message', onTopOf('MessagePanel'));
      await hands.press('ok');
      ++answers;
      const gone = await game.until('the message to go', (d) => !Game.find(d, ACCEPT, (w) => w.onTop), 5)
        .then(() => true, () => false);
      // Seen once in a while with the pad on a busy machine: the press went unheard (down and up
      // between two frames). Counted, and pressed again.
      if (!gone) {
        --answers;
        assert.ok(++unheard <= 3, 'OK on a message went unheard three times');
      }
    } else if (dice) {
      await hands.press('ok');
      ++throws;
      await game.until('the throw to start', (d) => !Game.find(d, 'Dice Button', (w) => w.enabled && w.onTop) ||
                       Game.find(d, ACCEPT, (w) => w.onTop), STEP_SECONDS).catch(() => {});
    } else {
      await sleep(150);
    }
  }
  assert.fail(`no podium within ${seconds} s (${throws} throws, ${answers} answers)`);
}

// A match from the first start to Play again, by the remote (or the pad) alone.
async function fromTheSofa(browser, address, viewport, label, { pad = false, rest = false } = {}) {
  const page = await newPage(browser);
  if (pad) await page.evaluateOnNewDocument(fakePad);
  await page.setViewport(viewport);
  const game = new Game(page, false);
  await page.goto(address + '?lang=English');
  if (pad) await page.evaluate(() => window.testPad.connect());
  await game.until('the setup screen', (d) => d.scene === 'CustomizeGame' && Game.find(d, 'AddPlayer'), LOAD_SECONDS);
  const hands = pad ? new Pad(game) : new Remote(game);

  // The first start calls for the how-to-play card: it opens and closes by the remote.
  await focusOn(game, hands, 'HowToPlayButton');
  await hands.press('ok');
  await game.widget('HowToPlayCard/Card/Close');
  await focusShown(game, 'on the card', onTopOf('HowToPlayCard'));
  await hands.press('back');
  await game.until('the card to close', (d) => !Game.find(d, 'HowToPlayCard/Card/Close'));
  const after = await focusShown(game, 'after the card closed');
  assert.equal(after.name, 'HowToPlayButton', 'the focus went back where it was');

  // The names come from the TV's own keyboard (a pad has no letters); the rest by the hands.
  const [first, second] = pad ? ['Ann', 'Cy'] : ['Zoë', 'Bob'];
  await addPlayerBy(game, hands, first);
  await addPlayerBy(game, hands, second);
  // Back on the setup screen asks whether to quit; Back again says no: the page and the players
  // stay, and the focus is back where it was.
  const beforeBack = await focusShown(game, 'before Back on the setup screen');
  await hands.press('back');
  await game.until('the question whether to quit', (d) => d.widgets.some((w) => w.path.includes('QuitPanel/') && w.onTop));
  await focusShown(game, 'on the question', onTopOf('QuitPanel'));
  await hands.press('back');
  await game.until('the question to go', (d) => !d.widgets.some((w) => w.path.includes('QuitPanel/') && w.onTop));
  assert.equal((await focusShown(game, 'after the question')).path, beforeBack.path);
  // Both names stay (with the empty row Enter offered after the last: the start leaves it out).
  assert.deepEqual((await game.dump()).widgets.filter((w) => w.name === 'Name' && w.label !== '').map((w) => w.label), [first, second]);
  assert.ok(page.url().startsWith(address), 'the page stayed');

  // A resize (the TV's browser leaving its full screen) keeps the focus where it was.
  const before = await focusShown(game, 'before a resize');
  await page.setViewport({ ...viewport, width: 1280, height: 720 });
  await game.until('the setup laid out again', (d) => Game.find(d, 'AddPlayer', (w) => w.x + w.width <= 1280));
  assert.equal((await focusShown(game, 'after a resize')).path, before.path);
  await page.setViewport(viewport);
  assert.equal((await focusShown(game, 'after the full screen again')).path, before.path);

  // A language switch keeps the focus on the button that switched it, and back again.
  for (const [language, caption] of [['Polish', 'Gramy!'], ['English', 'Let’s play!']]) {
    await focusOn(game, hands, language);
    await hands.press('ok');
    await game.until(`the setup screen in ${language}`, (d) => Game.find(d, 'StartGame', (w) => w.label.includes(caption.slice(0, 4))));
    assert.equal((await focusShown(game, `after switching to ${language}`)).name, language);
  }

  await focusOn(game, hands, 'Quick');
  await hands.press('ok');
  const smallest = {};
  const note = (what, texts) => { smallest[what] = texts.reduce((a, t) => (t.size < a.size ? t : a)); };
  note('setup', await readable(game, 'the setup screen'));
  await game.shot(pad ? 'web-pad-setup.png' : 'web-tv-setup.png');
  await focusOn(game, hands, 'StartGame');
  await hands.press('ok');
  await game.until(`the Quick board with ${first} to throw`, (d) => d.scene === 'Quick' && diceFor(first)(d), LOAD_SECONDS);
  await focusShown(game, 'on the board');
  // The board's captions (on the fields) are among these.
  const boardTexts = await readable(game, 'the board');
  assert.ok(boardTexts.some((t) => t.path.startsWith('Track/')), 'the fields\' captions are measured');
  note('board', boardTexts);

  if (rest) {
    // Waiting for the throw, the page at 4K rests as on a phone.
    await sleep(5500);
    const before = await game.frames();
    await sleep(2000);
    const rested = (await game.frames()) - before;
    assert.ok(rested < 60, `${rested} frames in 2 s while the board waits`);
  }

  await backUnderDialogs(game, hands, address);
  await focusShown(game, 'on the board after the menu');
  if (!pad) {
    // The TV's own Back keys are Back as well, and none of them leaves the page (the browser's
    // own keys as a remote sends them: puppeteer knows neither).
    const client = await page.createCDPSession();
    const tvKey = async (key, code, keyCode) => {
      for (const type of ['rawKeyDown', 'keyUp'])
        await client.send('Input.dispatchKeyEvent', { type, key, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode });
    };
    const keys = { BrowserBack: () => tvKey('BrowserBack', 'BrowserBack', 166), GoBack: () => tvKey('GoBack', '', 461),
                   Backspace: () => game.page.keyboard.press('Backspace') };
    for (const [key, press] of Object.entries(keys)) {
      await press();
      await game.widget('MatchMenu/Card/Resume').catch((e) => { throw new Error(`${key}: ${e.message}`); });
      await game.page.keyboard.press('Escape');
      await game.until(`the menu closed after ${key}`, (d) => !Game.find(d, 'MatchMenu/Card/Resume') && Game.find(d, 'Dice Button', (w) => w.onTop));
      assert.ok(page.url().startsWith(address), `the page stayed after ${key}`);
    }
  }

  const played = await playToPodium(game, hands, (texts) => note('message', texts));
  await game.shot(pad ? 'web-pad-podium.png' : 'web-tv-podium.png');
  await focusShown(game, 'on the podium');
  note('podium', await readable(game, 'the podium'));
  await focusOn(game, hands, 'PlayAgain');
  await hands.press('ok');
  await game.until('a new match on the Quick board', (d) => d.scene === 'Quick' && !Game.find(d, 'PlayAgain') &&
                   Game.find(d, 'Dice Button', (w) => w.enabled), LOAD_SECONDS);
  assert.deepEqual(game.problems, [], 'nothing went wrong in the page');
  await page.close();
  const sizes = Object.entries(smallest).map(([what, t]) => `${what} ${t.size.toFixed(0)} ("${t.text.slice(0, 16)}")`).join(', ');
  console.log(`ok - ${label}: set up, played to the podium (${played.throws} throws, ${played.answers} messages${played.unheard ? `, ${played.unheard} OK unheard` : ''}) and again; smallest letters (CSS px): ${sizes}`);
}

const { server, address } = await serve(options.site, 0);
const browser = await launch();
let failed = false;
try {
  const runs = (name) => !options.only || options.only === name;
  if (runs('phone')) await playAndContinue(browser, address, PHONE, 'phone 390x844, touch');
  const screenshots = options.screenshots;
  options.screenshots = undefined; // the docs show the phone
  if (runs('laptop')) await playAndContinue(browser, address, LAPTOP, 'laptop 1280x720, mouse');
  options.screenshots = screenshots;
  if (runs('refused')) await refusedEverything(browser, address);
  if (runs('killed')) await tabsKilled(browser, address);
  if (runs('tv')) await fromTheSofa(browser, address, TV, 'TV 1920x1080, remote keys');
  options.screenshots = undefined; // the docs show the TV at 1080p
  if (runs('tv')) await fromTheSofa(browser, address, TV_4K, 'TV 3840x2160, remote keys', { rest: true });
  if (runs('pad')) await fromTheSofa(browser, address, TV, 'TV 1920x1080, game pad', { pad: true });
  options.screenshots = screenshots;
} catch (error) {
  failed = true;
  console.error('not ok -', error.message);
} finally {
  await browser.close();
  server.close();
}
process.exit(failed ? 1 : 0);
