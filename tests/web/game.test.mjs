// The game in a real browser (headless Chromium, WebGL 2 on SwiftShader),
// played with touches as on a phone: through the menu into a parking level,
// GAS held and the truck moving (its place in the game and the picture), two
// fingers at once (gas and steering), the progress kept over a reload, a
// store file broken between two loads, and a second tab of the game.
//
// The game's state is read through its read-only probe (Module.probe: the
// conditions of the play scripts); taps land where the picture shows the
// buttons, computed from the viewport (support/game.mjs).

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { launchChromium } from './support/chromium.mjs';
import { centreOf, changed } from './support/game.mjs';
import { intoFirstLevel, kPhone, modeNamed, openGame } from './support/levels.mjs';
import { startServer } from './support/server.mjs';
import { blankPageOf, untilProgressLockFree } from './support/storage.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const siteFolder = process.env.TRUCK_WEB_SITE || path.resolve(here, '../../build/web/site');

// The game's words for a second tab (the splash scene's ProgressNotice).
const kOtherTab = (() => {
  const splash = JSON.parse(fs.readFileSync(path.join(here, '../../scenes/splash.json'), 'utf8'));
  for (const object of splash.objects)
    for (const component of object.components || []) if (component.type === 'ProgressNotice') return component.openElsewhere;
  throw new Error('no ProgressNotice in the splash scene');
})();
const kParking = modeNamed('truck parking');

// The progress saved in the browser: the files of the game's folder in
// IndexedDB, read in a blank page of the same origin.
function readStoredFiles(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/progress');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const files = {};
      const store = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA');
      store.openCursor().onsuccess = (event) => {
        const cursor = event.target.result;
        if (!cursor) {
          db.close();
          resolve(files);
          return;
        }
        const value = cursor.value;
        files[cursor.key] = { time: value.timestamp.getTime(), size: value.contents ? value.contents.length : -1 };
        cursor.continue();
      };
    };
  }));
}

// Makes the stored progress file unreadable as a database (a damaged disk, a
// bad copy): bytes that are no database's in its place (at least a few pages:
// a store whose writes are all still in its log has an empty file).
function breakStoredFile(page, file) {
  return page.evaluate((name) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/progress');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const transaction = db.transaction('FILE_DATA', 'readwrite');
      const store = transaction.objectStore('FILE_DATA');
      const get = store.get(name);
      get.onsuccess = () => {
        const entry = get.result;
        if (!entry) return reject(new Error(`no ${name} stored`));
        const garbage = new Uint8Array(Math.max(entry.contents.length, 4096));
        for (let i = 0; i < garbage.length; ++i) garbage[i] = (i * 37 + 11) & 0xff;
        entry.contents = garbage;
        entry.timestamp = new Date();
        store.put(entry, name);
      };
      transaction.oncomplete = () => { db.close(); resolve(); };
      transaction.onerror = () => reject(transaction.error);
    };
  }), file);
}

// Waits until every save asked for so far has reached the browser's storage.
async function settledSaves(game) {
  await game.page.waitForFunction(() => {
    return window.Module.truckStore.saved > 0;
  }, { timeout: 20000 });
  await game.frames(10);
  const saved = await game.page.evaluate(() => window.Module.truckStore.saved);
  await game.page.waitForFunction((n) => window.Module.truckStore.saved >= n, { timeout: 20000 }, saved);
}

describe('the game in the browser', () => {
  let server;
  before(async () => {
    assert.ok(fs.existsSync(path.join(siteFolder, 'game.wasm')), `no game in ${siteFolder}: build the web preset first`);
    server = await startServer(siteFolder);
  });
  after(() => server?.close());

  test('a phone plays: taps through the menu, GAS held moves the truck, two fingers steer while driving', async () => {
    const chromium = await launchChromium();
    try {
      const { page, problems, game } = await openGame(chromium.browser, server);
      const canvasSize = await page.$eval('#canvas', (c) => [c.width, c.height]);
      assert.deepEqual(canvasSize, [2532, 1170], 'the canvas has every device pixel of the page');

      await intoFirstLevel(game, kParking);
      assert.ok(await game.holds('position Car1 near 0 0 -50'), 'the truck waits at the start');
      const gas = await game.rectOf('Gas');
      const [r, g, b] = await game.pixel(centreOf(kPhone, gas));
      assert.ok(g > r + 30 && g > b + 30, `GAS is drawn where it is pressed: ${[r, g, b]}`);

      const still = await game.picture();
      if (process.env.TRUCK_WEB_SHOTS) await page.screenshot({ path: path.join(process.env.TRUCK_WEB_SHOTS, 'still.png') });
      const pedal = await game.fingerDown(centreOf(kPhone, gas));
      await game.until('not position Car1 near 0 0 -50 within 2', 20000);
      const moving = await game.picture();
      if (process.env.TRUCK_WEB_SHOTS) await page.screenshot({ path: path.join(process.env.TRUCK_WEB_SHOTS, 'moving.png') });
      // The follow camera keeps the truck in place: the road, the horizon and
      // the speed move around it.
      assert.ok(changed(still, moving) > 0.02, 'the picture follows the truck');
      assert.ok(await game.holds('rotation Car1 near 0 0 0 within 2'), 'GAS alone drives straight on');

      // A second finger on the right steering button while GAS stays held.
      const right = await game.fingerDown(centreOf(kPhone, await game.rectOf('Right')));
      await game.until('not rotation Car1 near 0 0 0 within 4', 20000);
      await game.fingerUp(right);
      const placeAfterTurn = await game.probe('position Car1 near 0 0 -50');
      await game.frames(20);
      assert.notEqual((await game.probe('position Car1 near 0 0 -50')).state, placeAfterTurn.state,
                      'the truck still drives: the first finger still holds GAS');
      await game.fingerUp(pedal);
      assert.deepEqual(problems, []);
    } finally {
      await chromium.close();
    }
  });

  test('progress lasts over a reload, and a stored file broken between two loads is kept aside', async () => {
    const chromium = await launchChromium();
    try {
      const { page, problems, game } = await openGame(chromium.browser, server);
      await intoFirstLevel(game, kParking);
      const pedal = await game.fingerDown(centreOf(kPhone, await game.rectOf('Gas')));
      await game.until('key Cash == 1000', 60000);
      await game.fingerUp(pedal);
      // The completion mark comes with the completion card, after its ad.
      await game.untilPastAds('key Arcade_lvl0 == 1');
      await settledSaves(game);

      await page.reload({ waitUntil: 'load' });
      await game.started();
      await game.until('scene 1');
      assert.ok(await game.holds('key Cash == 1000'), 'the coins of the level are there after the reload');
      assert.ok(await game.holds('key Arcade_lvl0 == 1'), 'and the level\'s completion mark');
      await page.close();

      const look = await blankPageOf(chromium.browser, server);
      const stored = await readStoredFiles(look);
      assert.ok(stored['/progress/progress.db'], `stored: ${Object.keys(stored)}`);
      // The store and its log both (the log alone would still hold every page).
      await breakStoredFile(look, '/progress/progress.db');
      if (stored['/progress/progress.db-wal']) await breakStoredFile(look, '/progress/progress.db-wal');
      await untilProgressLockFree(look);
      await look.close();

      const again = await openGame(chromium.browser, server);
      await again.game.until('scene 1');
      const reported = again.problems.filter((p) => p.includes('progress store:'));
      assert.equal(reported.length, 1, again.problems.join('\n'));
      assert.ok(await again.game.holds(
        'log "progress store: \\"/progress/progress.db\\" could not be read (file is not a database); ' +
        'kept it as \\"/progress/progress.db.broken-1\\" and started a fresh store"'),
        `the broken file is reported and kept aside: ${reported}`);
      assert.ok(await again.game.holds('key Cash == 0'), 'a fresh store');
      await settledSaves(again.game);
      await again.page.close();

      const after = await readStoredFiles(await blankPageOf(chromium.browser, server));
      assert.ok(after['/progress/progress.db.broken-1'], `the broken file is kept: ${Object.keys(after)}`);
      assert.equal(after['/progress/progress.db.broken-1'].size, Math.max(stored['/progress/progress.db'].size, 4096));
      assert.ok(after['/progress/progress.db'], 'and a fresh store beside it');
      if (stored['/progress/progress.db-wal']) assert.ok(after['/progress/progress.db.broken-1-wal'], 'with its log');
      // The broken file's report goes to the console as an error: the only one.
      assert.deepEqual(problems, []);
      assert.ok(again.problems.every((p) => p.includes('progress store:')), again.problems.join('\n'));
    } finally {
      await chromium.close();
    }
  });

  test('a second tab plays from memory and says so, and leaves the first tab\'s progress alone', async () => {
    const chromium = await launchChromium();
    try {
      const first = await openGame(chromium.browser, server);
      await first.game.until('scene 1');
      await settledSaves(first.game);

      const second = await openGame(chromium.browser, server);
      await second.page.bringToFront();
      await second.game.until('scene 1');
      assert.ok(await second.game.holds(`toast "${kOtherTab}"`), 'the second tab says it plays from memory');
      assert.equal(await second.page.evaluate(() => window.Module.truckStore.folder), null);
      assert.equal(await first.page.evaluate(() => window.Module.truckStore.folder), '/progress');
      assert.ok(!(await first.game.holds(`toast "${kOtherTab}"`)), 'the first tab keeps the progress');

      const look = await blankPageOf(chromium.browser, server);
      const before = await readStoredFiles(look);
      // The second tab buys nothing it could save: its store is its own.
      await second.game.tap('OnPlaybtnclick');
      await second.game.until('active MainMenu_Manager.ModeSelection');
      await second.game.frames(30);
      assert.equal(await second.page.evaluate(() => window.Module.truckStore.saved), 0, 'the second tab saves nothing');
      assert.deepEqual(await readStoredFiles(look), before, 'the stored progress is untouched');
      assert.deepEqual(first.problems, []);
      assert.deepEqual(second.problems, []);
    } finally {
      await chromium.close();
    }
  });
});
