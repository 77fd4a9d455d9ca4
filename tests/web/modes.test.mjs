// Every mode in a real browser, played as on a phone: from the main menu with
// touches, past the ads on the way, into the mode's first level with the
// first truck, whose GAS then drives the truck; no error is logged on the way.
// Each mode starts from a fresh browser profile, as a new player's would.

import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';

import { centreOf } from './support/game.mjs';
import { intoFirstLevel, kModes, kPhone, openGame } from './support/levels.mjs';
import { describeInBrowser, inFreshProfile } from './support/suite.mjs';

describeInBrowser('each mode\'s first level in the browser', (env) => {
  for (const mode of kModes) {
    test(mode.name, async () => {
      await inFreshProfile(env, async (context) => {
        const { page, problems, game } = await openGame(context, env.server, kPhone);
        await intoFirstLevel(game, mode);
        assert.ok(await game.holds(`active ${mode.first}`), `${mode.first} is the level played`);
        if (process.env.TRUCK_WEB_SHOTS)
          await page.screenshot({ path: path.join(process.env.TRUCK_WEB_SHOTS, `${mode.name}.png`) });

        const [x, y, z] = (await game.placeOf(mode.truck)).position;
        const gas = await game.fingerDown(centreOf(kPhone, await game.rectOf('Gas')));
        await game.until(`not position ${mode.truck} near ${x} ${y} ${z} within 2`, 20000);
        await game.fingerUp(gas);
        assert.deepEqual(problems, []);
      });
    });
  }
});
