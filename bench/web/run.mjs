// The browser build's figures beside the window's, in one run: the download
// (compressed as a web host would send it), the time from the page's start
// to the game's first frame, and the frame rate of each case of
// bench/HeaviestLevels.h in headless Chromium (WebGL 2 on SwiftShader) next to
// desktop_bench's on Mesa's llvmpipe under Xvfb.
//
//   node bench/web/run.mjs [--frames N] [--loads N] [--no-desktop]
//
// Needs the web preset built (build/web/site, build/web/bench) and, for the
// desktop column, the release preset (build/release/bench/desktop_bench) and
// xvfb-run.

import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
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
const viewport = { width: 1280, height: 720 };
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

async function firstFrames() {
  const server = await startServer(path.join(root, 'build/web/site'));
  const times = [];
  try {
    for (let i = 0; i < loads; ++i) {
      const chromium = await launchChromium();  // a fresh profile: nothing cached
      try {
        const { page } = await openTab(chromium.browser, viewport);
        await page.goto(server.url);
        await page.waitForFunction(() => window.Module && window.Module.firstFrameAt, { timeout: 60000 });
        times.push(await page.evaluate(() => window.Module.firstFrameAt));
      } finally {
        await chromium.close();
      }
    }
  } finally {
    await server.close();
  }
  return times;
}

async function webFrameRates(cases, adaptive) {
  const server = await startServer(path.join(root, 'build/web/bench'));
  const results = [];
  const chromium = await launchChromium();
  try {
    for (const name of cases) {
      const { page } = await openTab(chromium.browser, viewport);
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
console.log(`first frame, ms after the page started (${loads} loads): median ${median(starts).toFixed(0)}, ` +
            `${Math.min(...starts).toFixed(0)} to ${Math.max(...starts).toFixed(0)}`);
// The desktop first, alone: the two renderers would share the machine's cores.
const window = desktop ? desktopFrameRates() : {};
const full = await webFrameRates(kCases, false);
const adaptive = await webFrameRates(kCases, true);
console.log(`frame rate at ${viewport.width}x${viewport.height}, ${frames} frames: fps of the median frame (slowest frame, ms)`);
console.log('  scene            web, full size    web, adaptive (scale)   desktop, full size');
const cell = (fps, slowest) => `${fps.toFixed(1).padStart(6)} (${slowest.toFixed(0).padStart(3)} ms)`;
for (let i = 0; i < kCases.length; ++i) {
  const f = full[i], a = adaptive[i], d = window[kCases[i]];
  if (f.error || a.error) {
    console.log(`  ${kCases[i]}: ${f.error || a.error}`);
    continue;
  }
  console.log(`  ${kCases[i].padEnd(16)} ${cell(1000 / f.medianMs, f.slowestMs)}    ${cell(1000 / a.medianMs, a.slowestMs)} ${a.scale.toFixed(2)}` +
              `     ${d ? cell(d.fps, d.slowestMs) : ''}`);
}
if (window.error) console.log(`  desktop: ${window.error}`);
