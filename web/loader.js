// The page's loader (web/assemble.mjs puts it inside index.html): fetches the game's script, wasm and the
// title's pack (with the fonts English and Korean draw with) at once, each gzip-compressed by the bundle and
// inflated here, so the download is small whatever the host does; the wasm compiles while it arrives. The
// game starts once the title's files are in its file system; after its first frame the rest streams in while
// it runs: the other languages' fonts, the play screen's art, the rest of the art, the sounds (the game
// fetches those itself once allowed). Rasterised art is kept in the browser's storage between visits, under
// the art's version.
'use strict';
var shadowrollBundle = @BUNDLE@;

function shadowrollLoad(Module, progress) {
  // Marks of the start's steps, for the page's measurements (performance.getEntriesByType('mark')).
  var mark = function (name) { if (performance.mark) performance.mark('shadowroll:' + name); };
  mark('loader');
  var sizes = shadowrollBundle.sizes;
  var awaited = ['shadowroll.js.gz', 'shadowroll.wasm.gz', 'title.pack.gz'];
  var total = awaited.reduce(function (n, name) { return n + sizes[name]; }, 0);
  var received = 0;
  // The bar moves at most ten times a second: each move costs the page a style change, and the slowest
  // phones are the ones that take many.
  var barTimer = 0;
  var moveBar = function () {
    if (!barTimer) barTimer = setTimeout(function () { barTimer = 0; progress(received / total); }, 100);
  };
  // A file's bytes as they arrive (counted for the bar), inflated. A page started from the offline copy reads
  // the copy's inflated file instead (the copy made by this page's own worker keeps one of each), and the
  // compressed one should that be missing.
  var fromCopy = !!(navigator.serviceWorker && navigator.serviceWorker.controller) &&
    typeof DecompressionStream === 'function';
  function fetchInflated(name, counted) {
    if (fromCopy && /\.gz$/.test(name)) {
      return fetch(name.slice(0, -3)).then(function (response) {
        if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
        if (counted) { received += sizes[name]; moveBar(); }
        return response.body;
      }).catch(function () { return fetchPacked(name, counted); });
    }
    return fetchPacked(name, counted);
  }
  function fetchPacked(name, counted) {
    return fetch(name).then(function (response) {
      if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
      var counter = new TransformStream({
        transform: function (chunk, out) {
          if (counted) { received += chunk.byteLength; moveBar(); }
          out.enqueue(chunk);
        }
      });
      return response.body.pipeThrough(counter).pipeThrough(new DecompressionStream('gzip'));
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
  var script = fetchInflated('shadowroll.js.gz', true).then(function (s) { return new Response(s).text(); });
  script.then(function () { mark('script'); });
  var wasm = fetchInflated('shadowroll.wasm.gz', true);
  var titlePack = fetchInflated('title.pack.gz', true).then(bytesOf);
  titlePack.then(function () { mark('title-pack'); });
  var store = openArtStore();
  var storedTitle = store.then(function (db) { return db ? readStored(db, ['title_', 'ui_']) : []; });
  storedTitle.then(function () { mark('stored-art'); });

  // The wasm compiles as it arrives, while the game's script is still on its way (compiling needs none of
  // the script's imports); it is instantiated once the script asks for it.
  var compiled = wasm.then(function (stream) {
    var response = new Response(stream, {headers: {'Content-Type': 'application/wasm'}});
    if (WebAssembly.compileStreaming) return WebAssembly.compileStreaming(response);
    return response.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
  });
  compiled.then(function () { mark('wasm-compiled'); }, function () {});
  Module.instantiateWasm = function (imports, done) {
    compiled.then(function (module) {
      return WebAssembly.instantiate(module, imports).then(function (instance) {
        return {instance: instance, module: module};
      });
    }).then(function (made) { mark('wasm'); done(made.instance, made.module); }, function (e) {
      Module.onAbort && Module.onAbort('the game could not be loaded: ' + e);
    });
    return {};
  };
  Module.preRun = (Module.preRun || []).concat([function () {
    Module.addRunDependency('shadowroll-title');
    FS.mkdirTree('/art-cache');
    Promise.all([titlePack, storedTitle]).then(function (got) {
      unpack(got[0], '/assets');
      got[1].forEach(function (e) { putFile('/art-cache/' + e.name, e.bytes); });
      watchArtCache(store);
      mark('files');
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
