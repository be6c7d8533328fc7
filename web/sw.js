// The offline copy of the game: every file of the bundle is kept on install, and served from the copy
// first, so the game starts with no network once it has loaded. A new bundle comes with a new version; its
// worker waits while a page plays the build it loaded (that page's files come from the old copy) and takes
// over when the page says it is safe, or at once on a first visit.
'use strict';
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'shadowroll-' + VERSION;

// The game's script, its wasm and the packs come compressed (what the title waits for as .lzma, the later
// packs as .gz); the copy also keeps each of them decoded, under its name without '.lzma' or '.gz', so that a
// start from the copy reads them as they are: no decoding on the page's thread, and the browser keeps the
// wasm's compiled code beside it for the next start. Decoding happens here, on the worker's own thread.
const DECODED_TYPES = {'shadowroll.js': 'text/javascript', 'shadowroll.wasm': 'application/wasm'};
const decodedName = (f) => f.replace(/\.(lzma|gz)$/, '');
const decodedType = (f) => {
  const name = decodedName(f);
  if (name === f) return null;
  if (DECODED_TYPES[name]) return DECODED_TYPES[name];
  return /\.pack$/.test(name) ? 'application/octet-stream' : null;
};

const DECODED_URLS = new Set(FILES.filter(decodedType).map((f) => new URL(decodedName(f), self.location).href));

/*@LZMA@*/

function decode(file, packed) {
  if (/\.gz$/.test(file)) {
    if (typeof DecompressionStream !== 'function') return Promise.reject(new Error('no gzip here'));
    return new Response(packed.body.pipeThrough(new DecompressionStream('gzip'))).blob();
  }
  return packed.arrayBuffer().then((bytes) => {
    const decoder = shadowrollLzma();
    const head = decoder.push(new Uint8Array(bytes));
    return new Blob([head, decoder.end()]);
  });
}

function keepDecoded(cache, file) {
  return cache.match(file).then((packed) => {
    if (!packed) throw new Error(file + ' is not in the copy');
    return decode(file, packed).then((bytes) => cache.put(decodedName(file),
      new Response(bytes, {headers: {'Content-Type': decodedType(file), 'Content-Length': String(bytes.size)}})));
  });
}

// The page asks for the title's compressed files ahead (its head's preload links); a start from a copy that
// holds them all decoded reads only those, so the copy's page goes without the links.
function dropPreloads(cache) {
  return cache.match('./').then((page) => page && page.text().then((text) => cache.put('./',
    new Response(text.replace(/<link rel="preload"[^>]*>\n?/g, ''), {headers: {'Content-Type': 'text/html'}}))));
}

self.addEventListener('install', (event) => {
  // What the browser's HTTP cache holds is checked with the host first (a file the page has just fetched
  // costs a short answer), so the copy is this build's even behind a host that lets files be cached.
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((f) => new Request(f, {cache: 'no-cache'}))).then(() => {
      // A file that cannot be decoded here stays compressed only; the page decodes it itself.
      const decodable = FILES.filter(decodedType);
      return Promise.all(decodable.map((f) => keepDecoded(cache, f).then(() => true, () => false)))
        .then((kept) => decodable.every((f, i) => kept[i] || !/\.lzma$/.test(f)) && dropPreloads(cache))
        .catch(() => {});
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
    cache.match(request, {ignoreSearch: request.mode === 'navigate'}).then((hit) => hit ||
      // A decoded copy this worker could not make is not on the host either: the page is told so with an
      // empty answer (not an error the console would show) and reads the compressed file instead.
      (DECODED_URLS.has(request.url) ? new Response(null, {status: 204}) : fetch(request)))));
});
