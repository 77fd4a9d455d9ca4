// A small static web server for the browser tests: one folder, served on
// 127.0.0.1 at a port of the system's choosing, as a static host would serve
// the web build (no special headers).
//
// A test may hold a file back: hold(name) makes the server send the first half
// of that file and keep the rest until release() is called, so that a test can
// look at the page in the middle of a download without waiting for a clock.

import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// The file under `root` that `urlPath` names, or null where it names none or
// leaves the folder ("/../", encoded or not).
function fileFor(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  if (decoded.includes('\0')) return null;
  const relative = decoded.endsWith('/') ? decoded + 'index.html' : decoded;
  const file = path.resolve(root, '.' + path.posix.normalize('/' + relative));
  if (file !== root && !file.startsWith(root + path.sep)) return null;
  return file;
}

// `port`: 0 for one the system chooses; `host`: the address to listen on
// (this machine only, unless another is asked for).
export async function startServer(folder, port = 0, host = '127.0.0.1') {
  const root = path.resolve(folder);
  const held = new Map();  // file name -> { release, released }
  const requests = [];

  const server = http.createServer((request, response) => {
    const urlPath = new URL(request.url, 'http://127.0.0.1').pathname;
    requests.push(urlPath);
    const file = fileFor(root, urlPath);
    let body;
    try {
      body = file && fs.statSync(file).isFile() ? fs.readFileSync(file) : null;
    } catch {
      body = null;
    }
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    if (!body) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    response.writeHead(200, {
      'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
      'Content-Length': body.length,
      'Cache-Control': 'no-store',
    });
    if (request.method === 'HEAD') {
      response.end();
      return;
    }
    const hold = held.get(path.basename(file));
    if (!hold) {
      response.end(body);
      return;
    }
    const half = Math.floor(body.length / 2);
    response.write(body.subarray(0, half));
    hold.sent();
    hold.released.then(() => response.end(body.subarray(half)));
  });

  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, resolve);
  });

  const shownHost = host === '0.0.0.0' || host === '::' ? '127.0.0.1' : host.includes(':') ? `[${host}]` : host;
  return {
    url: `http://${shownHost}:${server.address().port}/`,
    port: server.address().port,
    requests,
    // Holds back the second half of `name` for every later request of it.
    // Resolves `halfSent` once a first half has gone out.
    hold(name) {
      let release, sent;
      const released = new Promise((r) => (release = r));
      const halfSent = new Promise((r) => (sent = r));
      held.set(name, { released, sent });
      return { halfSent, release: () => { held.delete(name); release(); } };
    },
    close() {
      for (const hold of held.values()) hold.sent = () => {};
      server.closeAllConnections?.();
      return new Promise((resolve) => server.close(() => resolve()));
    },
  };
}
