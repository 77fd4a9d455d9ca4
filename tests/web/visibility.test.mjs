// The page's visibility as a phone app's life cycle, in a real browser:
// another tab brought to the front hides the game's tab, which sends the game
// to the background (OnApplicationPause(true): the world steps no frames and
// the sound goes quiet); the tab shown again brings it back to the
// foreground, where the app-open ad comes up as it does on a phone. A
// full-screen ad of the game's own that is on screen when the tab is hidden
// still holds the game in the background when the tab comes back, and no
// app-open ad comes over it, nor after it.
//
// The game's state is read through its read-only probe (Module.probe and
// Module.lifeCycle); the tab's own events are awaited in the page.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { animationFrames } from './support/game.mjs';
import { kPhone, openGame } from './support/levels.mjs';
import { describeInBrowser, inFreshProfile } from './support/suite.mjs';

// The menu scene's app-open ad and the interstitial shown on the way to the modes.
const kAppOpenAd = 'ad showing A sandbox-app-open';
const kInterstitial = 'ad showing A sandbox-interstitial';

// Runs `change()`, which hides or shows the game's tab, and waits for the
// tab's visibilitychange event; returns the tab's new visibility.
async function visibilityAfter(page, change) {
  await page.evaluate(() => {
    window.nextVisibility = new Promise((resolve) => {
      document.addEventListener('visibilitychange', () => resolve(document.visibilityState), { once: true });
    });
  });
  await change();
  return page.evaluate(() => window.nextVisibility);
}

// Another tab comes to the front, as a phone's player switches to another
// app; returns it.
async function hideGame(game) {
  let other;
  const state = await visibilityAfter(game.page, async () => {
    other = await game.page.browserContext().newPage();
  });
  assert.equal(state, 'hidden');
  return other;
}

async function showGame(game) {
  assert.equal(await visibilityAfter(game.page, () => game.page.bringToFront()), 'visible');
}

// Waits until the game's sound (its Web Audio context) is `wanted`:
// 'running' or 'suspended'.
async function untilSound(page, wanted) {
  const reached = page.evaluate((want) => new Promise((resolve) => {
    const audio = window.Module.SDL2.audioContext;
    const check = () => audio.state === want && resolve();
    audio.addEventListener('statechange', check);
    check();
  }), wanted);
  reached.catch(() => {});  // the tab may close with it still waiting
  let timer;
  const late = new Promise((resolve, reject) => {
    timer = setTimeout(async () => {
      const state = await page.evaluate(() => window.Module.SDL2.audioContext.state).catch((e) => e.message);
      reject(new Error(`the sound never became ${wanted}: it is ${state}`));
    }, 10000);
  });
  try {
    await Promise.race([reached, late]);
  } finally {
    clearTimeout(timer);
  }
}

// Frames of the world while `page` (the tab in front) shows `n` frames: how
// far the game stepped in the same time.
async function worldFramesDuring(game, page, n) {
  const before = (await game.lifeCycle()).frames;
  await animationFrames(page, n);
  return (await game.lifeCycle()).frames - before;
}

describeInBrowser('the tab hidden and shown', (env) => {
  test('sends the game to the background and quiets it; shown again, the app-open ad comes up', async () => {
    await inFreshProfile(env, async (context) => {
      const { problems, game } = await openGame(context, env.server, kPhone);
      await game.until('scene 1');
      await game.until('log "App open ad loaded"');
      // A touch where no button is: the browser lets the sound start.
      await game.tapRect({ left: 20, top: 700, width: 0, height: 0 });
      await untilSound(game.page, 'running');
      assert.ok(await game.holds('ad none'));
      assert.ok((await worldFramesDuring(game, game.page, 10)) > 0, 'the game plays in the tab in front');

      const other = await hideGame(game);
      assert.equal((await game.lifeCycle()).background, true, 'hidden, the game is in the background at once');
      await untilSound(game.page, 'suspended');
      assert.equal(await worldFramesDuring(game, other, 30), 0, 'no frames while the tab is hidden');
      assert.ok(await game.holds('ad none'), 'nothing shows while the tab is hidden');

      await showGame(game);
      await game.until(kAppOpenAd);
      await untilSound(game.page, 'running');
      // The ad holds the game in the background, as a phone's full-screen ad does.
      await game.page.waitForFunction(() => window.Module.lifeCycle().background, { polling: 'raf' });
      await game.clearAds();
      assert.equal((await game.lifeCycle()).background, false, 'closed, the game is back');
      assert.ok((await worldFramesDuring(game, game.page, 10)) > 0, 'and plays');
      assert.ok(await game.holds('active MainMenu_Manager.MainMenu'));
      assert.deepEqual(problems, []);
    });
  });

  test('a full-screen ad on screen still holds the game when the tab comes back, with no app-open ad', async () => {
    await inFreshProfile(env, async (context) => {
      const { problems, game } = await openGame(context, env.server, kPhone);
      await game.until('scene 1');
      await game.until('log "App open ad loaded"');
      await game.tap('OnPlaybtnclick');
      await game.until(kInterstitial);
      await game.page.waitForFunction(() => window.Module.lifeCycle().background, { polling: 'raf' });

      const other = await hideGame(game);
      assert.equal(await worldFramesDuring(game, other, 10), 0);
      await showGame(game);
      assert.ok(await game.holds(kInterstitial), 'the same ad is on screen');
      assert.equal((await game.lifeCycle()).background, true);
      assert.equal(await worldFramesDuring(game, game.page, 30), 0, 'the ad holds the game still');

      // Closed with the back key once it can be; whatever came next stays.
      while (await game.holds(kInterstitial)) {
        await game.page.keyboard.press('Escape');
        await game.frames(5);
      }
      assert.ok((await worldFramesDuring(game, game.page, 30)) > 0, 'closed, the game plays on');
      assert.ok(await game.holds('ad none'), 'and no app-open ad follows the game\'s own');
      assert.ok(await game.holds('active MainMenu_Manager.ModeSelection'));
      assert.deepEqual(problems, []);
    });
  });
});
