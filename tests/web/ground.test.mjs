// The yard's ground in a real browser, where WebGL runs on a software
// rasteriser: at the camera positions where it used to vanish under the grass
// (truck parking level 1 at its start, trailer parking level 1 at its bay), the
// ground around the truck is the yard's grey, not grass.
//
// The points looked at lie in the lower left of the picture, below the
// steering buttons and left of the truck: yard wherever the truck stands in
// these two levels.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { centreOf, onPage } from './support/game.mjs';
import { intoFirstLevel, kPhone, modeNamed, openGame } from './support/levels.mjs';
import { describeInBrowser, inFreshProfile } from './support/suite.mjs';

// Canvas points (1280 by 720 units) on the ground beside the truck.
const kGroundPoints = [];
for (const x of [60, 160, 260, 360, 460])
  for (const y of [480, 560, 640, 700]) kGroundPoints.push([x, y]);

// What the picture shows at each point: 'grass', 'grey' (the yard's asphalt)
// or 'other' (a cone, a mark painted on the yard, a shadow's edge). Only the
// part of the page that holds the points is taken.
async function groundAt(game) {
  const points = kGroundPoints.map(([x, y]) => onPage(kPhone, x, y));
  const topLeft = onPage(kPhone, 40, 470), bottomRight = onPage(kPhone, 480, 710);
  const clip = { x: topLeft.x, y: topLeft.y, width: bottomRight.x - topLeft.x, height: bottomRight.y - topLeft.y };
  return game.screenshotPixels(clip, (pixels, at, scale, area) => at.map(({ x, y }) => {
    const i = (Math.round((y - area.y) * scale) * pixels.width + Math.round((x - area.x) * scale)) * 4;
    const [r, g, b] = [pixels.data[i], pixels.data[i + 1], pixels.data[i + 2]];
    if (g - r > 20 && g - b > 35) return 'grass';
    if (Math.abs(r - g) < 14 && Math.abs(g - b) < 24) return 'grey';
    return 'other';
  }), points, kPhone.deviceScaleFactor, clip);
}

function assertYard(seen, where) {
  const grass = seen.filter((k) => k === 'grass').length;
  const grey = seen.filter((k) => k === 'grey').length;
  assert.equal(grass, 0, `${where}: grass shows through the yard at ${grass} of ${seen.length} points (${seen})`);
  assert.ok(grey >= seen.length / 2, `${where}: the yard's grey shows at only ${grey} of ${seen.length} points (${seen})`);
}

describeInBrowser('the yard\'s ground in the browser', (env) => {
  test('truck parking level 1, at the start', async () => {
    await inFreshProfile(env, async (context) => {
      const { problems, game } = await openGame(context, env.server, kPhone);
      await intoFirstLevel(game, modeNamed('truck parking'));
      await game.frames(10);
      assertYard(await groundAt(game), 'at the start');
      assert.deepEqual(problems, []);
    });
  });

  test('trailer parking level 1, on the way into the bay', async () => {
    await inFreshProfile(env, async (context) => {
      const { problems, game } = await openGame(context, env.server, kPhone);
      const mode = modeNamed('trailer parking');
      await intoFirstLevel(game, mode);
      // The bay lies straight ahead, from 60 m on. The grass came through at
      // a camera position here and there (where the follow camera stood
      // against the grass's corners), so the ground is looked at every metre
      // or two of a slow drive there: short pushes of gas, each braked away
      // again (a truck let go of rolls on), a look between.
      const gas = centreOf(kPhone, await game.rectOf('Gas'));
      const brakePedal = centreOf(kPhone, await game.rectOf('Brake'));
      let looks = 0;
      for (let z = -60; z < 0 && looks < 40; ++looks) {
        assertYard(await groundAt(game), `with the truck at z = ${z.toFixed(1)} m`);
        const finger = await game.fingerDown(gas);
        await game.frames(5);
        await game.fingerUp(finger);
        const braking = await game.fingerDown(brakePedal);
        await game.frames(5);
        await game.fingerUp(braking);
        z = (await game.placeOf(mode.truck)).position[2];
      }
      assert.ok(looks >= 10, `the ground was looked at ${looks} times on the way`);
      // Stopped at the bay's mouth.
      const brake = await game.fingerDown(brakePedal);
      await game.frames(60);
      await game.fingerUp(brake);
      assertYard(await groundAt(game), 'at the bay');
      assert.deepEqual(problems, []);
    });
  });
});
