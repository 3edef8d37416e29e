// The browser build's figures, each against a floor measured in the same run (an empty SDL page
// built the same way, bench/web/EmptyPage.cpp), in Debian's Chromium on 127.0.0.1:
//   - page load to the first drawn frame (median of a few fresh loads);
//   - CPU of every browser process while the board waits for a swipe, against the empty page
//     presenting nothing (goal <= 1.5x);
//   - what a first visit downloads, gzipped (goal <= 3.5 MB).
//   node bench/web/web_bench.mjs [--site build/web] [--floor build/web-cmake/bench-site]
import { launch } from '../../tests/web/browser.mjs';
import { serve } from '../../scripts/serve-web.mjs';
import { readFileSync, readdirSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { parseArgs } from 'node:util';

const { values: options } = parseArgs({
  options: {
    site: { type: 'string', default: 'build/web' },
    floor: { type: 'string', default: 'build/web-cmake/bench-site' },
    rounds: { type: 'string', default: '3' },
    seconds: { type: 'string', default: '10' },
    // The board waits with the music switched off: what the frames cost without the sound's.
    muted: { type: 'boolean', default: false },
  },
});
const ROUNDS = Number(options.rounds);
const IDLE_SECONDS = Number(options.seconds);
const PHONE = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
const CPU_GOAL = 1.5;
const TRANSFER_GOAL_MB = 3.5;
const TICKS_PER_SECOND = 100; // USER_HZ on Linux

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// CPU ticks (user + system) of a process and everything under it, in all and by Chromium's
// process type (browser, renderer, gpu-process, utility: the audio service among them).
function treeTicks(root) {
  const parents = new Map(), ticks = new Map(), types = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(name), Number(fields[1]));
      ticks.set(Number(name), Number(fields[11]) + Number(fields[12]));
      const type = readFileSync(`/proc/${name}/cmdline`, 'utf8').match(/--type=([a-z-]+)/);
      const service = readFileSync(`/proc/${name}/cmdline`, 'utf8').match(/--utility-sub-type=([a-zA-Z.]+)/);
      types.set(Number(name), type ? type[1] + (service ? ` (${service[1].split('.').pop()})` : '') : 'browser');
    } catch { /* gone meanwhile */ }
  }
  const byType = {};
  for (const [pid, t] of ticks) {
    for (let p = pid; p > 1; p = parents.get(p) ?? 0) {
      if (p === root) {
        const type = types.get(pid);
        byType[type] = (byType[type] || 0) + t;
        break;
      }
    }
  }
  return byType;
}

const sum = (byType) => Object.values(byType).reduce((a, b) => a + b, 0);
function spent(before, after) {
  const out = {};
  for (const type of Object.keys(after)) out[type] = ((after[type] || 0) - (before[type] || 0)) / TICKS_PER_SECOND;
  return out;
}

async function firstFrameMs(address) {
  const browser = await launch();
  try {
    const page = await (await browser.createBrowserContext()).newPage();
    await page.setViewport(PHONE);
    await page.goto(address);
    await page.waitForFunction(() => window.ombreluneFirstFrameAt > 0, { timeout: 120000 });
    return await page.evaluate(() => window.ombreluneFirstFrameAt);
  } finally {
    await browser.close();
  }
}

// The game: two players and the board, waiting for the die to be thrown.
async function toWaitingBoard(page) {
  const dump = async () => JSON.parse(await page.evaluate(() => Module.uiDump()));
  const find = async (name, test = () => true) => {
    for (let i = 0; i < 600; ++i) {
      const ready = await page.evaluate(() => !!(window.Module && Module.ombrelunePage && Module.ombrelunePage.running));
      if (ready) {
        const w = (await dump()).widgets.find((u) => u.name === name && u.enabled && u.onTop && test(u));
        if (w) return w;
      }
      await sleep(100);
    }
    throw new Error(`no ${name} on the screen`);
  };
  const tap = async (w) => page.touchscreen.tap(w.x + w.width / 2, w.y + w.height / 2);
  for (const name of ['Ann', 'Bob']) {
    await tap(await find('AddPlayer'));
    await find('Name', (w) => w.focused && w.label === '');
    await page.keyboard.type(name);
  }
  await tap(await find('StartGame'));
  await tap(await find('Dice Button', (w) => w.label.startsWith('Ann')));
  if (options.muted) {
    await tap(await find('Mute'));
    await sleep(8000); // the music fades out
  }
}

async function idleCpuSeconds(address, isGame) {
  const browser = await launch();
  try {
    const page = await (await browser.createBrowserContext()).newPage();
    await page.setViewport(PHONE);
    await page.goto(address + (isGame ? '?lang=English' : ''));
    if (isGame) await toWaitingBoard(page);
    else await page.waitForFunction(() => window.ombreluneFirstFrameAt > 0, { timeout: 120000 });
    await sleep(3000); // the die settles on the table; the music plays on
    const pid = browser.process().pid;
    const before = treeTicks(pid);
    const framesBefore = isGame ? await page.evaluate(() => Module.ombrelunePage.loop.frames) : 0;
    await sleep(IDLE_SECONDS * 1000);
    const used = spent(before, treeTicks(pid));
    const frames = isGame ? await page.evaluate(() => Module.ombrelunePage.loop.frames) - framesBefore : 0;
    return { seconds: sum(used), used, frames };
  } finally {
    await browser.close();
  }
}

async function firstVisitBytes(address, folder) {
  const browser = await launch();
  const urls = new Set();
  try {
    const page = await (await browser.createBrowserContext()).newPage();
    page.on('response', (r) => {
      if (r.url().startsWith(address)) urls.add(new URL(r.url()).pathname);
    });
    await page.setViewport(PHONE);
    await page.goto(address);
    await page.waitForFunction(() => window.ombreluneFirstFrameAt > 0, { timeout: 120000 });
    await sleep(3000); // the service worker keeps its copies
  } finally {
    await browser.close();
  }
  // The service worker fetches the rest of what it keeps (the icons, the manifest) on its own.
  const worker = readFileSync(`${folder}/service-worker.js`, 'utf8');
  for (const [, kept] of worker.matchAll(/'\.\/([^']*)'/g)) urls.add('/' + kept);
  let raw = 0, gzipped = 0;
  for (const url of urls) {
    const file = `${folder}/${url.endsWith('/') ? url + 'index.html' : url}`;
    const bytes = readFileSync(file);
    raw += bytes.length;
    gzipped += gzipSync(bytes, { level: 9 }).length;
  }
  return { files: urls.size, raw, gzipped };
}

const game = await serve(options.site, 0);
const floor = await serve(options.floor, 0);
try {
  const gameLoads = [], floorLoads = [];
  for (let i = 0; i < ROUNDS; ++i) {
    floorLoads.push(await firstFrameMs(floor.address));
    gameLoads.push(await firstFrameMs(game.address));
  }
  const [g, f] = [median(gameLoads), median(floorLoads)];
  console.log(`web_bench: page load to the first drawn frame, phone size, median of ${ROUNDS} fresh loads`);
  console.log(`  empty SDL page            ${f.toFixed(0).padStart(8)} ms`);
  console.log(`  the game's setup screen   ${g.toFixed(0).padStart(8)} ms   ratio ${(g / f).toFixed(2)}`);

  const floorIdle = await idleCpuSeconds(floor.address, false);
  const gameIdle = await idleCpuSeconds(game.address, true);
  const [floorCpu, gameCpu] = [floorIdle.seconds, gameIdle.seconds];
  const shown = (used) => Object.entries(used).filter(([, s]) => s > 0).map(([t, s]) => `${t} ${s.toFixed(2)}`).join(', ');
  // A floor of at least one tick keeps the ratio finite on a quiet machine.
  const ratio = gameCpu / Math.max(floorCpu, 1 / TICKS_PER_SECOND);
  console.log(`web_bench: CPU of the browser's processes over ${IDLE_SECONDS} s${options.muted ? ', the music off' : ''}`);
  console.log(`  empty page, presenting nothing   ${floorCpu.toFixed(2).padStart(6)} s`);
  console.log(`  board waiting for a swipe        ${gameCpu.toFixed(2).padStart(6)} s   ratio ${ratio.toFixed(2)}   goal <= ${CPU_GOAL}x ${ratio <= CPU_GOAL ? 'met' : 'NOT met'}`);
  console.log(`    empty page by process: ${shown(floorIdle.used)}`);
  console.log(`    game by process: ${shown(gameIdle.used)}; ${gameIdle.frames} frames drawn`);

  const visit = await firstVisitBytes(game.address, options.site);
  const mb = visit.gzipped / 1e6;
  console.log(`web_bench: a first visit downloads ${visit.files} files`);
  console.log(`  as served ${(visit.raw / 1e6).toFixed(2)} MB, gzipped ${mb.toFixed(2)} MB   goal <= ${TRANSFER_GOAL_MB} MB ${mb <= TRANSFER_GOAL_MB ? 'met' : 'NOT met'}`);
} finally {
  game.server.close();
  floor.server.close();
}
