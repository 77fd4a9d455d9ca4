// The game filling the page in a real browser, on a phone with a notch and a
// home bar, a 21:9 phone with a camera hole and a 4:3 tablet, each with the
// safe area its browser gives the page (Chromium told it through DevTools, as
// a phone's browser knows it): the main menu reaches every edge of the page,
// with no bars; its buttons and the page's full-screen button lie inside the
// safe area, each a thumb's size (44 CSS pixels), none over another; and
// touches where the buttons are drawn, computed from the
// viewport and the safe area alone (support/game.mjs), press them.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { pictureIn } from './support/game.mjs';
import { kPhone, kTablet, openGame } from './support/levels.mjs';
import { describeInBrowser, inFreshProfile } from './support/suite.mjs';

const kDevices = [
  { name: 'a notched 19.5:9 phone', viewport: { ...kPhone, insets: { left: 47, right: 47, top: 0, bottom: 21 } } },
  { name: 'a 21:9 phone', viewport: { ...kPhone, width: 910, insets: { left: 32, right: 0, top: 0, bottom: 16 } } },
  { name: 'a 4:3 tablet', viewport: { ...kTablet, insets: { left: 0, right: 0, top: 24, bottom: 20 } } },
];

// The main menu's own buttons, by the method each one calls.
const kMenuButtons = ['Get_Coins_By_Rewarded', 'OnPlaybtnclick', 'OnSettingbtnClick', 'OnRateUs', 'OnMoreGames',
                      'OnPrivacyPolicy'];

const kMenuBackdrop = [0x1d, 0x2b, 0x3a];
const kThumb = 44;

// A canvas rectangle (units from the top-left) in CSS pixels of the page.
function onPageRect(viewport, rect) {
  const { scale } = pictureIn(viewport);
  return { left: rect.left * scale, top: rect.top * scale, right: (rect.left + rect.width) * scale,
           bottom: (rect.top + rect.height) * scale };
}

describeInBrowser('the game filling the page', (env) => {
  for (const device of kDevices) {
    test(`on ${device.name}`, async () => {
      await inFreshProfile(env, async (context) => {
        const { viewport } = device;
        const { page, problems, game } = await openGame(context, env.server, viewport, async (page) => {
          const cdp = await page.createCDPSession();
          await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: viewport.insets });
        });
        await game.untilPastAds('active MainMenu_Manager.MainMenu');

        // No bars: the menu's backdrop at the left and right edges (under a
        // notch, outside the safe area) and at the bottom (under the home bar).
        const edges = [{ x: 2, y: viewport.height * 0.6 }, { x: viewport.width - 2, y: viewport.height * 0.6 },
                       { x: viewport.width * 0.3, y: viewport.height - 2 }];
        for (const edge of edges) {
          const colour = await game.pixel(edge);
          assert.ok(colour.every((c, i) => Math.abs(c - kMenuBackdrop[i]) <= 12),
                    `the menu's backdrop at (${edge.x}, ${edge.y}): ${colour}`);
        }

        // The game's buttons and the page's own full-screen button: inside
        // the safe area, a thumb's size, and none over another.
        const { insets } = viewport;
        const buttons = [];
        for (const method of kMenuButtons) buttons.push([method, onPageRect(viewport, await game.buttonRect(method))]);
        buttons.push(['the full-screen button', await page.$eval('#full-screen', (e) => {
          const box = e.getBoundingClientRect();
          return { left: box.left, top: box.top, right: box.right, bottom: box.bottom };
        })]);
        for (const [name, r] of buttons) {
          const where = `${name} at ${JSON.stringify(r)}`;
          assert.ok(r.left >= insets.left - 0.5 && r.right <= viewport.width - insets.right + 0.5, `${where}: inside the safe area`);
          assert.ok(r.top >= insets.top - 0.5 && r.bottom <= viewport.height - insets.bottom + 0.5, `${where}: inside the safe area`);
          assert.ok(r.right - r.left >= kThumb && r.bottom - r.top >= kThumb, `${where}: a thumb's size`);
          for (const [other, o] of buttons)
            if (other !== name)
              assert.ok(r.right <= o.left || o.right <= r.left || r.bottom <= o.top || o.bottom <= r.top,
                        `${where} overlaps ${other} at ${JSON.stringify(o)}`);
        }

        // Touches where the buttons are drawn reach them.
        await game.tap('OnSettingbtnClick');
        await game.untilPastAds('active MainMenu_Manager.Settint');
        await game.tap('OnBackfromSetting');
        await game.untilPastAds('active MainMenu_Manager.MainMenu');
        await game.tap('OnPlaybtnclick');
        await game.untilPastAds('active MainMenu_Manager.ModeSelection');
        assert.deepEqual(problems, []);
      });
    });
  }
});
