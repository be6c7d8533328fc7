// The page's loader (web/assemble.mjs puts it inside index.html): fetches the game's script, wasm and the
// title's pack (with the fonts English and Korean draw with) at once, each LZMA-compressed by the bundle and
// decoded here as it arrives (the later packs are gzip files the browser inflates), so the download is small
// whatever the host does; the wasm compiles while it arrives. The
// game starts once the title's files are in its file system; after its first frame the rest streams in while
// it runs: the other languages' fonts, the play screen's art, the rest of the art, the sounds (the game
// fetches those itself once allowed). Rasterised art is kept in the browser's storage between visits, under
// the art's version.
'use strict';
var shadowrollBundle = @BUNDLE@;

// A streaming decoder of the .lzma files the bundle packs what the title waits for in (they are a quarter
// smaller than gzip, which is all the browser inflates by itself): bytes go in as they arrive and what they
// decode to comes out at once, so the wasm compiles while it downloads. The header's size is the whole
// output, which is also the decoder's window. Returns {push(bytes) -> decoded bytes, end() -> the rest}.
function shadowrollLzma() {
  var input = new Uint8Array(1 << 16), have = 0, at = 0;
  var out = null, size = 0, written = 0, given = 0;
  var lc, lp, pb, probs, range = 0xFFFFFFFF, code = 0, started = false, done = false;
  var state = 0, rep0 = 0, rep1 = 0, rep2 = 0, rep3 = 0;
  // Where each table starts in `probs`.
  var IS_MATCH = 0, IS_REP = 192, IS_REP_G0 = 204, IS_REP_G1 = 216, IS_REP_G2 = 228, IS_REP0_LONG = 240,
    POS_SLOT = 432, POS_SPECIAL = 688, ALIGN = 802, LEN = 818, REP_LEN = 1332, LITERAL = 1846;
  function fail(why) { throw new Error('the download is damaged (' + why + ')'); }
  function bit(i) {
    var p = probs[i], bound = (range >>> 11) * p;
    var b;
    if (code < bound) { range = bound; probs[i] = p + ((2048 - p) >>> 5); b = 0; }
    else { range -= bound; code -= bound; probs[i] = p - (p >>> 5); b = 1; }
    if (range < 16777216) { range = (range * 256) >>> 0; code = ((code * 256) + input[at++]) >>> 0; }
    return b;
  }
  function tree(base, bits) {
    var m = 1;
    for (var i = 0; i < bits; i++) m = (m << 1) | bit(base + m);
    return m - (1 << bits);
  }
  function reverse(base, bits) {
    var m = 1, symbol = 0;
    for (var i = 0; i < bits; i++) { var b = bit(base + m); m = (m << 1) | b; symbol |= b << i; }
    return symbol;
  }
  function direct(bits) {
    var result = 0;
    for (; bits > 0; bits--) {
      range = range >>> 1;
      var b = code >= range ? 1 : 0;
      if (b) code -= range;
      result = result * 2 + b;
      if (range < 16777216) { range = (range * 256) >>> 0; code = ((code * 256) + input[at++]) >>> 0; }
    }
    return result;
  }
  function length(base, posState) {
    if (!bit(base)) return tree(base + 2 + (posState << 3), 3);
    if (!bit(base + 1)) return 8 + tree(base + 130 + (posState << 3), 3);
    return 16 + tree(base + 258, 8);
  }
  function start() {
    var props = input[0];
    if (props >= 225) fail('properties');
    lc = props % 9; lp = ((props / 9) | 0) % 5; pb = (props / 45) | 0;
    size = 0;
    for (var i = 12; i >= 5; i--) size = size * 256 + input[i];
    if (input[12] === 0xFF || size > 1 << 30) fail('size');
    out = new Uint8Array(size);
    probs = new Uint16Array(LITERAL + (0x300 << (lc + lp))).fill(1024);
    if (input[13] !== 0) fail('start');
    code = ((input[14] << 24) | (input[15] << 16) | (input[16] << 8) | input[17]) >>> 0;
    at = 18;
    started = true;
  }
  // Packets are decoded while enough input is in for the longest (or all of it is).
  function run(last) {
    if (!started) { if (have < 18) return; start(); }
    var pbMask = (1 << pb) - 1, lpMask = (1 << lp) - 1;
    while (!done && written < size && (last || have - at >= 64)) {
      if (last && at > have) fail('too short');
      var posState = written & pbMask;
      if (!bit(IS_MATCH + (state << 4) + posState)) {
        var previous = written > 0 ? out[written - 1] : 0;
        var base = LITERAL + 0x300 * (((written & lpMask) << lc) + (previous >>> (8 - lc)));
        var symbol = 1;
        if (state >= 7) {
          var matched = out[written - rep0 - 1];
          while (symbol < 0x100) {
            var matchBit = (matched >>> 7) & 1;
            matched <<= 1;
            var b = bit(base + ((1 + matchBit) << 8) + symbol);
            symbol = (symbol << 1) | b;
            if (matchBit !== b) break;
          }
        }
        while (symbol < 0x100) symbol = (symbol << 1) | bit(base + symbol);
        out[written++] = symbol & 0xFF;
        state = state < 4 ? 0 : state < 10 ? state - 3 : state - 6;
        continue;
      }
      var len;
      if (bit(IS_REP + state)) {
        if (written === 0) fail('repeat at the start');
        if (!bit(IS_REP_G0 + state)) {
          if (!bit(IS_REP0_LONG + (state << 4) + posState)) {
            state = state < 7 ? 9 : 11;
            out[written] = out[written - rep0 - 1];
            written++;
            continue;
          }
        } else {
          var distance;
          if (!bit(IS_REP_G1 + state)) {
            distance = rep1;
          } else {
            if (!bit(IS_REP_G2 + state)) { distance = rep2; } else { distance = rep3; rep3 = rep2; }
            rep2 = rep1;
          }
          rep1 = rep0;
          rep0 = distance;
        }
        len = length(REP_LEN, posState);
        state = state < 7 ? 8 : 11;
      } else {
        rep3 = rep2; rep2 = rep1; rep1 = rep0;
        len = length(LEN, posState);
        state = state < 7 ? 7 : 10;
        var slot = tree(POS_SLOT + ((len < 3 ? len : 3) << 6), 6);
        if (slot < 4) {
          rep0 = slot;
        } else {
          var bits = (slot >>> 1) - 1;
          rep0 = (2 | (slot & 1)) * Math.pow(2, bits);
          if (slot < 14) rep0 += reverse(POS_SPECIAL + rep0 - slot - 1, bits);
          else rep0 += direct(bits - 4) * 16 + reverse(ALIGN, 4);
          if (rep0 === 0xFFFFFFFF) { done = true; break; }
        }
        if (rep0 >= written) fail('distance');
      }
      len += 2;
      if (len > size - written) fail('length');
      for (var from = written - rep0 - 1; len > 0; len--) out[written++] = out[from++];
    }
  }
  function take() {
    var part = out ? out.subarray(given, written) : new Uint8Array(0);
    given = written;
    return part;
  }
  return {
    push: function (bytes) {
      if (have + bytes.length > input.length) {
        var grown = new Uint8Array(Math.max(input.length * 2, have + bytes.length));
        grown.set(input.subarray(0, have));
        input = grown;
      }
      input.set(bytes, have);
      have += bytes.length;
      run(false);
      return take();
    },
    end: function () {
      run(true);
      if (!started || written !== size) fail('too short');
      return take();
    }
  };
}

function shadowrollLoad(Module, progress) {
  // Marks of the start's steps in the page's timeline (performance.getEntriesByType('mark'), each named
  // 'shadowroll:' and the step, at its first time only), for the page's measurements. The page marks its own
  // start and the game its steps (its save read, its window open, its first pass and first frame) the same way.
  var marked = {};
  var mark = function (what) {
    if (marked[what] || !performance.mark) return;
    marked[what] = true;
    performance.mark('shadowroll:' + what);
  };
  mark('loader');
  var sizes = shadowrollBundle.sizes;
  var awaited = ['shadowroll.js.lzma', 'shadowroll.wasm.lzma', 'title.pack.lzma'];
  var total = awaited.reduce(function (n, name) { return n + sizes[name]; }, 0);
  var received = 0;
  // The bar moves at most ten times a second: each move costs the page a style change, and the slowest
  // phones are the ones that take many.
  var barTimer = 0;
  var moveBar = function () {
    if (!barTimer) barTimer = setTimeout(function () { barTimer = 0; progress(received / total); }, 100);
  };
  // A file's bytes as they arrive (counted for the bar), decoded. A page started from the offline copy reads
  // the copy's decoded file instead (the copy made by this page's own worker keeps one of each, under the name
  // without '.lzma' or '.gz'), and the compressed one should that be missing.
  var fromCopy = !!(navigator.serviceWorker && navigator.serviceWorker.controller);
  function fetchInflated(name, counted) {
    var plain = name.replace(/\.(gz|lzma)$/, '');
    if (fromCopy && plain !== name) {
      mark(plain + ' asked');
      return fetch(plain).then(function (response) {
        // (The copy answers 204, with nothing, when it holds no decoded copy.)
        if (response.status !== 200) throw new Error(plain + ': HTTP ' + response.status);
        mark(plain + ' answered');
        if (counted) { received += sizes[name]; moveBar(); }
        return response.body;
      }).catch(function () { return fetchPacked(name, counted); });
    }
    return fetchPacked(name, counted);
  }
  function fetchPacked(name, counted) {
    mark(name + ' asked');
    return fetch(name).then(function (response) {
      if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
      var counter = new TransformStream({
        transform: function (chunk, out) {
          mark(name + ' first byte');
          if (counted) { received += chunk.byteLength; moveBar(); }
          out.enqueue(chunk);
        },
        flush: function () { mark(name + ' last byte'); }
      });
      return response.body.pipeThrough(counter).pipeThrough(/\.lzma$/.test(name) ? lzmaStream() :
        new DecompressionStream('gzip'));
    });
  }
  function lzmaStream() {
    var decoder = shadowrollLzma();
    return new TransformStream({
      transform: function (chunk, out) {
        var part = decoder.push(chunk);
        if (part.length) out.enqueue(part);
      },
      flush: function (out) {
        var part = decoder.end();
        if (part.length) out.enqueue(part);
      }
    });
  }
  var bytesOf = function (stream) { return new Response(stream).arrayBuffer(); };
  // The drawing context is made while the files arrive, with every extension the game's start would turn on
  // (the browser gives the game this same context): on a slow phone that is a good part of a second the
  // title no longer waits for.
  try {
    var gl = Module.canvas.getContext('webgl', {alpha: false, depth: true, stencil: false, antialias: false});
    if (gl) (gl.getSupportedExtensions() || []).forEach(function (name) { gl.getExtension(name); });
  } catch (e) {}
  var script = fetchInflated('shadowroll.js.lzma', true).then(function (s) { return new Response(s).text(); });
  var wasm = fetchInflated('shadowroll.wasm.lzma', true);
  var titlePack = fetchInflated('title.pack.lzma', true).then(bytesOf);
  titlePack.then(function () { mark('title pack read'); });
  var store = openArtStore();
  var storedTitle = store.then(function (db) { return db ? readStored(db, ['title_', 'ui_']) : []; });
  storedTitle.then(function () { mark('stored art read'); });

  // The wasm compiles as it arrives, while the game's script is still on its way (compiling needs none of
  // the script's imports); it is instantiated once the script asks for it.
  var compiled = wasm.then(function (stream) {
    var response = new Response(stream, {headers: {'Content-Type': 'application/wasm'}});
    if (WebAssembly.compileStreaming) return WebAssembly.compileStreaming(response);
    return response.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
  });
  compiled.then(function () { mark('wasm compiled'); }, function () {});
  Module.instantiateWasm = function (imports, done) {
    compiled.then(function (module) {
      return WebAssembly.instantiate(module, imports).then(function (instance) {
        return {instance: instance, module: module};
      });
    }).then(function (made) { mark('wasm instantiated'); done(made.instance, made.module); }, function (e) {
      Module.onAbort && Module.onAbort('the game could not be loaded: ' + e);
    });
    return {};
  };
  Module.preRun = (Module.preRun || []).concat([function () {
    mark('runtime ready');
    Module.addRunDependency('shadowroll-title');
    FS.mkdirTree('/art-cache');
    Promise.all([titlePack, storedTitle]).then(function (got) {
      unpack(got[0], '/assets');
      got[1].forEach(function (e) { putFile('/art-cache/' + e.name, e.bytes); });
      watchArtCache(store);
      mark('main starts');
      Module.removeRunDependency('shadowroll-title');
    }, function (e) {
      Module.onAbort && Module.onAbort('the game could not be loaded: ' + e);
    });
  }]);

  // The fonts only other languages draw with come in packs of their own, after the title (or before it,
  // when the game starts in such a language): the game asks for its language's fonts before drawing in it,
  // and waits while they arrive. Each pack in adds one to shadowrollFontPacksIn.
  var fontPacks = shadowrollBundle.fonts;
  var fontsFetched = {};
  Module.shadowrollFontPacksIn = 0;
  function fetchFonts(lan) {
    var name = fontPacks[lan];
    if (!name) return Promise.resolve();
    if (!fontsFetched[name]) {
      var fetched = fontsFetched[name] = fetchInflated(name, false).then(bytesOf).then(function (b) {
        unpack(b, '/assets');
        fetched.done = true;
        Module.shadowrollFontPacksIn++;
      }, function (e) {
        // Asked again a little later (the network may be back).
        console.warn('shadowroll: the fonts of ' + lan + ' could not be loaded: ' + e);
        setTimeout(function () { delete fontsFetched[name]; }, 2000);
      });
    }
    return fontsFetched[name];
  }
  // Whether the fonts of `lan` are in the file system; when not, they are on their way.
  Module.shadowrollFontsFor = function (lan) {
    if (!fontPacks[lan]) return true;
    return !!fetchFonts(lan).done;
  };

  // After the first frame: the rest, the other languages' fonts first, then the play screen's art; what the
  // last visit kept is put back.
  Module.shadowrollFirstFrameShown = function () {
    Module.shadowrollStreaming = true;
    if (Module.shadowrollAudio && Module.shadowrollAudio.allow) Module.shadowrollAudio.allow();
    var restored = store.then(function (db) { return db ? readStored(db, null) : []; }).then(function (list) {
      list.forEach(function (e) {
        var file = '/art-cache/' + e.name;
        if (!FS.analyzePath(file).exists) putFile(file, e.bytes, true);
      });
    }).catch(function () {}).then(function () { Module.shadowrollArtRestored = true; });
    var fonts = Promise.all(Object.keys(fontPacks).map(fetchFonts));
    var packs = fonts.then(function () { return fetchInflated('play.pack.gz', false).then(bytesOf); })
      .then(function (b) { unpack(b, '/assets'); })
      .then(function () { return fetchInflated('later.pack.gz', false).then(bytesOf); })
      .then(function (b) { unpack(b, '/assets'); });
    Promise.all([restored, packs]).then(function () {
      Module.shadowrollStreamed = true;
      (Module.shadowrollWhenStreamed || []).forEach(function (f) { f(); });
    }, function (e) { console.warn('shadowroll: the art could not be loaded: ' + e); });
  };

  script.then(function (text) {
    mark('script decoded');
    var element = document.createElement('script');
    element.src = URL.createObjectURL(new Blob([text], {type: 'text/javascript'}));
    document.body.appendChild(element);
  }, function (e) { Module.onAbort && Module.onAbort('the game could not be loaded: ' + e); });

  function putFile(file, bytes, quiet) {
    Module.shadowrollQuietWrite = quiet ? file : null;
    // The file takes the stored bytes as they are, with no copy.
    FS.writeFile(file, bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes), {canOwn: true});
    Module.shadowrollQuietWrite = null;
  }
  function unpack(buffer, root) {
    var bytes = new Uint8Array(buffer);
    var length = new DataView(buffer).getUint32(0, true);
    var index = JSON.parse(new TextDecoder().decode(bytes.subarray(4, 4 + length)));
    var at = 4 + length;
    index.forEach(function (entry) {
      var file = root + '/' + entry[0];
      FS.mkdirTree(file.slice(0, file.lastIndexOf('/')));
      FS.writeFile(file, bytes.subarray(at, at + entry[1]), {canOwn: true});
      at += entry[1];
    });
  }

  // The store of rasterised art: one record per cache file, and the art version they were made from.
  function openArtStore() {
    return new Promise(function (resolve) {
      if (!window.indexedDB) return resolve(null);
      var ask;
      try { ask = indexedDB.open('shadowroll-art', 1); } catch (e) { return resolve(null); }
      ask.onupgradeneeded = function () { ask.result.createObjectStore('files'); };
      ask.onerror = function () { resolve(null); };
      ask.onsuccess = function () {
        var db = ask.result;
        var t = db.transaction('files', 'readwrite');
        var files = t.objectStore('files');
        var version = files.get('@version');
        version.onsuccess = function () {
          if (version.result === shadowrollBundle.art) return;
          files.clear();
          files.put(shadowrollBundle.art, '@version');
        };
        t.oncomplete = function () { resolve(db); };
        t.onerror = t.onabort = function () { resolve(null); };
      };
    });
  }
  // The stored files whose names start with one of `prefixes` (all of them when null).
  function readStored(db, prefixes) {
    return new Promise(function (resolve) {
      var found = [];
      var t = db.transaction('files', 'readonly');
      var ranges = prefixes ? prefixes.map(function (p) { return IDBKeyRange.bound(p, p + '\uffff'); }) : [null];
      ranges.forEach(function (range) {
        var cursor = t.objectStore('files').openCursor(range);
        cursor.onsuccess = function () {
          var c = cursor.result;
          if (!c) return;
          if (c.key !== '@version') found.push({name: c.key, bytes: c.value});
          c.continue();
        };
      });
      t.oncomplete = function () { resolve(found); };
      t.onerror = t.onabort = function () { resolve(found); };
    });
  }
  // Every picture the game writes to its cache is stored too, a little later and in one go.
  function watchArtCache(storeReady) {
    var waiting = [];
    var timer = 0;
    var flush = function () {
      timer = 0;
      var names = waiting.splice(0);
      storeReady.then(function (db) {
        if (!db) return;
        var t = db.transaction('files', 'readwrite');
        names.forEach(function (file) {
          try { t.objectStore('files').put(FS.readFile(file), file.slice('/art-cache/'.length)); } catch (e) {}
        });
      });
    };
    var noted = function (file) {
      if (file.indexOf('/art-cache/') !== 0 || /\.tmp$/.test(file) || file === Module.shadowrollQuietWrite) return;
      if (waiting.indexOf(file) < 0) waiting.push(file);
      if (!timer) timer = setTimeout(flush, 1000);
    };
    // The cache writes each picture beside its place and renames it there.
    var rename = FS.rename;
    FS.rename = function (from, to) {
      var done = rename.apply(FS, arguments);
      noted(to);
      return done;
    };
  }
}
