// The ways through the game that several browser tests take: the devices
// they play on, the page opened on one, the settings' steering chosen, and
// the walk from the main menu into the first level of a mode, all with
// touches where the buttons are drawn (support/game.mjs).

import { openTab } from './chromium.mjs';
import { Game } from './game.mjs';

// A phone held sideways, three device pixels to a CSS pixel: the canvas is
// 2532 by 1170 pixels, the picture all of its 844 by 390 CSS pixels.
// Turned to landscape as a phone is (its screen turned 90 degrees), which
// the motion sensor's axes follow.
export const kPhone = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
// A tablet held sideways, 4:3: the picture fills it, with more canvas above
// and below than on a phone.
export const kTablet = { width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true };

// Opens the game in a new tab of `browser` (a browser or one of its
// contexts) and waits for its first frame. `beforeLoad(page)` runs before the
// page is asked for (to set up the device it runs on).
export async function openGame(browser, server, viewport = kPhone, beforeLoad = async () => {}) {
  const { page, problems } = await openTab(browser, viewport);
  await beforeLoad(page);
  await page.goto(server.url, { waitUntil: 'load' });
  const game = new Game(page, viewport);
  await game.started();
  return { page, problems, game };
}

// The settings' steering buttons, by the scheme they choose.
export const kSteering = { buttons: 'Buttonbtnclick', tilt: 'Tiltbtnclick', wheel: 'steeringbtnclick' };

// On the main menu: the settings, a steering scheme, and back.
export async function chooseSteering(game, scheme) {
  await game.until('active MainMenu_Manager.MainMenu');
  await game.tap('OnSettingbtnClick');
  await game.until('active MainMenu_Manager.Settint');
  await game.tap(kSteering[scheme]);
  await game.tap('OnBackfromSetting');
  await game.untilPastAds('active MainMenu_Manager.MainMenu');
}

// Each mode's way from the main menu into its first level with the first
// truck: the mode's button, the level list it opens, the list's first
// button, the scene that loads, the briefing's button where the level starts
// with one, what shows that the level plays, and the truck driven.
export const kModes = [
  { name: 'truck parking', mode: 'Mode3_TruckParking', list: 'MainMenu_Manager.LvlSelection_parking',
    level: 'TruckLvlparking', scene: 2, ready: 'active ArcadeMode.drivingButtons', first: 'ArcadeMode.lvl1',
    truck: 'Car1' },
  { name: 'trailer parking', mode: 'Mode4_TruckParking', list: 'MainMenu_Manager.LvlSelection_Transport',
    level: 'Transport_Lvlparking', scene: 3, ready: 'active TransportMode.drivingButtons',
    first: 'TransportMode.lvl1', truck: 'Car1' },
  { name: 'truck driving', mode: 'Mode5_TruckDriving', list: 'MainMenu_Manager.TruckLevelSelection3',
    level: 'TruckLvlSelection3', scene: 4, ready: 'active Driving_Trans_Mode.drivingButtons',
    first: 'Driving_Trans_Mode.lvl1', truck: 'Car1' },
  { name: 'village cargo', mode: 'Mode1_TruckVillege', list: 'MainMenu_Manager.LvlSelection_Village',
    level: 'VillageLvlSelection', scene: 5, briefing: 'OnOKbtnClick', ready: 'timescale == 1',
    first: 'GameManager_CT.Levels[0]', truck: 'Truck1' },
  { name: 'village animals', mode: 'Mode2_TruckVillegeAnim', list: 'MainMenu_Manager.LvlSelection_VillageAnim',
    level: 'VillageLvlSelection', scene: 5, briefing: 'OnOKbtnClick', ready: 'timescale == 1',
    first: 'GameManager_CT.LevelsAnim[0]', truck: 'Truck1' },
];

export const modeNamed = (name) => kModes.find((m) => m.name === name);

// From the main menu into the first level of `mode` (a row of kModes), past
// the ads on the way, until it plays.
export async function intoFirstLevel(game, mode) {
  await game.until('scene 1');
  await game.tap('OnPlaybtnclick');
  await game.until('active MainMenu_Manager.ModeSelection');
  await game.tap(mode.mode);
  await game.until('active MainMenu_Manager.Gerage');
  await game.tap('OnSelectTruck');
  await game.until(`active ${mode.list}`);
  await game.tap(mode.level, 0);
  await game.untilPastAds(`scene ${mode.scene}`);
  if (mode.briefing) await game.tap(mode.briefing);
  await game.untilPastAds(mode.ready);
}
