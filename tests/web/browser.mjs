// Debian's Chromium, driven by puppeteer-core, on a page served from 127.0.0.1 only: what the
// browser test and the browser benchmarks share.
import puppeteer from 'puppeteer-core';
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';

export const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';

// A fresh profile every time: no cache, storage or service worker from an earlier run.
export async function launch(extraArgs = []) {
  const profile = mkdtempSync(path.join(os.tmpdir(), 'ombrelune-chromium-'));
  const args = [
    '--headless', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-quic', '--disable-gpu',
    `--user-data-dir=${profile}`,
    // Nothing but this machine: every other host fails to resolve.
    '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
    // A camera that shows a test picture, allowed without asking.
    '--use-fake-device-for-media-stream', '--use-fake-ui-for-media-stream',
    '--autoplay-policy=user-gesture-required',
    ...extraArgs,
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, args, headless: true,
                                           userDataDir: profile, protocolTimeout: 120000 });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close().catch(() => {});
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}
