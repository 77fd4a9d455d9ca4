// Playing the game in a tab as a person would: touches on the screen where
// the buttons are drawn, the game's own state read back through its
// read-only probe (Module.probe, Module.rectOf, Module.buttonRect), pixels
// from screenshots of the page.
//
// Canvas rectangles (in canvas units from the top-left) become page positions
// through the canvas laid over the whole page, computed here from the
// viewport alone, not by the game: a tap lands where the picture shows the
// button only if the game draws and reads touches the same way. The canvas
// keeps the scenes' 1280 by 720 units whole inside the page's safe area and
// grows on the page's longer side, with no bars.

export const kCanvas = { width: 1280, height: 720 };

// How the canvas lies on the page: CSS pixels per canvas unit, and how many
// units the page is. `viewport.insets` (CSS pixels: left, right, top,
// bottom) is the safe area the page was given, if any.
export function pictureIn(viewport) {
  const inset = { left: 0, right: 0, top: 0, bottom: 0, ...(viewport.insets || {}) };
  const scale = Math.min((viewport.width - inset.left - inset.right) / kCanvas.width,
                         (viewport.height - inset.top - inset.bottom) / kCanvas.height);
  return { scale, left: 0, top: 0, width: viewport.width / scale, height: viewport.height / scale };
}

// The page position of a point of the canvas.
export function onPage(viewport, x, y) {
  const p = pictureIn(viewport);
  return { x: p.left + x * p.scale, y: p.top + y * p.scale };
}

export function centreOf(viewport, rect) {
  return onPage(viewport, rect.left + rect.width / 2, rect.top + rect.height / 2);
}

// Waits for `n` animation frames of `page` (a hidden tab gets none).
export function animationFrames(page, n) {
  return page.evaluate((count) => new Promise((resolve) => {
    const step = () => (count-- <= 0 ? resolve() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), n);
}

export class Game {
  constructor(page, viewport) {
    this.page = page;
    this.viewport = viewport;
    this.nextFinger = 1;
    this.fingers = new Map();  // id -> {x, y}
  }

  async session() {
    if (!this.cdp) this.cdp = await this.page.createCDPSession();
    return this.cdp;
  }

  probe(condition) { return this.page.evaluate((c) => window.Module.probe(c), condition); }

  async holds(condition) {
    const answer = await this.probe(condition);
    if (answer.error) throw new Error(`${condition}: ${answer.error}`);
    return answer.holds;
  }

  // Waits until the game says `condition` holds; the failure says what it shows.
  async until(condition, timeout = 30000) {
    await this.front();
    try {
      await this.page.waitForFunction((c) => {
        const answer = window.Module && window.Module.probe && window.Module.probe(c);
        return answer && answer.holds;
      }, { timeout, polling: 50 }, condition);
    } catch (error) {
      const answer = await this.probe(condition).catch((e) => ({ error: e.message }));
      throw new Error(`waited for "${condition}": ${JSON.stringify(answer)}`);
    }
  }

  async started() {
    await this.page.waitForFunction(() => window.Module && window.Module.firstFrameAt, { timeout: 30000 });
  }

  // Where an object is in the world: { position: [x, y, z], rotation: [x, y, z] }
  // (metres, Euler degrees; a yaw turns +z towards +x, to the right).
  async placeOf(name) {
    const place = await this.page.evaluate((n) => window.Module.placeOf(n), name);
    if (place.error) throw new Error(`placeOf ${name}: ${place.error}`);
    return place;
  }

  // The frames the world has stepped and whether the app is in the background.
  lifeCycle() { return this.page.evaluate(() => window.Module.lifeCycle()); }

  async rectOf(name) {
    const rect = await this.page.evaluate((n) => window.Module.rectOf(n), name);
    if (rect.error) throw new Error(`rectOf ${name}: ${rect.error}`);
    return rect;
  }

  // The button a play script's `tap METHOD [ARG]` presses, once there is one.
  async buttonRect(method, arg) {
    let rect;
    await this.page.waitForFunction((m, a) => !window.Module.buttonRect(m, a).error, { timeout: 20000, polling: 50 },
                                    method, arg ?? null).catch(() => {});
    rect = await this.page.evaluate((m, a) => window.Module.buttonRect(m, a), method, arg ?? null);
    if (rect.error) throw new Error(`button ${method} ${arg ?? ''}: ${rect.error}`);
    return rect;
  }

  async touches(type) {
    const touchPoints = [...this.fingers.entries()].map(([id, p]) => ({ x: p.x, y: p.y, id }));
    await (await this.session()).send('Input.dispatchTouchEvent', { type, touchPoints });
  }

  // A tab in the background gets no frames (nor input): this one comes forward.
  async front() {
    if (!(await this.page.evaluate(() => document.visibilityState === 'visible'))) await this.page.bringToFront();
  }

  // A finger goes down at a page position and stays; returns its id.
  async fingerDown(point) {
    await this.front();
    const id = this.nextFinger++;
    this.fingers.set(id, point);
    await this.touches('touchStart');
    return id;
  }

  // The finger goes up; the others stay down (the browser's touch list is
  // the fingers still down).
  async fingerUp(id) {
    this.fingers.delete(id);
    await this.touches('touchEnd');
  }

  // A tap: down, a few frames, up, on the middle of `rect`.
  async tapRect(rect) {
    const finger = await this.fingerDown(centreOf(this.viewport, rect));
    await this.frames(3);
    await this.fingerUp(finger);
    await this.frames(2);
  }

  async tap(method, arg) {
    await this.clearAds();
    await this.tapRect(await this.buttonRect(method, arg));
  }

  // A finger already down slides to a page position.
  async fingerMove(id, point) {
    this.fingers.set(id, point);
    await this.touches('touchMove');
  }

  // Waits for `n` of the game's frames (the browser's animation frames).
  frames(n) { return animationFrames(this.page, n); }

  // Waits until `condition` holds, closing the full-screen ads that come up
  // meanwhile (with the back key, once they can be closed).
  async untilPastAds(condition, timeout = 30000) {
    await this.front();
    const end = Date.now() + timeout;
    while (!(await this.holds(condition))) {
      if (Date.now() > end) throw new Error(`waited for "${condition}": ${JSON.stringify(await this.probe(condition))}`);
      if (await this.holds('ad showing')) await this.page.keyboard.press('Escape');
      await this.frames(5);
    }
  }

  // A full-screen ad is closed with the back key, as soon as it can be.
  async clearAds() {
    for (let tries = 0; tries < 200 && !(await this.holds('ad none')); ++tries) {
      await this.page.keyboard.press('Escape');
      await this.frames(5);
    }
    if (!(await this.holds('ad none'))) throw new Error('a full-screen ad stays on screen');
  }

  // The pixels of a screenshot (of the page, or of `clip`): `read` runs in
  // the page with its ImageData and the CSS width of the page, and its answer
  // comes back.
  async screenshotPixels(clip, read, ...args) {
    const shot = await this.page.screenshot({ encoding: 'base64', ...(clip ? { clip } : {}) });
    return this.page.evaluate(async (data, readSource, rest) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + data;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      // eslint-disable-next-line no-new-func
      return new Function(`return (${readSource})`)()(context.getImageData(0, 0, image.width, image.height), ...rest);
    }, shot, read.toString(), args);
  }

  // The colour at a page position, [r, g, b].
  pixel(point) {
    const clip = { x: Math.floor(point.x), y: Math.floor(point.y), width: 1, height: 1 };
    return this.screenshotPixels(clip, (pixels) => {
      const i = ((pixels.height >> 1) * pixels.width + (pixels.width >> 1)) * 4;
      return [pixels.data[i], pixels.data[i + 1], pixels.data[i + 2]];
    });
  }

  // The picture as grey levels on a grid of `step` CSS pixels, to compare two
  // moments of the 3D view.
  picture(step = 24) {
    return this.screenshotPixels(null, (pixels, every) => {
      const grey = [];
      const stride = Math.max(1, Math.round(every * pixels.width / window.innerWidth));
      for (let y = 0; y < pixels.height; y += stride)
        for (let x = 0; x < pixels.width; x += stride) {
          const i = (y * pixels.width + x) * 4;
          grey.push((pixels.data[i] + pixels.data[i + 1] + pixels.data[i + 2]) / 3);
        }
      return grey;
    }, step);
  }
}

// The share of grid points whose grey level differs by more than `by`.
export function changed(before, after, by = 24) {
  let count = 0;
  for (let i = 0; i < before.length; ++i) if (Math.abs(before[i] - after[i]) > by) ++count;
  return count / before.length;
}
