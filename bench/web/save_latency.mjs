// How long a write of the game in the browser takes to be durable: from the
// frame in which the game writes (the settings' sound switch, turned off and
// on again) to the moment the browser holds the write where a closed tab
// keeps it. Two moments are timed per write, in the page itself, at each
// animation frame and at each change of the browser's synchronous storage:
//
// - journal: the write is in the page's journal of writes (localStorage),
//   which the next start plays over the store (builds that have one);
// - IndexedDB: the save of the progress folder that holds the write is done.
//
//   node bench/web/save_latency.mjs [--writes N] [--site DIR]...
//
// Needs the web preset built (build/web/site, the default). With several
// --site, each build's site is timed in turn, in the same run: a build from
// before a change beside one from after it.

import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const require = createRequire(path.join(root, 'tests/web/package.json'));
require.resolve('puppeteer-core');
const { launchChromium } = await import(path.join(root, 'tests/web/support/chromium.mjs'));
const { startServer } = await import(path.join(root, 'tests/web/support/server.mjs'));
const { openGame, kPhone } = await import(path.join(root, 'tests/web/support/levels.mjs'));

const args = process.argv.slice(2);
const i = args.indexOf('--writes');
const writes = i >= 0 ? Number(args[i + 1]) : 20;
const sites = args.flatMap((a, n) => (a === '--site' ? [path.resolve(args[n + 1])] : []));
if (!sites.length) sites.push(path.join(root, 'build/web/site'));
const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

// In the page: the time at which the game shows the new value, at which the
// journal holds it and at which the next completed save holds it.
function timeOneWrite(page, key, value) {
  return page.evaluate((k, v) => new Promise((resolve) => {
    const store = window.Module.truckStore || window.Module.truckPage;
    const savesBefore = store.saved;
    const times = {};
    const now = () => performance.now();
    const inJournal = () => {
      const text = localStorage.getItem('truckgame-progress-journal');
      return text !== null && JSON.parse(text).writes.some((w) => w[1] === k && w[2] === v);
    };
    const look = () => {
      if (times.wrote === undefined && window.Module.probe(`key ${k} == ${v}`).holds) times.wrote = now();
      if (times.wrote !== undefined && times.journal === undefined && inJournal()) times.journal = now();
      if (times.wrote !== undefined && store.saved > savesBefore) {
        times.saved = now();
        resolve(times);
        return;
      }
      requestAnimationFrame(look);
    };
    // A journal write happens inside the write's own frame, before the
    // frame's end; the hook sees it at once.
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function (name, text) {
      setItem.call(this, name, text);
      if (name === 'truckgame-progress-journal' && times.journal === undefined &&
          JSON.parse(text).writes.some((w) => w[1] === k && w[2] === v)) {
        times.journal = now();
        if (times.wrote === undefined) times.wrote = times.journal;
      }
    };
    requestAnimationFrame(look);
  }), key, value);
}

async function timeSite(site) {
  const server = await startServer(site);
  const chromium = await launchChromium();
  const journal = [], saved = [];
  try {
    const { game } = await openGame(chromium.browser, server, kPhone);
    await game.until('active MainMenu_Manager.MainMenu');
    await game.tap('OnSettingbtnClick');
    await game.until('active MainMenu_Manager.Settint');
    for (let n = 0; n < writes; ++n) {
      const off = n % 2 === 0;
      const pending = timeOneWrite(game.page, 'Sound', off ? 0 : 1);
      await game.tap(off ? 'SoundOff' : 'SoundOn');
      const times = await pending;
      if (times.journal !== undefined) journal.push(times.journal - times.wrote);
      saved.push(times.saved - times.wrote);
      await game.frames(10);
    }
  } finally {
    await chromium.close();
    await server.close();
  }
  return { journal, saved };
}

const range = (values) => values.length ? `${Math.min(...values).toFixed(0)} to ${Math.max(...values).toFixed(0)} ms, median ${median(values).toFixed(0)} ms` : 'none (no journal)';
for (const site of sites) {
  const { journal, saved } = await timeSite(site);
  console.log(`${path.relative(root, site) || site}: ${saved.length} writes`);
  console.log(`  write to journal (localStorage): ${range(journal)}`);
  console.log(`  write to IndexedDB: ${range(saved)}`);
}
