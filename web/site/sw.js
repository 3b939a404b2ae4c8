// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The service worker that keeps the page for offline use: one cache a build,
// filled on install, cache first on fetch. The build writes its version (a
// hash of the files) and each file's SHA-256 below (web/tools/worker-stamp.mjs).
//
// A host's HTTP caching and a half-done upload must not mix two builds: the
// install fetches every file past the browser's HTTP cache and checks it
// against its hash, and a build's cache is filled only once every file is
// its own; else the install fails and the worker before stays. A page open
// during an update keeps the build it was opened with until it is reloaded:
// its lazy parts come from its own build's cache, which is kept while it lives.

const VERSION = 'dev';
const FILES = { './': '' };
const CACHE = `trevane-${VERSION}`;
// Which build each open page came from: { active, pages: { clientId: version } }.
const PAGES = 'trevane-pages';

async function sha256(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return [...digest].map((byte) => byte.toString(16).padStart(2, '0')).join('');
}

// This worker cannot hold its own hash: its copy must be this version.
async function ofThisBuild(name, response) {
  const bytes = await response.clone().arrayBuffer();
  if (name === 'sw.js') return new TextDecoder().decode(bytes).includes(`const VERSION = '${VERSION}';`);
  return !FILES[name] || await sha256(bytes) === FILES[name];
}

async function fill() {
  const fetched = await Promise.all(Object.keys(FILES).map(async (name) => {
    const response = await fetch(new Request(name, { cache: 'reload' }));
    if (!response.ok) throw new Error(`${name}: ${response.status}`);
    if (!(await ofThisBuild(name, response))) throw new Error(`${name}: not of build ${VERSION}`);
    return [name, response];
  }));
  const cache = await caches.open(CACHE);
  await Promise.all(fetched.map(([name, response]) => cache.put(name, response)));
}

self.addEventListener('install', (event) => {
  event.waitUntil(fill().then(() => self.skipWaiting(), async (error) => {
    await caches.delete(CACHE);
    throw error;
  }));
});

async function readPages() {
  const stored = await (await caches.open(PAGES)).match('pages');
  return stored ? stored.json() : { active: null, pages: {} };
}

async function writePages(pages) {
  await (await caches.open(PAGES)).put('pages', new Response(JSON.stringify(pages)));
}

// Forgets the pages gone, and deletes the builds no open page uses.
async function tidy(pages) {
  const open = await self.clients.matchAll({ includeUncontrolled: true, type: 'window' });
  const ids = new Set(open.map((client) => client.id));
  for (const id of Object.keys(pages.pages)) if (!ids.has(id)) delete pages.pages[id];
  await writePages(pages);
  const kept = new Set([CACHE, PAGES, ...Object.values(pages.pages).map((version) => `trevane-${version}`)]);
  const names = await caches.keys();
  await Promise.all(names.filter((name) => name.startsWith('trevane-') && !kept.has(name))
    .map((name) => caches.delete(name)));
  return open;
}

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const pages = await readPages();
    // The pages open now came with the build before this one.
    const before = pages.active ?? (await caches.keys())
      .find((name) => name.startsWith('trevane-') && name !== CACHE && name !== PAGES)?.slice('trevane-'.length);
    const open = await self.clients.matchAll({ includeUncontrolled: true, type: 'window' });
    for (const client of open) pages.pages[client.id] ??= before ?? VERSION;
    pages.active = VERSION;
    await tidy(pages);
    await self.clients.claim();
  })());
});

// A page is this build's; what a page asks for after comes from the page's
// build. The page with its query (?serie=N) is the same file: it is looked up without it.
async function answer(event) {
  const request = event.request;
  let cache = CACHE;
  if (request.mode === 'navigate') {
    if (event.resultingClientId) {
      event.waitUntil(readPages().then((pages) => {
        pages.pages[event.resultingClientId] = VERSION;
        return tidy(pages);
      }));
    }
  } else if (event.clientId) {
    const version = (await readPages()).pages[event.clientId];
    if (version && await caches.has(`trevane-${version}`)) cache = `trevane-${version}`;
  }
  const cached = await (await caches.open(cache)).match(request, { ignoreSearch: true });
  return cached ?? fetch(request);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(answer(event));
});
