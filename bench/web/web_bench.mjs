// The browser build's figures, each against a floor measured in the same run (an empty SDL page
// built the same way, bench/web/EmptyPage.cpp), in Debian's Chromium on 127.0.0.1:
//   - page load to the first drawn frame (median of a few fresh loads);
//   - CPU of every browser process while the board waits for a swipe, the music off, against the
//     empty page presenting nothing (goal <= 1.5x); and with the music on (the game's default),
//     against the same page and against it playing a tone on SDL's sound device (no goal: the
//     music is the player's to switch off);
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
  },
});
const ROUNDS = Number(options.rounds);
const IDLE_SECONDS = Number(options.seconds);
const PHONE = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
const CPU_GOAL = 1.5;
const TRANSFER_GOAL_MB = 3.5;
const SETTLE_MS = 11000;
const MEASURE_AFTER_MS = 45000;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Nanoseconds on a CPU of every thread of a process (the scheduler's own count, where the
// process's user and system ticks would round each process to 10 ms).
function processNs(pid) {
  let ns = 0;
  for (const tid of readdirSync(`/proc/${pid}/task`)) {
    try {
      ns += Number(readFileSync(`/proc/${pid}/task/${tid}/schedstat`, 'utf8').split(' ')[0]);
    } catch { /* gone meanwhile */ }
  }
  return ns;
}

// CPU time of a process and everything under it, in all and by Chromium's process type
// (browser, renderer, gpu-process, utility: the audio service among them).
function treeNs(root) {
  const parents = new Map(), used = new Map(), types = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(name), Number(fields[1]));
      used.set(Number(name), processNs(name));
      const type = readFileSync(`/proc/${name}/cmdline`, 'utf8').match(/--type=([a-z-]+)/);
      const service = readFileSync(`/proc/${name}/cmdline`, 'utf8').match(/--utility-sub-type=([a-zA-Z.]+)/);
      types.set(Number(name), type ? type[1] + (service ? ` (${service[1].split('.').pop()})` : '') : 'browser');
    } catch { /* gone meanwhile */ }
  }
  const byType = {};
  for (const [pid, t] of used) {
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
  for (const type of Object.keys(after)) out[type] = ((after[type] || 0) - (before[type] || 0)) / 1e9;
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
async function toWaitingBoard(page, muted) {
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
  if (muted) await tap(await find('Mute'));
}

// One page in a fresh browser: CPU of all its processes over IDLE_SECONDS. The game waits on the
// board (muted: the music switched off first); the empty page, with sound, plays its tone from
// the first tap on.
async function idleCpuSeconds(address, { isGame = false, muted = false, sound = false } = {}) {
  const browser = await launch();
  try {
    const page = await (await browser.createBrowserContext()).newPage();
    await page.setViewport(PHONE);
    const opened = Date.now();
    await page.goto(address + (isGame ? '?lang=English' : sound ? '?sound' : ''));
    if (isGame) await toWaitingBoard(page, muted);
    else await page.waitForFunction(() => window.ombreluneFirstFrameAt > 0, { timeout: 120000 });
    if (sound) await page.touchscreen.tap(PHONE.width / 2, PHONE.height / 2);
    // The die glides in and settles, the hint shows, the music fades out when switched off.
    await sleep(SETTLE_MS);
    // Every page is measured as long after it was opened: Chromium spends a burst of ~0.2 s in a
    // page's renderer about half a minute after it loads, the empty page's too.
    await sleep(Math.max(0, opened + MEASURE_AFTER_MS - Date.now()));
    const pid = browser.process().pid;
    // The page is asked nothing while it is measured.
    const framesBefore = isGame ? await page.evaluate(() => Module.ombrelunePage.loop.frames) : 0;
    const before = treeNs(pid);
    await sleep(IDLE_SECONDS * 1000);
    const used = spent(before, treeNs(pid));
    const frames = isGame ? await page.evaluate(() => Module.ombrelunePage.loop.frames) - framesBefore : 0;
    const audio = await page.evaluate(() => {
      const sdl = window.Module && Module['SDL2'];
      return sdl && sdl.audioContext ? sdl.audioContext.state : 'none';
    });
    return { seconds: sum(used), used, frames, audio };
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

  const floorIdle = await idleCpuSeconds(floor.address);
  const toneIdle = await idleCpuSeconds(floor.address, { sound: true });
  const mutedIdle = await idleCpuSeconds(game.address, { isGame: true, muted: true });
  const musicIdle = await idleCpuSeconds(game.address, { isGame: true });
  const shown = (idle) => Object.entries(idle.used).filter(([, s]) => s >= 0.0005).map(([t, s]) => `${t} ${s.toFixed(3)}`).join(', ') +
    `; audio context ${idle.audio}`;
  // Below 1 ms of CPU a second lies this shared machine's noise: a floor under it counts as that
  // (the raw figures are printed as measured).
  const over = (a, b) => a.seconds / Math.max(b.seconds, IDLE_SECONDS * 0.001);
  const line = (label, idle) => `  ${label.padEnd(44)} ${idle.seconds.toFixed(3).padStart(6)} s`;
  const mutedRatio = over(mutedIdle, floorIdle);
  console.log(`web_bench: CPU of the browser's processes over ${IDLE_SECONDS} s`);
  console.log(line('empty page, presenting nothing', floorIdle));
  console.log(line('empty page playing a tone', toneIdle));
  console.log(line('board waiting for a swipe, the music off', mutedIdle) +
              `   ratio ${mutedRatio.toFixed(2)}   goal <= ${CPU_GOAL}x ${mutedRatio <= CPU_GOAL ? 'met' : 'NOT met'}`);
  console.log(line('board waiting for a swipe, the music on', musicIdle) +
              `   ratio ${over(musicIdle, floorIdle).toFixed(2)}, against the tone ${over(musicIdle, toneIdle).toFixed(2)} (no goal)`);
  console.log(`    empty page by process: ${shown(floorIdle)}`);
  console.log(`    tone page by process: ${shown(toneIdle)}`);
  console.log(`    game, music off, by process: ${shown(mutedIdle)}; ${mutedIdle.frames} frames drawn`);
  console.log(`    game, music on, by process: ${shown(musicIdle)}; ${musicIdle.frames} frames drawn`);

  const visit = await firstVisitBytes(game.address, options.site);
  const mb = visit.gzipped / 1e6;
  console.log(`web_bench: a first visit downloads ${visit.files} files`);
  console.log(`  as served ${(visit.raw / 1e6).toFixed(2)} MB, gzipped ${mb.toFixed(2)} MB   goal <= ${TRANSFER_GOAL_MB} MB ${mb <= TRANSFER_GOAL_MB ? 'met' : 'NOT met'}`);
} finally {
  game.server.close();
  floor.server.close();
}
