// The tests' static server serves its folder and nothing outside it, however
// the path is written.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { startServer } from './support/server.mjs';

// A GET of `rawPath` exactly as written (no client-side clean-up of "..").
function get(url, rawPath) {
  return new Promise((resolve, reject) => {
    const { hostname, port } = new URL(url);
    http.get({ hostname, port, path: rawPath }, (response) => {
      let body = '';
      response.on('data', (chunk) => (body += chunk));
      response.on('end', () => resolve({ status: response.statusCode, type: response.headers['content-type'], body }));
    }).on('error', reject);
  });
}

describe('the static server', () => {
  let top, server;
  before(async () => {
    top = fs.mkdtempSync(path.join(os.tmpdir(), 'truckgame-server-'));
    fs.mkdirSync(path.join(top, 'site'));
    fs.writeFileSync(path.join(top, 'site', 'index.html'), '<p>page</p>');
    fs.writeFileSync(path.join(top, 'site', 'game.wasm'), 'wasm');
    fs.writeFileSync(path.join(top, 'secret.txt'), 'outside');
    fs.mkdirSync(path.join(top, 'site-other'));
    fs.writeFileSync(path.join(top, 'site-other', 'x.html'), 'beside');
    server = await startServer(path.join(top, 'site'));
  });
  after(async () => {
    await server?.close();
    fs.rmSync(top, { recursive: true, force: true });
  });

  test('serves the folder\'s files with their types', async () => {
    assert.deepEqual(await get(server.url, '/'), { status: 200, type: 'text/html; charset=utf-8', body: '<p>page</p>' });
    assert.equal((await get(server.url, '/game.wasm')).type, 'application/wasm');
    assert.equal((await get(server.url, '/missing.js')).status, 404);
  });

  test('serves nothing outside the folder', async () => {
    for (const rawPath of ['/../secret.txt', '/%2e%2e/secret.txt', '/..%2fsecret.txt', '/%2E%2E%2Fsecret.txt',
                           '/../site-other/x.html', '/game.wasm%00.html', '/%zz']) {
      const answer = await get(server.url, rawPath);
      assert.notEqual(answer.status, 200, rawPath);
      assert.ok(!answer.body.includes('outside') && !answer.body.includes('beside'), rawPath);
    }
  });
});
