// The game's service worker: it keeps one build of the game (the page, its
// script, code, data, manifest and icons) in the browser's cache, so that a
// second visit starts without a network, and serves the game's files from
// there, never from the network once they are kept.
//
// One build at a time, never a mix of two: the build (its name and the
// SHA-256 of each file) is written into this file when the game is built
// (stamp-worker.mjs), so every build has a worker of its own, which the
// browser finds changed on a visit and installs beside the running one. The
// install fetches each file past the browser's HTTP cache and keeps it only
// when it is the file of its build; a file of another build (the server
// updated while it downloaded) fails the install, which the next visit tries
// again, and the build kept so far stays as it was. The new worker takes
// over once the page that found it has started the game (it has every file
// it needs by then) and no other tab of the game is open, or else when they
// have all closed; it then drops every other build's files. So the visit
// after a new build was found plays it, whole.

'use strict';

const kBuild = /* build */ { name: 'unstamped', files: {} };
const kPrefix = 'truckgame-';
const kCache = kPrefix + kBuild.name;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

async function keep(cache, name, digest) {
  if (await cache.match(name)) return;  // checked by an earlier try of this build's install
  const response = await fetch(name, { cache: 'reload' });
  if (!response.ok) throw new Error(`${name}: ${response.status}`);
  const got = hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
  if (got !== digest) throw new Error(`${name} is not the file of build ${kBuild.name}`);
  await cache.put(name, response);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(kCache);
    for (const [name, digest] of Object.entries(kBuild.files)) await keep(cache, name, digest);
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys())
      if (key.startsWith(kPrefix) && key !== kCache) await caches.delete(key);
    // The page of a first visit, loaded from the network, is served from
    // now on too.
    await self.clients.claim();
  })());
});

// The page has started its game: this worker, waiting, may take over unless
// another tab of the game is open (it may be loading the old build's files).
self.addEventListener('message', (event) => {
  if (!event.data || event.data.type !== 'game started') return;
  event.waitUntil((async () => {
    const tabs = await self.clients.matchAll({ type: 'window' });
    if (tabs.length <= 1) await self.skipWaiting();
  })());
});

// The name of a file of the build that `url` asks for, or null.
function buildFile(url, navigating) {
  if (url.origin !== self.location.origin) return null;
  const scope = new URL(self.registration.scope).pathname;
  if (!url.pathname.startsWith(scope)) return null;
  const name = url.pathname.slice(scope.length);
  if (name === '' && navigating) return 'index.html';
  return Object.prototype.hasOwnProperty.call(kBuild.files, name) ? name : null;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const name = buildFile(new URL(request.url), request.mode === 'navigate');
  if (!name) return;  // not the game's (ads, web pages): the network, as without a worker
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    return (await cache.match(name)) || fetch(request);
  })());
});
