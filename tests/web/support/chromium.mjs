// Headless Chromium for the browser tests, driven by puppeteer-core.
//
// The browser is the machine's own: TRUCK_CHROMIUM, else the first of
// chromium / chromium-browser / google-chrome on PATH. WebGL 2 runs on the
// SwiftShader software renderer, so the tests need no graphics card. Every
// browser gets a fresh profile folder, removed when it closes, and none of
// the background traffic a browser sends on its own (updates, sync, ...).
// The sandbox is turned off only when the tests run as root, where Chromium
// refuses to start with it.

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const kFlags = [
  '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--disable-quic',
  '--no-first-run',
  '--no-default-browser-check',
  '--mute-audio',
];

export function findChromium() {
  if (process.env.TRUCK_CHROMIUM) return process.env.TRUCK_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  throw new Error('no Chromium found: install it (scripts/install-deps) or set TRUCK_CHROMIUM');
}

// Starts a headless Chromium with `flags` added to ours.
export async function launchChromium(flags = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'truckgame-chromium-'));
  const asRoot = process.getuid?.() === 0;
  let browser;
  try {
    browser = await puppeteer.launch({
      executablePath: findChromium(),
      headless: true,
      userDataDir: profile,
      args: [...kFlags, ...(asRoot ? ['--no-sandbox'] : []), ...flags],
    });
  } catch (error) {
    fs.rmSync(profile, { recursive: true, force: true });
    throw error;
  }
  return {
    browser,
    async close() {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A new tab with everything that goes wrong in it collected in `problems`:
// console errors, uncaught exceptions, and requests that failed or got an
// error status (a browser logs those as console errors too, but not always
// with the address). A request that the page itself let go counts for
// nothing: Chromium reports a download read as a stream, whose last byte
// came in before the connection's own end, as aborted, every byte received.
export async function openTab(browser, viewport) {
  const page = await browser.newPage();
  if (viewport) await page.setViewport(viewport);
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`uncaught: ${error.message}`));
  page.on('requestfailed', (request) => {
    const reason = request.failure()?.errorText;
    if (reason !== 'net::ERR_ABORTED') problems.push(`request failed: ${request.url()} (${reason})`);
  });
  page.on('response', (response) => {
    if (response.status() >= 400) problems.push(`HTTP ${response.status()}: ${response.url()}`);
  });
  return { page, problems };
}
