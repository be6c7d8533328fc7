// The offline copy of the game: every file of the bundle is kept on install, and served from the copy
// first, so the game starts with no network once it has loaded. A new bundle comes with a new version.
'use strict';
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'shadowroll-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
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
