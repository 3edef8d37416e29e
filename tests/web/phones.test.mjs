// Two phones join the game's window at the table and play a match to the podium against a
// player on the shared screen. The game runs for real in a window on a private X server (Xvfb),
// found and worked through its widget dump (--ui-dump) with the real mouse and keys (xdotool);
// the phones are Debian's Chromium at 390 x 844 with touch, on the page the game serves on
// 127.0.0.1: each joins with a name, a colour and a selfie (the file input, a large picture the
// page scales down), and throws with a swipe on its pad on its own turn.
//   node tests/web/phones.test.mjs [--game build/ci/ombrelune] [--screenshots DIR]
import { launch } from './browser.mjs';
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { parseArgs } from 'node:util';

const { values: options } = parseArgs({
  options: {
    game: { type: 'string', default: 'build/ci/ombrelune' },
    screenshots: { type: 'string' },
  },
});

const PHONE = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
const STEP_SECONDS = 20;
const MATCH_SECONDS = 240; // a fail-safe: a match on the Quick board takes about a minute
const SELFIE = path.resolve('docs/setup.png'); // a large picture: the page scales it down
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const work = mkdtempSync(path.join(os.tmpdir(), 'ombrelune-phones-'));
const dumpFile = path.join(work, 'ui.json');
let xvfb, game, browser;
const gameSaid = [];

// A private X server; its display number comes back on a pipe.
async function startX() {
  xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x720x24', '-nolisten', 'tcp'],
               { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const display = await new Promise((resolve, reject) => {
    let text = '';
    xvfb.stdio[3].on('data', (d) => {
      text += d;
      if (text.includes('\n')) resolve(':' + text.trim());
    });
    xvfb.on('exit', () => reject(new Error('Xvfb did not start')));
  });
  return display;
}

function xdotool(display, ...args) {
  execFileSync('xdotool', args, { env: { ...process.env, DISPLAY: display } });
}

function dump() {
  try {
    return JSON.parse(readFileSync(dumpFile, 'utf8'));
  } catch {
    return { scene: '', widgets: [] };
  }
}

const find = (d, name, test = () => true) =>
  d.widgets.find((w) => (w.name === name || w.path.endsWith('/' + name)) && test(w));

async function until(what, check, seconds = STEP_SECONDS) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const found = check(dump());
    if (found) return found;
    if (Date.now() > end) break;
    await sleep(100);
  }
  assert.fail(`${what} did not come within ${seconds} s; the screen showed:\n` +
              JSON.stringify(dump(), null, 1).slice(0, 3000) + '\nthe game said:\n' + gameSaid.join('').slice(-3000));
}

async function untilSaid(pattern, seconds = STEP_SECONDS) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const found = gameSaid.join('').match(pattern);
    if (found) return found;
    await sleep(100);
  }
  assert.fail(`the game never said ${pattern}; it said:\n` + gameSaid.join('').slice(-3000));
}

const ready = (name, test) => (d) => find(d, name, (w) => w.enabled && w.onTop && (!test || test(w)));

function click(display, w) {
  xdotool(display, 'mousemove', String(Math.round(w.x + w.width / 2)), String(Math.round(w.y + w.height / 2)), 'click', '1');
}

async function phone(context, url, name, colour) {
  const page = await context.newPage();
  await page.setViewport(PHONE);
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
  await page.goto(url);
  await page.waitForSelector('#join:not([hidden])', { timeout: STEP_SECONDS * 1000 });
  await shot(page, 'phone-join');
  await page.type('#name', name);
  await page.tap(`#colours button:nth-child(${colour + 1})`);
  const input = await page.$('#selfie');
  await input.uploadFile(SELFIE);
  await page.waitForSelector('#preview:not([hidden])', { timeout: STEP_SECONDS * 1000 });
  // The picture the page will send: at most 512 pixels across.
  const side = await page.$eval('#preview', (img) => new Promise((resolve) => {
    const check = () => (img.naturalWidth ? resolve(Math.max(img.naturalWidth, img.naturalHeight)) : setTimeout(check, 50));
    check();
  }));
  assert.ok(side > 0 && side <= 512, `the selfie is ${side} px across`);
  await shot(page, 'phone-selfie');
  await page.tap('#joinButton');
  await page.waitForSelector('#join[hidden]', { timeout: STEP_SECONDS * 1000 });
  return { page, name, problems, throws: 0, tasks: 0 };
}

async function shot(page, name) {
  if (!options.screenshots) return;
  mkdirSync(options.screenshots, { recursive: true });
  await page.screenshot({ path: path.join(options.screenshots, `${name}.png`) });
}

// A flick up the pad with a finger, as a player throws.
async function swipe(p) {
  const pad = await p.page.$('#pad');
  const box = await pad.boundingBox();
  const x = box.x + box.width / 2, from = box.y + box.height * 0.8, to = box.y + box.height * 0.15;
  await p.page.touchscreen.touchStart(x, from);
  for (let i = 1; i <= 6; ++i) {
    await sleep(12);
    await p.page.touchscreen.touchMove(x + i * 6, from + (to - from) * i / 6);
  }
  await p.page.touchscreen.touchEnd();
}

const visible = (page, selector) => page.$eval(selector, (e) => !e.hidden).catch(() => false);

async function main() {
  const display = await startX();
  game = spawn(path.resolve(options.game), [
    '--data-dir', path.join(work, 'data'), '--ui-dump', dumpFile, '--size', '1280x720',
    '--lang', 'English', '--camera', 'none', '--phones-port', '0', '--seed', '26'],
  { env: { ...process.env, DISPLAY: display, SDL_AUDIODRIVER: 'dummy' }, stdio: ['ignore', 'pipe', 'pipe'] });
  game.stdout.on('data', (d) => gameSaid.push(String(d)));
  game.stderr.on('data', (d) => gameSaid.push(String(d)));

  // Joining opens from the setup screen; the address is shown as text beside the code.
  click(display, await until('the Join with phones button', ready('JoinWithPhones')));
  // The address the screen shows, as the game says it.
  const link = await untilSaid(/Phones: join at (http:\S+)/);
  const { port, pathname } = new URL(link[1]);
  const url = `http://127.0.0.1:${port}${pathname}`;

  browser = await launch();
  const ann = await phone(await browser.createBrowserContext(), url, 'Ann', 1);
  const bob = await phone(await browser.createBrowserContext(), url, 'Bob', 4);
  const phones = [ann, bob];
  await untilSaid(/Ann's selfie is on their row/);
  await untilSaid(/Bob's selfie is on their row/);
  if (options.screenshots) {
    // The shared screen with the code, the address and the count, as the room sees it.
    xdotool(display, 'mousemove', '5', '5');
    await sleep(800);
    execFileSync('import', ['-display', display, '-window', 'root',
                            path.join(options.screenshots, 'shared-screen-qr.png')]);
  }

  // Back to the screen: the phones' rows are there; Cy types a name on the shared screen.
  click(display, await until('the panel\'s close button', ready('PhonesPanel/Card/Close')));
  await until('the rows of the phones', (d) => find(d, 'Name', (w) => w.label === 'Bob'));
  click(display, await until('Add player', ready('AddPlayer')));
  await sleep(300);
  xdotool(display, 'type', 'Cy');
  await until('Cy typed', (d) => find(d, 'Name', (w) => w.label === 'Cy'));
  click(display, await until('the Quick board', ready('Quick')));
  click(display, await until('Start', ready('StartGame')));

  // The match: each phone throws on its own turn; Cy throws with the keyboard's Space.
  const end = Date.now() + MATCH_SECONDS * 1000;
  let cyThrows = 0;
  while (Date.now() < end) {
    const d = dump();
    if (find(d, 'BackToMenu', (w) => w.enabled && w.onTop)) break;
    let acted = false;
    for (const p of phones) {
      if (await visible(p.page, '#pad')) {
        if (p.throws === 0) await shot(p.page, 'phone-swipe-pad');
        if (p.throws === 0 && p === ann && options.screenshots)
          execFileSync('import', ['-display', display, '-window', 'root',
                                  path.join(options.screenshots, 'shared-screen-board.png')]);
        await swipe(p);
        p.throws++;
        acted = true;
      } else if (await visible(p.page, '#task')) {
        if (p.tasks === 0) await shot(p.page, 'phone-task');
        await p.page.tap('#done');
        p.tasks++;
        acted = true;
      }
    }
    if (!acted) {
      const accept = find(d, 'Accept', (w) => w.enabled && w.onTop);
      const dice = find(d, 'Dice Button', (w) => w.enabled && w.onTop && w.label.startsWith('Cy'));
      if (accept && !(await anyPhoneTask(phones))) {
        await sleep(400); // a phone's task shows a moment after the screen's
        if (!(await anyPhoneTask(phones)) && find(dump(), 'Accept', (w) => w.enabled && w.onTop)) click(display, accept);
      } else if (dice) {
        xdotool(display, 'key', 'space');
        cyThrows++;
      }
    }
    await sleep(acted ? 600 : 250);
  }
  await until('the podium', ready('BackToMenu'), 5);
  for (const p of phones) {
    assert.ok(p.throws > 0, `${p.name} threw from the phone`);
    assert.deepEqual(p.problems, [], `${p.name}'s page had no errors`);
  }
  assert.ok(cyThrows > 0, 'Cy threw on the shared screen');
  const said = gameSaid.join('');
  assert.ok(!said.includes(ann.secret ?? '\u0000'), 'no secret in the log');
  console.log(`phones: a match to the podium; throws Ann ${ann.throws}, Bob ${bob.throws}, Cy ${cyThrows}`);
  console.log('1 passed, 0 failed');
}

async function anyPhoneTask(phones) {
  for (const p of phones) if (await visible(p.page, '#task')) return true;
  return false;
}

try {
  await main();
} catch (e) {
  console.error(e);
  console.log('0 passed, 1 failed');
  process.exitCode = 1;
} finally {
  await browser?.close();
  game?.kill('SIGTERM');
  await sleep(300);
  xvfb?.kill('SIGTERM');
  rmSync(work, { recursive: true, force: true });
}
