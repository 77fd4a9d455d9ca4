// The browser build's figures beside the window's, in one run: the download
// (compressed as a web host would send it), the time from the page's start
// to the game's first frame (a first visit, and a second one offline from the
// service worker's copy), the CPU that the window and the browser (all its
// processes) use on the still main menu against a level being driven, and
// the frame rate of each case of bench/HeaviestLevels.h in headless Chromium
// (WebGL 2 on SwiftShader), at 1280x720 and on a phone's 844x390 at three
// device pixels to a CSS pixel, next to desktop_bench's on Mesa's llvmpipe
// under Xvfb.
//
//   node bench/web/run.mjs [--frames N] [--loads N] [--no-desktop] [--no-idle]
//
// Needs the web preset built (build/web/site, build/web/bench) and, for the
// desktop column, the release preset (build/release/bench/desktop_bench) and
// xvfb-run.

import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
// The browser tests' own puppeteer-core and helpers.
const require = createRequire(path.join(root, 'tests/web/package.json'));
require.resolve('puppeteer-core');
const { launchChromium, openTab } = await import(path.join(root, 'tests/web/support/chromium.mjs'));
const { startServer } = await import(path.join(root, 'tests/web/support/server.mjs'));

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? Number(args[i + 1]) : fallback;
};
const frames = option('--frames', 600);
const loads = option('--loads', 5);
const desktop = !args.includes('--no-desktop');
const idle = !args.includes('--no-idle');
const viewport = { width: 1280, height: 720 };
const phone = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

function downloadSizes() {
  const site = path.join(root, 'build/web/site');
  const rows = [];
  for (const name of ['index.html', 'game.js', 'game.wasm', 'game.data']) {
    const bytes = fs.readFileSync(path.join(site, name));
    rows.push({ name, raw: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length,
                brotli: zlib.brotliCompressSync(bytes).length });
  }
  rows.push(rows.reduce((sum, r) => ({ name: 'all', raw: sum.raw + r.raw, gzip: sum.gzip + r.gzip, brotli: sum.brotli + r.brotli }),
                        { raw: 0, gzip: 0, brotli: 0 }));
  return rows;
}

// A first visit (a fresh profile: nothing cached), then, once the service
// worker keeps the build, a second visit without a network.
async function firstFrames() {
  const server = await startServer(path.join(root, 'build/web/site'));
  const online = [], offline = [];
  const firstFrame = async (page) => {
    await page.waitForFunction(() => window.Module && window.Module.firstFrameAt, { timeout: 60000 });
    return page.evaluate(() => window.Module.firstFrameAt);
  };
  try {
    for (let i = 0; i < loads; ++i) {
      const chromium = await launchChromium();
      try {
        const { page } = await openTab(chromium.browser, viewport);
        await page.goto(server.url);
        online.push(await firstFrame(page));
        if (!fs.existsSync(path.join(root, 'build/web/site/sw.js'))) continue;  // a build without a worker
        await page.waitForFunction(async () => (await caches.keys()).some((k) => k.startsWith('truckgame-')) &&
                                               !!navigator.serviceWorker.controller, { timeout: 60000 });
        await page.setOfflineMode(true);
        await page.reload();
        offline.push(await firstFrame(page));
      } finally {
        await chromium.close();
      }
    }
  } finally {
    await server.close();
  }
  return { online, offline };
}

// CPU seconds of a process and all under it, from /proc.
function treeCpuSeconds(pid) {
  const ticks = 100;  // USER_HZ
  const children = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const parent = Number(fields[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push({ pid: Number(entry), cpu: (Number(fields[11]) + Number(fields[12])) / ticks });
    } catch { /* gone */ }
  }
  const own = (() => {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      return (Number(fields[11]) + Number(fields[12])) / ticks;
    } catch { return 0; }
  })();
  return own + (children.get(pid) || []).reduce((sum, c) => sum + treeCpuSeconds(c.pid), 0);
}

async function cpuShare(pid, seconds) {
  const before = treeCpuSeconds(pid), start = Date.now();
  await new Promise((r) => setTimeout(r, seconds * 1000));
  return (100 * (treeCpuSeconds(pid) - before)) / ((Date.now() - start) / 1000);
}

// The browser's CPU, all its processes, on the still main menu and in a
// parking level with GAS held, on the phone.
async function browserIdle(seconds) {
  const { intoFirstLevel, modeNamed, openGame } = await import(path.join(root, 'tests/web/support/levels.mjs'));
  const server = await startServer(path.join(root, 'build/web/site'));
  const chromium = await launchChromium();
  try {
    const { game } = await openGame(chromium.browser, server, phone);
    await game.untilPastAds('active MainMenu_Manager.MainMenu', 60000);
    await game.frames(60);
    const pid = chromium.browser.process().pid;
    const menu = await cpuShare(pid, seconds);
    await intoFirstLevel(game, modeNamed('truck parking'));
    const { centreOf } = await import(path.join(root, 'tests/web/support/game.mjs'));
    await game.fingerDown(centreOf(phone, await game.rectOf('Gas')));
    const level = await cpuShare(pid, seconds);
    return { menu, level };
  } finally {
    await chromium.close();
    await server.close();
  }
}

// The window's CPU on the menu and in a level (bench/idle_menu.play: 20 s each).
async function windowIdle() {
  const game = path.join(root, 'build/release/truckgame');
  if (!fs.existsSync(game)) return { error: `no ${game}: build the release preset` };
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'truckgame-idle-'));
  const child = spawn('xvfb-run', ['-a', '-s', '-screen 0 1280x720x24', game, '--script',
                                   path.join(root, 'bench/idle_menu.play'), '--data-dir', data],
                      { stdio: ['ignore', 'pipe', 'ignore'], env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
  let out = '', ended = false;
  child.stdout.on('data', (d) => (out += d));
  child.on('exit', () => (ended = true));
  const seen = (text) => new Promise((resolve, reject) => {
    const check = () => {
      if (out.includes(text)) resolve();
      else if (ended) reject(new Error(`the window's play ended before "${text}":\n${out.slice(-400)}`));
      else setTimeout(check, 50);
    };
    check();
  });
  try {
    await seen('wait 22');
    await new Promise((r) => setTimeout(r, 3000));
    const menu = await cpuShare(child.pid, 12);
    await seen('hold gas 20');
    await new Promise((r) => setTimeout(r, 3000));
    const level = await cpuShare(child.pid, 12);
    return { menu, level };
  } finally {
    child.kill();
    fs.rmSync(data, { recursive: true, force: true });
  }
}

async function webFrameRates(cases, adaptive, device = viewport) {
  const server = await startServer(path.join(root, 'build/web/bench'));
  const results = [];
  const chromium = await launchChromium();
  try {
    for (const name of cases) {
      const { page } = await openTab(chromium.browser, device);
      await page.goto(`${server.url}?case=${name}&frames=${frames}&adaptive=${adaptive ? 1 : 0}`);
      await page.waitForFunction(() => window.Module && window.Module.benchResult, { timeout: 600000, polling: 500 });
      results.push(await page.evaluate(() => window.Module.benchResult));
      await page.close();
    }
  } finally {
    await chromium.close();
    await server.close();
  }
  return results;
}

function desktopFrameRates() {
  const bench = path.join(root, 'build/release/bench/desktop_bench');
  if (!fs.existsSync(bench)) return { error: `no ${bench}: build the release preset` };
  const run = spawnSync('xvfb-run', ['-a', '-s', '-screen 0 1280x720x24', bench, '--frames', String(frames)],
                        { encoding: 'utf8' });
  if (run.status !== 0) return { error: `desktop_bench: ${run.stderr || run.error}` };
  const rows = {};
  for (const line of run.stdout.split('\n').slice(1)) {
    const [scene, fps, medianMs, slowestMs] = line.trim().split(/\s+/);
    if (scene) rows[scene] = { fps: Number(fps), medianMs: Number(medianMs), slowestMs: Number(slowestMs) };
  }
  return rows;
}

const kCases = ['truck_parking', 'trailer_parking', 'truck_driving', 'village', 'menu'];

console.log('download (bytes):');
for (const r of downloadSizes()) console.log(`  ${r.name.padEnd(10)} raw ${r.raw}  gzip ${r.gzip}  brotli ${r.brotli}`);
const starts = await firstFrames();
const range = (v) => `median ${median(v).toFixed(0)}, ${Math.min(...v).toFixed(0)} to ${Math.max(...v).toFixed(0)}`;
console.log(`first frame, ms after the page started (${loads} loads): online ${range(starts.online)}; ` +
            `offline, second visit ${starts.offline.length ? range(starts.offline) : 'none (no service worker)'}`);
if (idle) {
  // The window alone first, then the browser alone: each has the machine.
  const w = desktop ? await windowIdle().catch((error) => ({ error: error.message })) : {};
  const b = await browserIdle(12);
  const pct = (v) => `${v.toFixed(1)} %`;
  if (w.error) console.log(`  window: ${w.error}`);
  else if (desktop) console.log(`CPU of one core, window (1280x720): main menu ${pct(w.menu)}, parking level driven ${pct(w.level)}`);
  console.log(`CPU of one core, browser, all processes (844x390, 3 px): main menu ${pct(b.menu)}, parking level driven ${pct(b.level)}`);
}
// The desktop first, alone: the two renderers would share the machine's cores.
const window = desktop ? desktopFrameRates() : {};
const full = await webFrameRates(kCases, false);
const adaptive = await webFrameRates(kCases, true);
const phoneAdaptive = await webFrameRates(kCases, true, phone);
console.log(`frame rate, ${frames} frames, every frame drawn: fps of the median frame (slowest frame, ms)`);
console.log('  scene            1280x720 full size    1280x720 adaptive (scale)   844x390 at 3 px adaptive (scale)   desktop, full size');
const cell = (fps, slowest) => `${fps.toFixed(1).padStart(6)} (${slowest.toFixed(0).padStart(3)} ms)`;
for (let i = 0; i < kCases.length; ++i) {
  const f = full[i], a = adaptive[i], p = phoneAdaptive[i], d = window[kCases[i]];
  if (f.error || a.error || p.error) {
    console.log(`  ${kCases[i]}: ${f.error || a.error || p.error}`);
    continue;
  }
  console.log(`  ${kCases[i].padEnd(16)} ${cell(1000 / f.medianMs, f.slowestMs)}       ${cell(1000 / a.medianMs, a.slowestMs)} ${a.scale.toFixed(2)}` +
              `           ${cell(1000 / p.medianMs, p.slowestMs)} ${p.scale.toFixed(2)}          ${d ? cell(d.fps, d.slowestMs) : ''}`);
}
if (window.error) console.log(`  desktop: ${window.error}`);
