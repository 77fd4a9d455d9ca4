// The page shell in a real browser (headless Chromium, WebGL 2 on
// SwiftShader), served from its static folder of the web build as any static
// host would serve it: the page loads and shows the game's first frame with
// no error logged; a browser without WebGL 2 gets a clear message and no
// download; a phone held upright is asked to turn; the loading bar follows
// the download; full screen is there to ask for.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { launchChromium, openTab } from './support/chromium.mjs';
import { Game, onPage } from './support/game.mjs';
import { startServer } from './support/server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const pageFolder = process.env.TRUCK_WEB_SITE || path.resolve(here, '../../build/web/site');

const kDesktop = { width: 1280, height: 720 };
const kPhoneUpright = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const kPhoneSideways = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const kNarrowWindow = { width: 480, height: 900 };

// Whether the element is on screen: laid out, not hidden, not covered by display: none.
function shown(page, selector) {
  return page.$eval(selector, (element) => {
    const box = element.getBoundingClientRect();
    return getComputedStyle(element).display !== 'none' && !element.hidden && box.width > 0 && box.height > 0;
  });
}

describe('the page shell', () => {
  let server;
  before(async () => {
    assert.ok(fs.existsSync(path.join(pageFolder, 'index.html')),
              `no page in ${pageFolder}: build the web preset first`);
    server = await startServer(pageFolder);
  });
  after(() => server?.close());

  test('loads, shows the first frame and logs no error', async () => {
    const chromium = await launchChromium();
    try {
      const { page, problems } = await openTab(chromium.browser, kDesktop);
      await page.goto(server.url, { waitUntil: 'load' });
      await page.waitForSelector('#loading', { hidden: true });
      const game = new Game(page, kDesktop);
      assert.ok(await game.holds('scene 0'), 'the first frame is the splash');
      // The splash's truck, orange on the dark screen.
      const [r, g, b] = await game.pixel(onPage(kDesktop, 590, 320));
      assert.ok(r > 200 && g > 130 && g < 200 && b < 60, `the frame's colour: ${[r, g, b]}`);
      assert.equal(await shown(page, '#full-screen'), true, 'full screen can be asked for');
      for (const cover of ['#no-webgl2', '#failed', '#turn-phone'])
        assert.equal(await shown(page, cover), false, `${cover} is on screen`);
      assert.equal(await page.$eval('#loading-bar', (bar) => bar.getAttribute('aria-valuenow')), '100');
      assert.deepEqual(problems, []);
    } finally {
      await chromium.close();
    }
  });

  test('says that WebGL 2 is missing, and downloads no game', async () => {
    const chromium = await launchChromium(['--disable-webgl2']);
    try {
      const { page, problems } = await openTab(chromium.browser, kDesktop);
      const before = server.requests.length;
      await page.goto(server.url, { waitUntil: 'load' });
      assert.equal(await shown(page, '#no-webgl2'), true);
      assert.match(await page.$eval('#no-webgl2', (e) => e.textContent), /WebGL 2/);
      assert.equal(await shown(page, '#loading'), false);
      const asked = server.requests.slice(before);
      assert.deepEqual(asked.filter((p) => p.startsWith('/game.')), [], `downloaded: ${asked}`);
      assert.deepEqual(problems, []);
    } finally {
      await chromium.close();
    }
  });

  test('asks a phone held upright to turn, and only then', async () => {
    const cases = [
      { name: 'phone upright', viewport: kPhoneUpright, notice: true },
      { name: 'phone sideways', viewport: kPhoneSideways, notice: false },
      { name: 'narrow desktop window', viewport: kNarrowWindow, notice: false },
    ];
    const chromium = await launchChromium();
    try {
      for (const { name, viewport, notice } of cases) {
        const { page, problems } = await openTab(chromium.browser, viewport);
        await page.goto(server.url, { waitUntil: 'load' });
        await page.waitForSelector('#loading', { hidden: true });
        assert.equal(await shown(page, '#turn-phone'), notice, name);
        if (notice) assert.match(await page.$eval('#turn-phone', (e) => e.textContent), /Turn your phone/);
        assert.deepEqual(problems, [], name);
        await page.close();
      }
    } finally {
      await chromium.close();
    }
  });

  test('the loading bar follows the download of the game', async () => {
    const chromium = await launchChromium();
    const held = server.hold('game.wasm');
    try {
      const { page, problems } = await openTab(chromium.browser, kDesktop);
      await page.goto(server.url, { waitUntil: 'domcontentloaded' });
      await held.halfSent;
      // Half of the code is in: the bar stands between the ends, and the
      // game has not started.
      await page.waitForFunction(() => Number(document.getElementById('loading-bar').getAttribute('aria-valuenow')) > 0);
      const percent = Number(await page.$eval('#loading-bar', (bar) => bar.getAttribute('aria-valuenow')));
      assert.ok(percent > 0 && percent < 100, `progress ${percent}%`);
      assert.match(await page.$eval('#loading-text', (e) => e.textContent), new RegExp(`${percent}%`));
      assert.equal(await shown(page, '#loading'), true);
      assert.equal(await page.evaluate(() => typeof window.Module), 'undefined');
      held.release();
      await page.waitForSelector('#loading', { hidden: true });
      assert.deepEqual(problems, []);
    } finally {
      held.release();
      await chromium.close();
    }
  });
});
