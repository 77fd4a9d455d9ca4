#!/usr/bin/env node
// The game's home-screen icons, drawn at build time (no image files kept in
// the tree): the menu's truck on the game's dark blue, as PNG files.
//
//   icon-192.png, icon-512.png   a rounded tile, the truck filling most of it
//   icon-maskable-512.png        the blue to the edges and the truck inside the
//                                middle 80 % circle, which a phone's mask keeps
//
// Usage: node make-icons.mjs FOLDER

import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const kBlue = [0x1d, 0x2b, 0x3a];
const kBox = [0xf2, 0xa5, 0x16], kCab = [0xd0, 0x8a, 0x14], kWindow = [0xbf, 0xe6, 0xff], kWheel = [0x22, 0x22, 0x26];

// Signed distances (negative inside), in icon units of 0 to 1.
function roundedBox(x, y, cx, cy, hw, hh, r) {
  const qx = Math.abs(x - cx) - hw + r, qy = Math.abs(y - cy) - hh + r;
  return Math.hypot(Math.max(qx, 0), Math.max(qy, 0)) + Math.min(Math.max(qx, qy), 0) - r;
}
function circle(x, y, cx, cy, r) { return Math.hypot(x - cx, y - cy) - r; }

// The truck, in a square of side `size` centred at (0.5, 0.5).
function truckShapes(size) {
  const at = (u, v) => [0.5 + (u - 0.5) * size, 0.5 + (v - 0.5) * size];
  const s = (d) => d * size;
  const shapes = [];
  const box = (u, v, hw, hh, r, colour) => {
    const [cx, cy] = at(u, v);
    shapes.push({ colour, d: (x, y) => roundedBox(x, y, cx, cy, s(hw), s(hh), s(r)) });
  };
  const wheel = (u, v, r) => {
    const [cx, cy] = at(u, v);
    shapes.push({ colour: kWheel, d: (x, y) => circle(x, y, cx, cy, s(r)) });
  };
  box(0.40, 0.45, 0.30, 0.19, 0.02, kBox);
  box(0.80, 0.52, 0.12, 0.12, 0.02, kCab);
  box(0.83, 0.47, 0.06, 0.045, 0.01, kWindow);
  for (const u of [0.22, 0.44, 0.80]) wheel(u, 0.68, 0.085);
  return shapes;
}

function draw(pixels, maskable) {
  const tile = maskable
    ? { colour: kBlue, d: () => -1 }
    : { colour: kBlue, d: (x, y) => roundedBox(x, y, 0.5, 0.5, 0.5, 0.5, 0.18) };
  // Maskable: the truck within the middle circle of 80 % (its corners at
  // most 0.4 from the centre); the plain tile: 85 % of its side.
  return [tile, ...truckShapes(maskable ? 0.72 : 0.86)];
}

function render(side, maskable) {
  const shapes = draw(side, maskable);
  const rgba = Buffer.alloc(side * side * 4);
  const aa = 1 / side;  // a pixel, in icon units: the edge's soft width
  for (let py = 0; py < side; ++py)
    for (let px = 0; px < side; ++px) {
      const x = (px + 0.5) / side, y = (py + 0.5) / side;
      let r = 0, g = 0, b = 0, a = 0;
      for (const shape of shapes) {
        const cover = Math.min(1, Math.max(0, 0.5 - shape.d(x, y) / aa));
        if (cover <= 0) continue;
        r = r * (1 - cover) + shape.colour[0] * cover;
        g = g * (1 - cover) + shape.colour[1] * cover;
        b = b * (1 - cover) + shape.colour[2] * cover;
        a = a * (1 - cover) + cover;
      }
      const at = (py * side + px) * 4;
      // Straight alpha: the colour is what was blended over nothing.
      rgba[at] = a > 0 ? Math.round(r / a) : 0;
      rgba[at + 1] = a > 0 ? Math.round(g / a) : 0;
      rgba[at + 2] = a > 0 ? Math.round(b / a) : 0;
      rgba[at + 3] = Math.round(a * 255);
    }
  return png(side, side, rgba);
}

const kCrcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = kCrcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'ascii');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}
function png(width, height, rgba) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;  // bits per channel
  header[9] = 6;  // RGBA
  const rows = Buffer.alloc((width * 4 + 1) * height);
  for (let y = 0; y < height; ++y) rgba.copy(rows, y * (width * 4 + 1) + 1, y * width * 4, (y + 1) * width * 4);
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
                        chunk('IDAT', zlib.deflateSync(rows, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

const folder = process.argv[2];
if (!folder) {
  console.error('usage: make-icons.mjs FOLDER');
  process.exit(2);
}
fs.mkdirSync(folder, { recursive: true });
for (const [name, side, maskable] of [['icon-192.png', 192, false], ['icon-512.png', 512, false],
                                      ['icon-maskable-512.png', 512, true]])
  fs.writeFileSync(path.join(folder, name), render(side, maskable));
