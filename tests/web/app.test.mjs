// The game as an app on the phone: its manifest and icons, the service
// worker that keeps the build for visits without a network, a new build that
// replaces the old one whole on the next visit (and a build whose files do
// not match its worker, which is never taken), and the screen kept on while
// a level is played.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { execFileSync } from 'node:child_process';

import { launchChromium } from './support/chromium.mjs';
import { Game } from './support/game.mjs';
import { intoFirstLevel, kPhone, modeNamed, openGame } from './support/levels.mjs';
import { startServer } from './support/server.mjs';
import { siteFolder } from './support/suite.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const kWorkerTemplate = path.resolve(here, '../../src/web/sw.js');
const kStamp = path.resolve(here, '../../src/web/stamp-worker.mjs');
const kBuildFiles = ['index.html', 'app.js', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png',
                     'icon-maskable-512.png', 'game.js', 'game.wasm', 'game.data'];

// A copy of the built site that a test may turn into another build.
function copySite() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'truckgame-site-'));
  for (const name of [...kBuildFiles, 'sw.js']) fs.copyFileSync(path.join(siteFolder, name), path.join(folder, name));
  return folder;
}

// Another build in `folder`: its page says `mark`, and its worker names it.
function newBuild(folder, mark) {
  const page = path.join(folder, 'index.html');
  fs.writeFileSync(page, fs.readFileSync(page, 'utf8').replace('</body>', `<!-- ${mark} -->\n</body>`));
  execFileSync(process.execPath, [kStamp, kWorkerTemplate, folder, ...kBuildFiles]);
}

const buildName = (folder) => /"name": "([0-9a-f]+)"/.exec(fs.readFileSync(path.join(folder, 'sw.js'), 'utf8'))[1];

// The page's own word: its build's mark, the worker in control, the builds kept.
function pageState(page) {
  return page.evaluate(async () => ({
    html: document.documentElement.outerHTML,
    controlled: !!navigator.serviceWorker.controller,
    caches: (await caches.keys()).filter((k) => k.startsWith('truckgame-')),
  }));
}

async function untilControlled(page) {
  await page.waitForFunction(() => !!navigator.serviceWorker.controller, { timeout: 60000 });
}

// Waits until the worker of build `name` is the active one (its install
// done and, with a build before it, that one's page has let it take over).
async function untilActiveBuild(page, name) {
  await page.waitForFunction(async (wanted) => {
    const registration = await navigator.serviceWorker.getRegistration();
    const active = registration && registration.active;
    if (!active) return false;
    const keys = await caches.keys();
    return keys.includes('truckgame-' + wanted) && keys.filter((k) => k.startsWith('truckgame-')).length === 1;
  }, { timeout: 60000, polling: 100 }, name);
}

// Whether the picture is drawn: enough of the canvas differs from black.
function drawn(page) {
  return new Game(page).screenshotPixels(null, (image) => {
    const pixels = image.data;
    let lit = 0;
    for (let i = 0; i < pixels.length; i += 4 * 97) if (pixels[i] + pixels[i + 1] + pixels[i + 2] > 60) ++lit;
    return lit / (pixels.length / (4 * 97));
  });
}

function pngSize(bytes) {
  assert.equal(bytes.subarray(1, 4).toString('ascii'), 'PNG');
  return { width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20) };
}

describe('the game as an app', () => {
  let chromium;
  before(async () => {
    assert.ok(fs.existsSync(path.join(siteFolder, 'sw.js')), `no service worker in ${siteFolder}: build the web preset`);
    chromium = await launchChromium();
  });
  after(async () => { await chromium?.close(); });

  async function inProfile(play) {
    const context = await chromium.browser.createBrowserContext();
    try {
      return await play(context);
    } finally {
      await context.close();
    }
  }

  test('the manifest names the game, plays full screen in landscape, and its icons are there at their sizes', async () => {
    const server = await startServer(siteFolder);
    try {
      await inProfile(async (context) => {
        const { page, problems } = await openGame(context, server);
        const href = await page.evaluate(() => document.querySelector('link[rel="manifest"]').href);
        const manifest = await page.evaluate((url) => fetch(url).then((r) => r.json()), href);
        assert.equal(manifest.display, 'fullscreen');
        assert.equal(manifest.orientation, 'landscape');
        assert.ok(manifest.name && manifest.short_name, 'a name and a short name');
        assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/i);
        assert.match(manifest.background_color, /^#[0-9a-f]{6}$/i);
        const wanted = [['192x192', 'any'], ['512x512', 'any'], ['512x512', 'maskable']];
        for (const [sizes, purpose] of wanted) {
          const icon = manifest.icons.find((i) => i.sizes === sizes && i.purpose === purpose);
          assert.ok(icon, `an icon of ${sizes} for ${purpose}`);
          const bytes = Buffer.from(await page.evaluate(
            (url) => fetch(url).then((r) => r.arrayBuffer()).then((b) => Array.from(new Uint8Array(b))),
            new URL(icon.src, href).href));
          const size = pngSize(bytes);
          assert.equal(`${size.width}x${size.height}`, sizes, icon.src);
        }
        assert.deepEqual(problems, []);
      });
    } finally {
      await server.close();
    }
  });

  test('after one load the page is controlled by the worker, and offline a reload starts and draws the game', async () => {
    const server = await startServer(siteFolder);
    try {
      await inProfile(async (context) => {
        const { page, game } = await openGame(context, server);
        await untilControlled(page);
        await untilActiveBuild(page, buildName(siteFolder));
        // No network at all: the server gone, and the browser told it is offline.
        await server.close();
        await page.setOfflineMode(true);
        await page.reload({ waitUntil: 'load' });
        await game.started();
        await game.until('scene 1', 60000);
        await game.frames(5);
        assert.ok(await drawn(page) > 0.5, 'the menu is drawn');
        assert.equal((await pageState(page)).controlled, true);
      });
    } finally {
      await server.close();
    }
  });

  test('a new build replaces the old one whole on the visit after the one that found it', async () => {
    const folder = copySite();
    const server = await startServer(folder);
    try {
      await inProfile(async (context) => {
        const { page, game } = await openGame(context, server);
        await untilActiveBuild(page, buildName(folder));
        newBuild(folder, 'build two');
        const second = buildName(folder);
        // The visit that finds it plays the build it has, whole.
        await page.reload({ waitUntil: 'load' });
        await game.started();
        assert.doesNotMatch((await pageState(page)).html, /build two/);
        // Its game started, the new build takes over: the next visit plays it.
        await untilActiveBuild(page, second);
        await page.reload({ waitUntil: 'load' });
        await game.started();
        const state = await pageState(page);
        assert.match(state.html, /build two/);
        assert.deepEqual(state.caches, ['truckgame-' + second], 'the old build is gone');
        const kept = await page.evaluate(async (names) => {
          const cache = await caches.open((await caches.keys()).find((k) => k.startsWith('truckgame-')));
          return Promise.all(names.map(async (n) => !!(await cache.match(n))));
        }, kBuildFiles);
        assert.ok(kept.every(Boolean), 'every file of the new build is kept');
      });
    } finally {
      await server.close();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });

  test('a build whose files are not the ones its worker names is never taken: the old one plays on', async () => {
    const folder = copySite();
    const server = await startServer(folder);
    try {
      await inProfile(async (context) => {
        const { page, game } = await openGame(context, server);
        const first = buildName(folder);
        await untilActiveBuild(page, first);
        // The server is half updated: the new worker, and a script of yet another build.
        newBuild(folder, 'build two');
        fs.appendFileSync(path.join(folder, 'app.js'), '\n// a later build\n');
        await page.reload({ waitUntil: 'load' });
        await game.started();
        await page.waitForFunction(async () => {
          const registration = await navigator.serviceWorker.getRegistration();
          return registration && !registration.installing && !registration.waiting;
        }, { timeout: 60000, polling: 100 });
        await page.setOfflineMode(true);
        await page.reload({ waitUntil: 'load' });
        await game.started();
        const state = await pageState(page);
        assert.doesNotMatch(state.html, /build two/, 'the old build plays');
        assert.deepEqual(state.caches, ['truckgame-' + first]);
      });
    } finally {
      await server.close();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });

  test('the screen is kept on while a level is played, and let go in the menu', async () => {
    const server = await startServer(siteFolder);
    try {
      await inProfile(async (context) => {
        // The browser's wake lock, recorded: headless Chromium grants none.
        const { page, game } = await openGame(context, server, kPhone, (tab) => tab.evaluateOnNewDocument(() => {
          window.wakeLocks = { held: 0, asked: 0 };
          const sentinel = () => {
            const listeners = [];
            return {
              addEventListener: (type, f) => listeners.push(f),
              release: () => { window.wakeLocks.held--; listeners.forEach((f) => f()); return Promise.resolve(); },
            };
          };
          Object.defineProperty(Navigator.prototype, 'wakeLock', {
            configurable: true,
            get: () => ({ request: () => { window.wakeLocks.asked++; window.wakeLocks.held++; return Promise.resolve(sentinel()); } }),
          });
        }));
        await game.until('scene 1', 60000);
        assert.deepEqual(await page.evaluate(() => window.wakeLocks), { held: 0, asked: 0 }, 'not in the menu');
        await intoFirstLevel(game, modeNamed('truck parking'));
        await page.waitForFunction(() => window.wakeLocks.held === 1, { timeout: 10000 });
        await game.tap('Pause');
        await game.frames(3);
        await game.tap('Home');
        await game.untilPastAds('scene 1');
        await page.waitForFunction(() => window.wakeLocks.held === 0, { timeout: 10000 });
        assert.equal(await page.evaluate(() => window.wakeLocks.asked), 1);
      });
    } finally {
      await server.close();
    }
  });
});
