#!/usr/bin/env node
// Writes the service worker of one build (sw.js, from its template): the
// build's files with the SHA-256 of each, and the build's name, the first
// 16 hex digits of the SHA-256 of them all, so that a build with any file
// changed has a worker of its own.
//
// Usage: node stamp-worker.mjs TEMPLATE SITE_FOLDER FILE...

import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

const [template, site, ...names] = process.argv.slice(2);
if (!template || !site || names.length === 0) {
  console.error('usage: stamp-worker.mjs TEMPLATE SITE_FOLDER FILE...');
  process.exit(2);
}
const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');
const files = {};
for (const name of names) files[name] = sha256(fs.readFileSync(path.join(site, name)));
const name = sha256(names.map((n) => `${n} ${files[n]}\n`).join('')).slice(0, 16);
const source = fs.readFileSync(template, 'utf8');
const marker = /\/\* build \*\/ \{[^}]*\{\} \}/;
if (!marker.test(source)) {
  console.error(`stamp-worker: ${template} has no build marker`);
  process.exit(2);
}
fs.writeFileSync(path.join(site, 'sw.js'), source.replace(marker, JSON.stringify({ name, files }, null, 2)));
