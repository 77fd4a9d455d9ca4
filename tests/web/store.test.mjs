// The progress in the browser's storage, tried as a player and a tester of
// faults would: a tab closed the moment coins arrive, a hundred times; the
// browser's quota made tiny while the player earns, then lifted; every kind
// of stored entry that cannot be read, written into IndexedDB between two
// loads; and a private window.
//
// The game's clock runs faster than the page's in these tests (the page's
// performance.now() scaled before the game loads), and the browser hands
// out frames as fast as it can draw them: every frame is then the longest
// step the game takes (0.1 s), so that the splash and a rewarded video pass
// in a fraction of their time, frame by frame as ever.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import { after, before, describe } from 'node:test';

import { launchChromium, openTab } from './support/chromium.mjs';
import { Game } from './support/game.mjs';
import { startServer } from './support/server.mjs';
import { blankPageOf, untilProgressLockFree } from './support/storage.mjs';
import { inFreshProfile, siteFolder } from './support/suite.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const kJournal = 'truckgame-progress-journal';
// A small window: the trials draw little.
const kSmall = { width: 320, height: 180, deviceScaleFactor: 1 };
const kClockSpeed = 200;
const kUnthrottled = ['--disable-frame-rate-limit', '--disable-gpu-vsync'];

// The words the game uses for its notices (the splash scene's settings).
const kNotices = (() => {
  const splash = JSON.parse(fs.readFileSync(path.join(here, '../../scenes/splash.json'), 'utf8'));
  for (const object of splash.objects)
    for (const component of object.components || [])
      if (component.type === 'ProgressNotice') return component;
  throw new Error('no ProgressNotice in the splash scene');
})();

// The game's clock, kClockSpeed times the page's.
function fasterClock(page) {
  return page.evaluateOnNewDocument((speed) => {
    const real = performance.now.bind(performance);
    const start = real();
    performance.now = () => start + (real() - start) * speed;
  }, kClockSpeed);
}

// A tab of the game in `browser` (a browser or a context of one), started.
async function openFast(browser, server, viewport = kSmall, beforeLoad = async () => {}) {
  const { page, problems } = await openTab(browser, viewport);
  await fasterClock(page);
  await beforeLoad(page);
  await page.goto(server.url, { waitUntil: 'load' });
  const game = new Game(page, viewport);
  await game.started();
  return { page, problems, game };
}

// On the main menu: FREE COINS, the rewarded video watched to its end (its
// 5 s are 50 frames of 0.1 s each of the game's time), then closed, which
// pays its coins.
async function watchRewardedVideo(game) {
  await game.until('active MainMenu_Manager.MainMenu');
  for (let tries = 0; !(await game.holds('ad showing')); ++tries) {
    assert.ok(tries < 20, 'no rewarded video comes up');
    await game.tap('Get_Coins_By_Rewarded');
    await game.frames(10);
  }
  await game.frames(60);
}

// Makes the page stop dead in the frame in which the game writes `cash`
// coins, right at its end: no later frame, not even the save that the frame
// began (whose IndexedDB transaction would open in the microtasks after
// it), as a tab closed within that very frame. Each of the game's frames is
// followed, in its own animation frame callback, by a look at the coins.
// Resolves once the game's frames are so followed (the frame already asked
// for when this begins is not), to `stopped`, which resolves once the page
// has stopped.
async function stopAtCoins(game, cash) {
  const stopped = new Promise((resolve) => {
    const listener = (message) => {
      if (message.text() !== `stopped at ${cash}`) return;
      game.page.off('console', listener);
      resolve();
    };
    game.page.on('console', listener);
  });
  await game.page.evaluate((coins) => new Promise((armed) => {
    const request = window.requestAnimationFrame.bind(window);
    // The game's frame asks for the next one as it runs.
    let running = false, askedAgain = false;
    window.requestAnimationFrame = (callback) => {
      if (running) askedAgain = true;
      return request((time) => {
        running = true;
        askedAgain = false;
        try {
          callback(time);
        } finally {
          running = false;
        }
        if (!askedAgain) return;
        armed();
        if (window.Module.probe(`key Cash == ${coins}`).holds) {
          console.info(`stopped at ${coins}`);
          for (;;) {}  // the tab never runs another task
        }
      });
    };
  }), cash);
  return { stopped };
}

// Ends the tab of a page stopped dead as a phone ends a tab it kills: its
// renderer process goes at once, nothing of the page runs again. A plain
// close is not enough: the stopped page never finishes closing by itself,
// and where its process also runs the game's service worker, the browser
// keeps that process, and the page's progress lock with it, for good.
// `cdp`: a session of the page opened before it stopped. Resolves once the
// browser has seen the process go and the tab is closed.
async function killTab(page, cdp) {
  const gone = new Promise((resolve) => page.once('error', resolve));
  // Never answered: the renderer that would answer is gone.
  cdp.send('Page.crash').catch(() => {});
  await gone;
  await page.close();
}

function readLocal(page, key) { return page.evaluate((k) => localStorage.getItem(k), key); }

// Every entry of an IndexedDB database's object store, by key.
function readDatabase(page, name, storeName) {
  return page.evaluate((n, s) => new Promise((resolve, reject) => {
    const open = indexedDB.open(n);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains(s)) {
        db.close();
        resolve([]);
        return;
      }
      const entries = [];
      const cursor = db.transaction(s, 'readonly').objectStore(s).openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) {
          db.close();
          resolve(entries);
          return;
        }
        const v = c.value;
        entries.push({ key: c.key, value: v, type: v === null ? 'null' : typeof v,
                       size: v && v.contents ? v.contents.length : -1 });
        c.continue();
      };
    };
  }), name, storeName);
}

// Puts `make(entry)` (the stored entry of `key`, or undefined) at `at` in the
// game's files in IndexedDB; `at` is `key` unless given.
function changeStoredEntry(page, key, makeSource, at) {
  return page.evaluate((k, source, where) => new Promise((resolve, reject) => {
    const make = new Function(`return (${source})`)();
    const open = indexedDB.open('/progress');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const t = db.transaction('FILE_DATA', 'readwrite');
      const files = t.objectStore('FILE_DATA');
      const get = files.get(k);
      get.onsuccess = () => files.put(make(get.result), where || k);
      t.oncomplete = () => { db.close(); resolve(); };
      t.onerror = () => reject(t.error);
    };
  }), key, makeSource.toString(), at);
}

// Until every save asked for so far has reached the browser's storage.
async function settledSaves(game) {
  await game.page.waitForFunction(() => window.Module.truckStore.saved > 0, { timeout: 20000 });
  await game.frames(10);
  const saved = await game.page.evaluate(() => window.Module.truckStore.saved);
  await game.page.waitForFunction((n) => window.Module.truckStore.saved >= n, { timeout: 20000 }, saved);
}

const quoted = (text) => `"${text.replace(/"/g, '\\"')}"`;
// The notice `name` was shown once, as a long toast.
const toldOnce = (name) => `count toast ${quoted(kNotices[name])} == 1`;
const told = (name) => `toast ${quoted(kNotices[name])}`;

// A problem of the page that is not the store's own report of a file it
// keeps aside (stderr reaches the console as an error).
const unexpected = (problems) => problems.filter((p) => !p.includes('progress store:'));

// The coins of one rewarded video, seen in the game.
async function earnCoins(game) {
  const before = Number((await game.probe('key Cash == 0')).state.split(' ').pop());
  await watchRewardedVideo(game);
  await game.clearAds();
  await game.until(`key Cash == ${before + 1000}`);
  return before + 1000;
}

// One lane of close-after-earning trials in `context`: `trials` times a tab
// that earns the coins of a rewarded video and is closed at once, each found
// by the next tab's game; how many were, and what the tabs that missed them
// found.
async function closeAfterEarning(context, server, trials) {
  let cash = 0, kept = 0;
  const missed = [];
  // A page of the lane's origin that looks at its progress lock, kept over
  // the trials; a new one if it went down with a killed tab (a browser may
  // put two tabs of one site into one process).
  let look = null;
  const untilLockFree = async () => {
    for (let attempt = 1; ; ++attempt) {
      try {
        look ??= await blankPageOf(context, server);
        return await untilProgressLockFree(look);
      } catch (error) {
        if (attempt === 2) throw error;
        await look?.close().catch(() => {});
        look = null;
      }
    }
  };
  for (let trial = 0; trial <= trials; ++trial) {
    const { page, game, problems } = await openFast(context, server);
    await game.until('scene 1');
    const found = (await game.probe('key Cash == 0')).state;
    if (trial > 0 && found === `Cash is ${cash}`) ++kept;
    else if (trial > 0) {
      const store = await page.evaluate(() => ({ notices: window.Module.truckStore.notices, note: window.Module.truckStore.note }));
      missed.push(`trial ${trial}: ${found}, not ${cash} (${JSON.stringify(store)})`);
    }
    if (trial === trials) {
      await page.close();
      await look?.close();
      break;
    }
    cash = Number(found.split(' ').pop()) + 1000;
    await watchRewardedVideo(game);
    const cdp = await game.session();
    const { stopped } = await stopAtCoins(game, cash);
    // Back closes the video and pays; its key never comes up again, in a
    // page that has stopped.
    await page.keyboard.down('Escape');
    await stopped;
    assert.deepEqual(problems, [], `trial ${trial}`);
    await killTab(page, cdp);
    // The browser lets go of a dead tab's lock a moment after: the next tab
    // comes once it has, as a player's next visit does.
    await untilLockFree();
  }
  return { kept, missed };
}

describe('the progress in the browser', () => {
  const env = {};
  before(async () => {
    assert.ok(fs.existsSync(path.join(siteFolder, 'game.wasm')), `no game in ${siteFolder}: build the web preset first`);
    env.server = await startServer(siteFolder);
    env.chromium = await launchChromium(kUnthrottled);
  });
  after(async () => {
    await env.chromium?.close();
    await env.server?.close();
  });

  // Two windows of their own at once, each a lane of trials.
  test('a tab closed the moment the coins of a rewarded video arrive keeps them, a hundred times of a hundred', async () => {
    const kLanes = 2, kTrials = 50;
    const contexts = await Promise.all(Array.from({ length: kLanes }, () => env.chromium.browser.createBrowserContext()));
    try {
      const lanes = await Promise.all(contexts.map((context) => closeAfterEarning(context, env.server, kTrials)));
      assert.deepEqual(lanes.map((lane) => lane.kept), Array(kLanes).fill(kTrials),
                       `the coins were there after each closed tab; missed: ${lanes.flatMap((lane) => lane.missed).slice(0, 4).join('; ')}`);
    } finally {
      await Promise.all(contexts.map((context) => context.close()));
    }
  });

  // The quota is made tiny before the game first opens its storage:
  // Chromium counts a page's room when it opens its database, so a quota
  // changed under an open database bites only after it has closed.
  test('a quota made tiny while the player earns: told once, every write kept over a closed tab, saved again by itself once the quota is lifted', async () => {
    await inFreshProfile(env, async (context) => {
      const origin = new URL(env.server.url).origin;
      const look = await blankPageOf(context, env.server);
      const quota = await look.createCDPSession();
      await quota.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 });

      const first = await openFast(context, env.server);
      assert.equal(await earnCoins(first.game), 1000);
      await first.game.until(told('cannotSaveNow'));
      assert.ok(await first.game.holds(toldOnce('cannotSaveNow')));
      assert.match(await first.page.evaluate(() => window.Module.truckStore.lastFailure), /QuotaExceeded/);
      assert.equal(await first.page.evaluate(() => window.Module.truckStore.saved), 0);
      assert.match(await readLocal(first.page, kJournal), /"Cash",1000/, 'the coins wait in the journal');
      await first.page.close();

      // Still no room: the next tab has the coins, earns more, and is told too.
      const second = await openFast(context, env.server);
      await second.game.until('scene 1');
      assert.ok(await second.game.holds('key Cash == 1000'), 'the coins earned while saves failed');
      assert.equal(await earnCoins(second.game), 2000);
      await second.game.until(told('cannotSaveNow'));

      await quota.send('Storage.overrideQuotaForOrigin', { origin });
      await second.game.until(told('savedAgain'), 20000);
      await settledSaves(second.game);
      assert.doesNotMatch(await readLocal(second.page, kJournal), /"Cash"/, 'saved: the journal lets the coins go');
      assert.ok(await second.game.holds(toldOnce('cannotSaveNow')) && await second.game.holds(toldOnce('savedAgain')));
      assert.deepEqual(unexpected([...first.problems, ...second.problems]), []);
      await second.page.close();

      const third = await openFast(context, env.server);
      await third.game.until('scene 1');
      assert.ok(await third.game.holds('key Cash == 2000'), 'from the browser\'s storage');
      assert.ok(!(await third.game.holds(told('cannotSaveNow'))));
      await third.page.close();
      await look.close();
    });
  });

  // Each kind of stored entry the game cannot read, put into IndexedDB
  // between two loads: kept aside as it was, the rest of the progress kept,
  // the player told once, later saves as good as ever, nothing uncaught.
  const kUnreadable = [
    { name: 'a time that is not a date', make: (e) => ({ ...e, timestamp: 'yesterday' }), lost: true },
    { name: 'an entry that is a string', make: () => 'progress', lost: true },
    { name: 'an entry that is null', make: () => null, lost: true },
    { name: 'empty contents', make: (e) => ({ ...e, contents: new Uint8Array(0) }), emptyLog: true, lost: true },
    { name: 'a folder\'s mode', make: (e) => ({ ...e, mode: 16877 }), lost: true },
    { name: 'a path outside the folder', make: (e) => e, at: '/progress/../progress.db', lost: false },
    { name: 'a path in another folder', make: (e) => e, at: '/elsewhere/notes', lost: false },
  ];
  for (const c of kUnreadable) {
    test(`a stored entry with ${c.name} is kept aside, the player is told, and saving goes on`, async () => {
      await inFreshProfile(env, async (context) => {
        const first = await openFast(context, env.server);
        await earnCoins(first.game);
        await settledSaves(first.game);
        await first.page.close();

        const look = await blankPageOf(context, env.server);
        await untilProgressLockFree(look);
        await changeStoredEntry(look, '/progress/progress.db', c.make, c.at);
        if (c.emptyLog) await changeStoredEntry(look, '/progress/progress.db-wal', () => ({ timestamp: new Date(), mode: 33206, contents: new Uint8Array(0) }));
        const stored = await readDatabase(look, '/progress', 'FILE_DATA');
        const put = stored.find((e) => e.key === (c.at || '/progress/progress.db'));

        const again = await openFast(context, env.server);
        await again.game.until('scene 1');
        const notice = c.lost ? 'startedAfresh' : 'keptAside';
        await again.game.until(told(notice));
        assert.ok(await again.game.holds(toldOnce(notice)));
        assert.ok(await again.game.holds(c.lost ? 'key Cash == 0' : 'key Cash == 1000'), 'what was not lost is there');
        assert.deepEqual(unexpected(again.problems), [], 'nothing uncaught, no other error');
        const stats = await again.page.evaluate(() => ({ saved: window.Module.truckStore.saved, failed: window.Module.truckStore.failedSaves }));
        assert.equal(stats.failed, 0, 'saves work');
        await earnCoins(again.game);
        await settledSaves(again.game);
        await again.page.close();

        const kept = await readDatabase(look, 'truckgame-kept-aside', 'entries');
        const aside = kept.find((e) => e.value.key === put.key);
        assert.ok(aside, `kept aside: ${kept.map((e) => e.value.key)}`);
        assert.deepEqual(aside.value.entry, put.value, 'as it was');
        const files = await readDatabase(look, '/progress', 'FILE_DATA');
        assert.ok(!files.some((e) => e.key === put.key && c.at), 'the stray entry is out of the folder\'s database');
        await untilProgressLockFree(look);
        const last = await openFast(context, env.server);
        await last.game.until('scene 1');
        assert.ok(await last.game.holds(`key Cash == ${c.lost ? 1000 : 2000}`), 'the coins earned after it were saved');
        assert.ok(!(await last.game.holds(told(notice))), 'told once, not at every start');
        await last.page.close();
        await look.close();
      });
    });
  }

  test('a private window: the page asks the browser to keep its storage, the progress lasts the session, and where the browser says its storage ends with the window the player is told', async () => {
    await inFreshProfile(env, async (context) => {
      // Chromium's private windows look like any other to a page.
      const first = await openFast(context, env.server);
      await first.game.until('scene 1');
      assert.equal(typeof (await first.page.evaluate(() => window.Module.truckStore.persisted)), 'boolean',
                   'navigator.storage.persist() was asked');
      assert.equal(await earnCoins(first.game), 1000);
      await first.page.close();
      const second = await openFast(context, env.server);
      await second.game.until('scene 1');
      assert.ok(await second.game.holds('key Cash == 1000'), 'kept for the session');
      await second.page.close();
    });
    await inFreshProfile(env, async (context) => {
      // Where a browser tells of a small store for the session, as private
      // windows of other browsers do.
      const page = await openFast(context, env.server, kSmall, (p) => p.evaluateOnNewDocument(() => {
        navigator.storage.estimate = () => Promise.resolve({ quota: 100 * 1024 * 1024, usage: 0 });
        navigator.storage.persist = () => Promise.resolve(false);
      }));
      await page.game.until('scene 1');
      await page.game.until(told('sessionOnly'));
      assert.ok(await page.game.holds(toldOnce('sessionOnly')));
      assert.deepEqual(unexpected(page.problems), []);
      await page.page.close();
    });
    // A window whose storage lasts: no such word.
    const lasting = await openFast(env.chromium.browser, env.server);
    await lasting.game.until('active MainMenu_Manager.MainMenu');
    await lasting.game.frames(30);
    assert.ok(!(await lasting.game.holds(told('sessionOnly'))));
    await lasting.page.close();
  });
});
