// Tilt steering in a real browser, as on a phone: with the tilt chosen in
// the settings, the phone tipped to the right steers the truck to the right
// and tipped to the left steers it back to the left, through the device's
// motion sensor (Chromium's virtual sensors, given readings over the
// DevTools protocol, fire the page's devicemotion events as a phone's would);
// on a device without one, a drag sideways steers instead. Held level (or
// with no finger down), the truck drives straight on; while the sensor reads,
// a drag steers nothing.
//
// Which way the truck turns is the game's own state (Module.placeOf): in the
// world's frame a yaw turns +z towards +x, to the right.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { centreOf, onPage } from './support/game.mjs';
import { chooseSteering, intoFirstLevel, kPhone, modeNamed, openGame } from './support/levels.mjs';
import { describeInBrowser, inFreshProfile } from './support/suite.mjs';

const kStandardGravity = 9.80665;
// The sensors behind a browser's devicemotion event: it fires once all of
// them read.
const kMotionSensors = ['accelerometer', 'linear-acceleration', 'gyroscope'];

// The accelerometer's reading, gravity included, in the device's own axes
// (x to its right, y to its top, z out of its screen) of a phone held
// sideways as kPhone is (screen turned 90 degrees: the phone's top to the
// left) and tipped `degrees` to the right, its right-hand edge (the phone's
// bottom) down. At rest the reading points up, away from the ground.
function tippedRight(degrees) {
  const a = (degrees * Math.PI) / 180;
  return { x: 0, y: kStandardGravity * Math.sin(a), z: kStandardGravity * Math.cos(a) };
}

async function giveMotionSensor(page) {
  const cdp = await page.createCDPSession();
  for (const type of kMotionSensors) {
    await cdp.send('Emulation.setSensorOverrideEnabled', { enabled: true, type });
    const xyz = type === 'accelerometer' ? tippedRight(0) : { x: 0, y: 0, z: 0 };
    await cdp.send('Emulation.setSensorOverrideReadings', { type, reading: { xyz } });
  }
  return (xyz) => cdp.send('Emulation.setSensorOverrideReadings', { type: 'accelerometer', reading: { xyz } });
}

// A finger down in the middle of the picture, where no button is.
const kMiddle = { left: 640, top: 360, width: 0, height: 0 };
// Canvas units of the drag sideways: most of the way to a full tilt.
const kDrag = 200;

// How each device steers: `setUp(page)` before the page loads, then
// `level()` holds the phone level, `steer(side)` tips it (or drags) to the
// right (1) or left (-1), `done()` lets go.
const kDevices = [
  {
    name: 'the motion sensor tips the steering',
    async setUp(page) { this.read = await giveMotionSensor(page); },
    async level(game) {
      await this.read(tippedRight(0));
      // A drag stands in for the tilt only where no sensor reads.
      this.finger = await game.fingerDown(centreOf(kPhone, kMiddle));
      await game.fingerMove(this.finger, onPage(kPhone, kMiddle.left + kDrag, kMiddle.top));
    },
    async steer(game, side) { await this.read(tippedRight(25 * side)); },
    async done(game) { await game.fingerUp(this.finger); },
  },
  {
    name: 'without a motion sensor a drag sideways steers',
    async setUp() {},
    async level() {},
    async steer(game, side) {
      if (!this.finger) this.finger = await game.fingerDown(centreOf(kPhone, kMiddle));
      await game.fingerMove(this.finger, onPage(kPhone, kMiddle.left + kDrag * side, kMiddle.top));
    },
    async done(game) { await game.fingerUp(this.finger); },
  },
];

// Waits until the truck's heading (yaw, degrees) passes `beyond` on the side
// of `side`: above it for 1, below it for -1.
async function untilHeading(game, truck, side, beyond) {
  await game.page.waitForFunction((name, s, b) => {
    const place = window.Module.placeOf(name);
    return !place.error && s * (place.rotation[1] - b) > 0;
  }, { timeout: 20000, polling: 50 }, truck, side, beyond).catch(async () => {
    throw new Error(`the truck's heading never went ${side > 0 ? 'above' : 'below'} ${beyond}: ` +
                    JSON.stringify(await game.placeOf(truck)));
  });
  return (await game.placeOf(truck)).rotation[1];
}

describeInBrowser('tilt steering in the browser', (env) => {
  for (const device of kDevices) {
    test(device.name, async () => {
      // A browser context of its own: its own storage, and its own progress lock.
      await inFreshProfile(env, async (context) => {
        const { problems, game } = await openGame(context, env.server, kPhone, (page) => device.setUp(page));
        await chooseSteering(game, 'tilt');
        const parking = modeNamed('truck parking');
        await intoFirstLevel(game, parking);
        const truck = parking.truck;
        const start = await game.placeOf(truck);

        await device.level(game);
        const gas = await game.fingerDown(centreOf(kPhone, await game.rectOf('Gas')));
        const [x, y, z] = start.position;
        await game.until(`not position ${truck} near ${x} ${y} ${z} within 3`, 20000);
        assert.ok(await game.holds(`rotation ${truck} near ${start.rotation.join(' ')} within 1`),
                  `held level, the truck drives straight on: ${JSON.stringify(await game.placeOf(truck))}`);

        await device.steer(game, 1);
        const turnedRight = await untilHeading(game, truck, 1, start.rotation[1] + 5);
        await device.steer(game, -1);
        await untilHeading(game, truck, -1, turnedRight - 5);
        await device.done(game);
        await game.fingerUp(gas);
        assert.deepEqual(problems, []);
      });
    });
  }
});
