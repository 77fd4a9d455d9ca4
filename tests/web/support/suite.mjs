// What the browser tests that play the game share: the built site served on
// 127.0.0.1 and one headless Chromium for a whole describe block, and a
// fresh browser profile (its own storage, its own progress lock) per test.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe } from 'node:test';
import { fileURLToPath } from 'node:url';

import { launchChromium } from './chromium.mjs';
import { startServer } from './server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const siteFolder = process.env.TRUCK_WEB_SITE || path.resolve(here, '../../../build/web/site');

// describe(title) with `env.server` and `env.chromium` ready in its tests.
export function describeInBrowser(title, body) {
  describe(title, () => {
    const env = {};
    before(async () => {
      assert.ok(fs.existsSync(path.join(siteFolder, 'game.wasm')), `no game in ${siteFolder}: build the web preset first`);
      env.server = await startServer(siteFolder);
      env.chromium = await launchChromium();
    });
    after(async () => {
      await env.chromium?.close();
      await env.server?.close();
    });
    body(env);
  });
}

// Runs `play(context)` in a browser profile of its own, closed afterwards.
export async function inFreshProfile(env, play) {
  const context = await env.chromium.browser.createBrowserContext();
  try {
    return await play(context);
  } finally {
    await context.close();
  }
}
