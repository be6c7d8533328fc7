// The offline copy of the game: every file of the bundle is kept on install, and served from the copy
// first, so the game starts with no network once it has loaded. A new bundle comes with a new version; its
// worker waits while a page plays the build it loaded (that page's files come from the old copy) and takes
// over when the page says it is safe, or at once on a first visit.
'use strict';
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'shadowroll-' + VERSION;

// The game's script, its wasm and the packs come compressed; the copy also keeps each of them inflated, under
// its name without '.gz', so that a start from the copy reads them as they are: no inflating on the page's
// thread, and the browser keeps the wasm's compiled code beside it for the next start.
const INFLATED = {'shadowroll.js.gz': 'text/javascript', 'shadowroll.wasm.gz': 'application/wasm'};
const inflatedType = (f) => INFLATED[f] || (/\.pack\.gz$/.test(f) ? 'application/octet-stream' : null);

function keepInflated(cache, file) {
  return cache.match(file).then((packed) => {
    if (!packed) return;
    const body = packed.body.pipeThrough(new DecompressionStream('gzip'));
    return new Response(body).blob().then((bytes) => cache.put(file.slice(0, -'.gz'.length),
      new Response(bytes, {headers: {'Content-Type': inflatedType(file), 'Content-Length': String(bytes.size)}})));
  });
}

self.addEventListener('install', (event) => {
  // What the browser's HTTP cache holds is checked with the host first (a file the page has just fetched
  // costs a short answer), so the copy is this build's even behind a host that lets files be cached.
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((f) => new Request(f, {cache: 'no-cache'}))).then(() => {
      // A browser that cannot inflate here keeps only the compressed files, which the page inflates itself.
      if (typeof DecompressionStream !== 'function') return;
      return Promise.all(FILES.filter(inflatedType).map((f) => keepInflated(cache, f))).catch(() => {});
    })));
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
