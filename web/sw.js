// The offline copy of the game: every file of the bundle is kept on install, and served from the copy
// first, so the game starts with no network once it has loaded. A new bundle comes with a new version; its
// worker waits while a page plays the build it loaded (that page's files come from the old copy) and takes
// over when the page says it is safe, or at once on a first visit.
'use strict';
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'shadowroll-' + VERSION;

self.addEventListener('install', (event) => {
  // What the browser's HTTP cache holds is checked with the host first (a file the page has just fetched
  // costs a short answer), so the copy is this build's even behind a host that lets files be cached.
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((f) => new Request(f, {cache: 'no-cache'})))));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('shadowroll-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    // The page itself is found whatever its query; everything else by its own address.
    cache.match(request, {ignoreSearch: request.mode === 'navigate'}).then((hit) => hit || fetch(request))));
});
