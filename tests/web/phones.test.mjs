// Phones join the game's window at the table and play as a group would. The game runs for real
// in a window on a private X server (Xvfb), found and worked through its widget dump (--ui-dump)
// with the real mouse and keys (xdotool); the phones are Debian's Chromium at 390 x 844 with
// touch, on the page the game serves on 127.0.0.1. Two phones join with a name, a colour and a
// selfie (the file input, a large picture the page scales down) and play a match to the podium
// against a player on the shared screen, through a language switch and the TV's match menu opened
// over a phone's throw; Play again; a phone leaves mid-match; the program is closed and opened
// again with --continue, the phones take their seats again from the match menu's panel, and a
// reloaded page gets its seat back by itself.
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
let gameSaid = []; // this run of the program's output
const everSaid = []; // every run's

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

async function openPage(context, url, name) {
  const page = await context.newPage();
  await page.setViewport(PHONE);
  const p = { page, name, problems: [], throws: 0, tasks: 0 };
  page.on('pageerror', (e) => p.problems.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') p.problems.push(m.text()); });
  await page.goto(url);
  return p;
}

// A new player: a name, a colour and a selfie.
async function phone(context, url, name, colour) {
  const p = await openPage(context, url, name);
  const { page } = p;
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
  return p;
}

// A player of a match under way: the page offers the free seats; the player taps their name.
async function takeSeat(context, url, name, seats) {
  const p = await openPage(context, url, name);
  const { page } = p;
  await page.waitForSelector('#seats:not([hidden])', { timeout: STEP_SECONDS * 1000 });
  const offered = await page.$$eval('#seatList button', (b) => b.map((e) => e.textContent));
  assert.deepEqual(offered, seats, `${name}'s phone is offered the free seats`);
  assert.ok(!(await visible(page, '#join')), 'no new player joins a match under way');
  await shot(page, 'phone-seats');
  const [button] = await page.$$(`xpath/.//button[@class="seat" and text()="${name}"]`);
  await button.tap();
  await page.waitForSelector('#seats[hidden]', { timeout: STEP_SECONDS * 1000 });
  return p;
}

const secretOf = (p) => p.page.evaluate(() => Object.entries(localStorage)
  .filter(([key]) => key.startsWith('ombrelune-secret-')).map(([, value]) => value));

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
const textOf = (page, selector) => page.$eval(selector, (e) => e.textContent).catch(() => '');

function startGame(display, extra = []) {
  gameSaid = [];
  game = spawn(path.resolve(options.game), [
    '--data-dir', path.join(work, 'data'), '--ui-dump', dumpFile, '--size', '1280x720',
    '--lang', 'English', '--camera', 'none', '--phones-port', '0', '--seed', '26', ...extra],
  { env: { ...process.env, DISPLAY: display, SDL_AUDIODRIVER: 'dummy' }, stdio: ['ignore', 'pipe', 'pipe'] });
  const heard = (d) => { gameSaid.push(String(d)); everSaid.push(String(d)); };
  game.stdout.on('data', heard);
  game.stderr.on('data', heard);
}

// The window closes (as its close button does): the program saves and ends.
async function closeGame() {
  const ended = new Promise((resolve) => game.once('exit', resolve));
  game.kill('SIGTERM');
  await ended;
  game = null;
  rmSync(dumpFile, { force: true });
}

// The address the screen shows, as this run of the game says it, on 127.0.0.1.
async function joinLink() {
  const link = await untilSaid(/Phones: join at (http:\S+)/);
  const { port, pathname } = new URL(link[1]);
  return `http://127.0.0.1:${port}${pathname}`;
}

// Plays on as the group would: a phone throws on its player's turn and answers its tasks, the
// players without a phone throw with Space and read their tasks on the screen; until stop()
// says so or the podium shows. `each` looks at every round first (it may act itself).
async function play(display, phones, shared, { stop = async () => false, each = async () => false } = {}) {
  const end = Date.now() + MATCH_SECONDS * 1000;
  while (Date.now() < end) {
    if (await stop()) return;
    const d = dump();
    if (find(d, 'BackToMenu', (w) => w.enabled && w.onTop)) return;
    let acted = await each(d);
    for (const p of phones) {
      if (acted) break;
      if (await visible(p.page, '#pad')) {
        if (p.throws === 0) await shot(p.page, 'phone-swipe-pad');
        if (p.throws === 0 && p.name === 'Ann' && options.screenshots)
          execFileSync('import', ['-display', display, '-window', 'root',
                                  path.join(options.screenshots, 'shared-screen-board.png')]);
        await swipe(p);
        p.throws++;
        acted = true;
      } else if (await visible(p.page, '#task')) {
        if (p.tasks === 0) await shot(p.page, 'phone-task');
        if (await visible(p.page, '#startClock')) {
          // A task with a clock: started from the phone, and its seconds shown there.
          await p.page.tap('#startClock');
          await p.page.waitForSelector('#clock:not([hidden])', { timeout: STEP_SECONDS * 1000 });
          if (!p.clocks && options.screenshots) {
            await sleep(1200); // a second gone
            await shot(p.page, 'phone-clock');
          }
          p.clocks = (p.clocks || 0) + 1;
        }
        await p.page.tap('#done');
        p.tasks++;
        acted = true;
      }
    }
    if (!acted) {
      const accept = find(d, 'Accept', (w) => w.enabled && w.onTop);
      const dice = find(d, 'Dice Button', (w) => w.enabled && w.onTop &&
                        Object.keys(shared).some((name) => w.label.startsWith(name)));
      if (accept && !(await anyPhoneTask(phones))) {
        await sleep(400); // a phone's task shows a moment after the screen's
        if (!(await anyPhoneTask(phones)) && find(dump(), 'Accept', (w) => w.enabled && w.onTop)) click(display, accept);
      } else if (dice) {
        xdotool(display, 'key', 'space');
        shared[Object.keys(shared).find((name) => dice.label.startsWith(name))]++;
      }
    }
    await sleep(acted ? 400 : 150);
  }
  assert.fail(`the match did not end within ${MATCH_SECONDS} s`);
}

// The TV's match menu opens while Ann's throw is open on her phone: her swipe under the menu
// does nothing, and once the menu is closed her throw is open again.
async function menuOverAThrow(display, ann) {
  xdotool(display, 'key', 'Escape');
  await until('the match menu', ready('Resume'));
  await ann.page.waitForSelector('#pad[hidden]', { timeout: STEP_SECONDS * 1000 });
  // The swipe the page had begun as the menu opened, for the throw it was told of.
  await ann.page.evaluate(() => send({ type: 'swipe', turn, x: 0.1, y: 0.9 }));
  await untilSaid(/Phones: ignored a (swipe while a dialog covers the board|late swipe from Ann)/);
  click(display, await until('Resume', ready('Resume')));
  await ann.page.waitForSelector('#pad:not([hidden])', { timeout: STEP_SECONDS * 1000 });
}

// A language switch on the TV: the phones' words follow at once, and back.
async function switchLanguage(display, phones) {
  click(display, await until('the Polish button', ready('Polish')));
  for (const p of phones)
    await p.page.waitForFunction(() => document.querySelector('[data-word=swipe]').textContent.startsWith('Przeciągnij'),
                                 { timeout: STEP_SECONDS * 1000 });
  click(display, await until('the English button', ready('English')));
  for (const p of phones)
    await p.page.waitForFunction(() => document.querySelector('[data-word=swipe]').textContent.startsWith('Swipe'),
                                 { timeout: STEP_SECONDS * 1000 });
}

async function main() {
  const display = await startX();
  startGame(display);

  // Joining opens from the setup screen; the address is shown as text beside the code.
  click(display, await until('the Join with phones button', ready('JoinWithPhones')));
  const url = await joinLink();

  browser = await launch();
  const annContext = await browser.createBrowserContext();
  const bobContext = await browser.createBrowserContext();
  const ann = await phone(annContext, url, 'Ann', 1);
  const bob = await phone(bobContext, url, 'Bob', 4);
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

  // The match to the podium; on the way, the TV's language and its menu over Ann's throw.
  await until('the board', ready('Dice Button'));
  await switchLanguage(display, [ann, bob]);
  const shared = { Cy: 0 };
  let menuTried = false;
  await play(display, [ann, bob], shared, {
    each: async () => {
      if (menuTried || !(await visible(ann.page, '#pad'))) return false;
      menuTried = true;
      await menuOverAThrow(display, ann);
      return false;
    },
  });
  await until('the podium', ready('BackToMenu'), 5);
  assert.ok(menuTried, "the menu opened over Ann's throw");
  for (const p of [ann, bob]) assert.ok(p.throws > 0, `${p.name} threw from the phone`);
  assert.ok(shared.Cy > 0, 'Cy threw on the shared screen');
  console.log(`phones: a match to the podium; throws Ann ${ann.throws}, Bob ${bob.throws}, Cy ${shared.Cy}; ` +
              `clocks started on phones ${(ann.clocks || 0) + (bob.clocks || 0)}`);

  // Play again: the same phones play on. Bob's phone leaves once he has thrown from it; he
  // throws on the shared screen from then on.
  click(display, await until('Play again', ready('PlayAgain')));
  await until('the board again', (d) => find(d, 'Dice Button') && !find(d, 'BackToMenu', (w) => w.onTop));
  const bobBefore = bob.throws;
  await play(display, [ann, bob], shared, { stop: async () => bob.throws > bobBefore });
  const secrets = [...await secretOf(ann), ...await secretOf(bob)];
  assert.equal(secrets.length, 2, 'each phone keeps its secret');
  for (const p of [ann, bob]) assert.deepEqual(p.problems, [], `${p.name}'s page had no errors`);
  await bob.page.close();
  await untilSaid(/Bob's phone went away/);
  shared.Bob = 0;
  await play(display, [ann], shared, { stop: async () => shared.Bob > 0 });
  console.log('phones: Play again; Bob left mid-match and threw on the shared screen');

  // The program is closed and opened again on the saved match: the phones' pages lose their
  // room, and the phones scan the new code that the match menu's panel shows.
  await closeGame();
  startGame(display, ['--continue']);
  await until('the continued board', (d) => find(d, 'Dice Button'));
  xdotool(display, 'key', 'Escape');
  click(display, await until("the match menu's Join with phones", ready('Phones')));
  const again = await joinLink();
  assert.notEqual(again, url, 'a new run opens a new room');
  const annBack = await takeSeat(annContext, again, 'Ann', ['Ann', 'Bob', 'Cy']);
  // The old page, long lost by now, says to scan the code again.
  // (Polled by time: a page behind another draws no frames.)
  await ann.page.waitForFunction(() => document.querySelector('#line').textContent.startsWith('Still lost?'),
                                 { timeout: STEP_SECONDS * 1000, polling: 250 });
  await ann.page.close();
  const bobBack = await takeSeat(bobContext, again, 'Bob', ['Bob', 'Cy']);
  await untilSaid(/Bob's seat was taken from a phone/);
  // Ann's page reloads: her seat comes back with no one touching the TV.
  await annBack.page.reload();
  await untilSaid(/Ann's phone is back/);
  await annBack.page.waitForFunction(() => document.querySelector('#line').textContent !== '',
                                     { timeout: STEP_SECONDS * 1000 });
  assert.ok(!(await visible(annBack.page, '#seats')) && !(await visible(annBack.page, '#join')),
            'the reloaded page is in, as Ann');
  assert.equal(await textOf(annBack.page, '#title'), 'Ann');
  // Ann opens the page a second time on her phone: the new tab plays, the old one says so and
  // stays quiet; back in the old tab (the new one closed), it plays again.
  const second = await openPage(annContext, again, 'Ann');
  const playing = (page) => page.waitForFunction(
    () => socket.readyState === WebSocket.OPEN && joined && !document.querySelector('#line').textContent.includes('another tab'),
    { timeout: STEP_SECONDS * 1000, polling: 250 });
  await playing(second.page);
  await annBack.page.waitForFunction(() => document.querySelector('#line').textContent.includes('another tab'),
                                     { timeout: STEP_SECONDS * 1000, polling: 250 });
  await sleep(1500); // longer than the old tab's first reconnect would wait
  assert.ok(await second.page.evaluate(() => socket.readyState === WebSocket.OPEN),
            'the old tab does not take the seat back by itself');
  assert.equal(await textOf(second.page, '#title'), 'Ann', 'the second tab is Ann');
  await second.page.close();
  await annBack.page.bringToFront();
  await annBack.page.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
  await playing(annBack.page);
  assert.deepEqual(second.problems, [], 'the second tab had no errors');
  // Bob's connection drops (the Wi-Fi gone for a moment): his page comes back by itself.
  await bobBack.page.evaluate(() => socket.close());
  await untilSaid(/Bob's phone is back/);
  click(display, await until('the panel\'s close button', ready('PhonesPanel/Card/Close')));
  click(display, await until('Resume', ready('Resume')));
  await play(display, [annBack, bobBack], { Cy: 0 },
             { stop: async () => annBack.throws > 0 && bobBack.throws > 0 });
  for (const p of [annBack, bobBack]) assert.deepEqual(p.problems, [], `${p.name}'s page had no errors`);
  secrets.push(...await secretOf(annBack), ...await secretOf(bobBack));
  const said = everSaid.join('');
  for (const secret of secrets) assert.ok(!said.includes(secret), 'no secret in the log');
  console.log('phones: after a restart both phones took their seats again and threw; a reload kept its seat');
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
