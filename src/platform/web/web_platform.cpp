// The browser platform through the page's own interfaces: Date, navigator, the history, the page's
// visibility and an IndexedDB-backed folder.
#include "platform/web/web_platform.h"

#include <emscripten.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "util/calendar.h"

namespace {

std::function<void(bool)>& ready_hook() {
  static std::function<void(bool)> hook;
  return hook;
}
std::function<void(bool)>& visibility_hook() {
  static std::function<void(bool)> hook;
  return hook;
}
std::function<void(platform::web::DisplayEvent)>& display_hook() {
  static std::function<void(platform::web::DisplayEvent)> hook;
  return hook;
}

}  // namespace

// Called by the page.
extern "C" {
EMSCRIPTEN_KEEPALIVE void shadowroll_web_save_loaded(int ok) {
  if (ready_hook()) ready_hook()(ok != 0);
}
EMSCRIPTEN_KEEPALIVE void shadowroll_web_visibility(int hidden) {
  if (visibility_hook()) visibility_hook()(hidden != 0);
}
EMSCRIPTEN_KEEPALIVE void shadowroll_web_display(int event) {
  if (display_hook()) display_hook()(static_cast<platform::web::DisplayEvent>(event));
}
}

// clang-format off
EM_JS(double, web_now_ms, (), { return Date.now(); });

EM_JS(void, web_local_parts, (double seconds, int* out), {
  var d = new Date(Math.floor(seconds) * 1000);
  HEAP32[(out >> 2) + 0] = d.getFullYear();
  HEAP32[(out >> 2) + 1] = d.getMonth() + 1;
  HEAP32[(out >> 2) + 2] = d.getDate();
  HEAP32[(out >> 2) + 3] = d.getDay();
  HEAP32[(out >> 2) + 4] = d.getHours();
  HEAP32[(out >> 2) + 5] = d.getMinutes();
  HEAP32[(out >> 2) + 6] = d.getSeconds();
});

EM_JS(double, web_from_local, (int year, int month, int day, int hour, int minute, int second), {
  var d = new Date(2000, 0, 1, 0, 0, 0, 0);
  d.setFullYear(year, month - 1, day);
  d.setHours(hour, minute, second, 0);
  return d.getTime() / 1000;
});

EM_JS(int, web_can_vibrate, (), { return typeof navigator.vibrate === "function" ? 1 : 0; });

EM_JS(void, web_vibrate, (int ms), {
  // Browsers refuse vibration before the first touch; that refusal is no fault of the game.
  try { if (navigator.userActivation === undefined || navigator.userActivation.hasBeenActive) navigator.vibrate(ms); }
  catch (e) {}
});

EM_JS(char*, web_language, (), {
  var list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
  var code = String(list[0] || "").split("-")[0].toLowerCase();
  var size = lengthBytesUTF8(code) + 1;
  var text = _malloc(size);
  stringToUTF8(code, text, size);
  return text;
});

EM_JS(int, web_display_size, (int* out), {
  // The canvas is laid out by the page clear of the home bar and the side notches; the top inset is the
  // game's to keep its top row clear of (its field is drawn under the status bar).
  var ratio = window.devicePixelRatio || 1;
  var box = Module.canvas.getBoundingClientRect();
  var view = window.visualViewport;
  var w = box.width > 0 ? box.width : (view ? view.width : window.innerWidth);
  var h = box.height > 0 ? box.height : (view ? view.height : window.innerHeight);
  var probe = document.getElementById("safe-area");
  var top = probe ? parseFloat(getComputedStyle(probe).paddingTop) || 0 : 0;
  HEAP32[(out >> 2) + 0] = Math.max(1, Math.round(w * ratio));
  HEAP32[(out >> 2) + 1] = Math.max(1, Math.round(h * ratio));
  HEAP32[(out >> 2) + 2] = Math.max(0, Math.round(top * ratio));
  // A phone held sideways in a browser tab: the page asks to turn it, and the game keeps its shape meanwhile.
  return Module.shadowrollSideways && Module.shadowrollSideways() ? 0 : 1;
});

EM_JS(int, web_storage_at_risk, (), {
  var s = Module.shadowrollStorage;
  return s && s.persisted ? 0 : 1;
});

EM_JS(void, web_share_game, (), {
  // The page's own address, without anything a test or a link added after it.
  var address = location.origin + location.pathname;
  if (navigator.share) navigator.share({title: document.title, url: address}).catch(function() {});
});

EM_JS(void, web_set_page_language, (const char* code), {
  var lan = UTF8ToString(code);
  Module.shadowrollLanguage = lan;
  if (Module.shadowrollLanguageChanged) Module.shadowrollLanguageChanged(lan);
});

EM_JS(int, web_font_packs_in, (), { return Module.shadowrollFontPacksIn | 0; });

EM_JS(int, web_fonts_for, (const char* code), {
  var ready = !Module.shadowrollFontsFor || Module.shadowrollFontsFor(UTF8ToString(code));
  if (Module.shadowrollWaitingForFonts) Module.shadowrollWaitingForFonts(!ready);
  return ready ? 1 : 0;
});

EM_JS(void, web_watch_display, (), {
  var canvas = Module.canvas;
  canvas.addEventListener("webglcontextlost", function(e) {
    e.preventDefault();
    _shadowroll_web_display(0);
  }, false);
  canvas.addEventListener("webglcontextrestored", function() { _shadowroll_web_display(1); }, false);
  // A page's size settles over a few events (a turn, an unfold, a bar sliding away): the game hears the last.
  var timer = 0;
  var resized = function() {
    clearTimeout(timer);
    timer = setTimeout(function() { _shadowroll_web_display(2); }, 250);
  };
  window.addEventListener("resize", resized);
  window.addEventListener("orientationchange", resized);
  if (window.visualViewport) window.visualViewport.addEventListener("resize", resized);
  // The canvas's box also changes with the page's insets (a turn, the home bar), which the window does not
  // tell: the canvas's own size then follows as it does on a resize of the window.
  if (window.ResizeObserver) {
    var seen = "";
    new ResizeObserver(function() {
      var box = canvas.getBoundingClientRect();
      var now = box.width + "x" + box.height;
      if (now === seen) return;
      var first = seen === "";
      seen = now;
      if (!first) window.dispatchEvent(new Event("resize"));
    }).observe(canvas);
  }
});

EM_JS(void, web_wake_lock, (int on), {
  var page = Module.shadowrollPage || (Module.shadowrollPage = {});
  page.wantAwake = !!on;
  if (!on) {
    if (page.wakeLock) page.wakeLock.release().catch(function() {});
    page.wakeLock = null;
    return;
  }
  if (!navigator.wakeLock || page.wakeLock || document.visibilityState !== "visible") return;
  navigator.wakeLock.request("screen").then(function(lock) {
    page.wakeLock = lock;
    lock.addEventListener("release", function() { if (page.wakeLock === lock) page.wakeLock = null; });
  }).catch(function() {});
});

EM_JS(void, web_sync_save, (), {
  var save = Module.shadowrollSave;
  if (!save.mounted) return;
  if (save.busy) { save.again = true; return; }
  save.busy = true;
  var began = 0;
  var start = function() {
    // The browser's storage learns when this copy began: a journal older than that is out of date.
    began = Date.now();
    try { FS.writeFile(save.folder + "/" + save.markerName, String(began)); } catch (e) {}
    FS.syncfs(false, done);
  };
  var done = function(err) {
    if (err) console.warn("shadowroll: the save could not be stored in the browser: " + err);
    else {
      save.stored++;
      if (save.journalAt && save.journalAt <= began) {
        try { localStorage.removeItem(save.journalKey); } catch (e) {}
        save.journalAt = 0;
      }
    }
    if (save.again) { save.again = false; start(); return; }
    save.busy = false;
    var waiting = save.waiting; save.waiting = [];
    waiting.forEach(function(f) { f(); });
  };
  start();
});

EM_JS(int, web_save_stored, (), { var s = Module.shadowrollSave; return s && !s.busy ? 1 : 0; });

EM_JS(void, web_mount_save, (const char* folder), {
  var path = UTF8ToString(folder);
  // The browser's storage is written a moment after the game writes; a page that goes while it is visible (a
  // reload, a closed tab) does not wait for that. So as it goes the page also copies the whole save folder to
  // the page's synchronous storage, a journal that the next start puts back when it is newer than the copy in
  // the browser's storage. The storage knows when its last copy began from a marker file beside the saves.
  var save = Module.shadowrollSave = {mounted: false, busy: false, again: false, stored: 0, waiting: [],
    folder: path, markerName: ".stored-at", journalKey: "shadowroll-save-journal", journalAt: 0};
  var toText = function(bytes) {
    var text = "";
    for (var i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  };
  var fromText = function(text) {
    var raw = atob(text);
    var bytes = new Uint8Array(raw.length);
    for (var i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
    return bytes;
  };
  var names = function() {
    return FS.readdir(path).filter(function(n) {
      return n !== "." && n !== ".." && n !== save.markerName && FS.isFile(FS.stat(path + "/" + n).mode);
    });
  };
  save.writeJournal = function() {
    if (!save.mounted) return;
    try {
      var files = {};
      names().forEach(function(n) {
        var p = path + "/" + n;
        files[n] = {bytes: toText(FS.readFile(p)), time: FS.stat(p).mtime.getTime()};
      });
      var at = Date.now();
      localStorage.setItem(save.journalKey, JSON.stringify({at: at, files: files}));
      save.journalAt = at;
    } catch (e) {
      console.warn("shadowroll: the save could not be copied as the page went: " + e);
    }
  };
  var replayJournal = function() {
    var journal = null;
    try { journal = JSON.parse(localStorage.getItem(save.journalKey) || "null"); } catch (e) {}
    if (!journal || !journal.files) return false;
    var stored = 0;
    try { stored = Number(FS.readFile(path + "/" + save.markerName, {encoding: "utf8"})) || 0; } catch (e) {}
    if (journal.at <= stored) {
      try { localStorage.removeItem(save.journalKey); } catch (e) {}
      return false;
    }
    // The folder becomes what it was as the page went: files renamed or removed since are gone again.
    names().forEach(function(n) { if (!(n in journal.files)) FS.unlink(path + "/" + n); });
    Object.keys(journal.files).forEach(function(n) {
      if (n.indexOf("/") >= 0 || n === "." || n === "..") return;
      var p = path + "/" + n;
      FS.writeFile(p, fromText(journal.files[n].bytes));
      FS.utime(p, journal.files[n].time, journal.files[n].time);
    });
    save.journalAt = journal.at;
    return true;
  };
  try {
    FS.mkdir(path);
    FS.mount(IDBFS, {}, path);
  } catch (e) {
    console.warn("shadowroll: no browser storage for the save: " + e);
    _shadowroll_web_save_loaded(0);
    return;
  }
  // A browser may clear a site's storage when it needs room, unless the site is granted lasting storage.
  // Some browsers answer only a request that follows a touch: a refusal at start is asked again once, at the
  // first touch.
  var storage = Module.shadowrollStorage = {asked: false, persisted: false};
  var ask = function() {
    return navigator.storage.persist().then(function(kept) {
      storage.asked = true;
      storage.persisted = storage.persisted || !!kept;
    }).catch(function() { storage.asked = true; });
  };
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persisted().then(function(kept) {
      if (kept) { storage.asked = storage.persisted = true; return; }
      ask().then(function() {
        if (storage.persisted) return;
        var again = function() {
          document.removeEventListener("touchend", again, true);
          document.removeEventListener("click", again, true);
          ask();
        };
        document.addEventListener("touchend", again, true);
        document.addEventListener("click", again, true);
      });
    }).catch(function() { storage.asked = true; });
  }
  FS.syncfs(true, function(err) {
    if (err) console.warn("shadowroll: the save could not be read from the browser: " + err);
    save.mounted = !err;
    var replayed = false;
    if (!err) {
      try { replayed = replayJournal(); } catch (e) {
        console.warn("shadowroll: the save copied as the page went could not be put back: " + e);
      }
    }
    _shadowroll_web_save_loaded(err ? 0 : 1);
    // What the journal put back reaches the browser's storage, and the journal is then done with.
    if (replayed) _shadowroll_web_store_save();
  });
});

EM_JS(void, web_watch_page, (), {
  var page = Module.shadowrollPage || (Module.shadowrollPage = {});
  page.backPresses = 0;
  // The back button leaves a history entry of the game's own, and the game hears the press. WebKit's back
  // button (and Chromium's on a phone) skips an entry that a page added without a touch, so the entry is
  // added at a touch's end: the first one, and the first after each press.
  page.armed = !!history.state && history.state.shadowroll === "game";
  var arm = function() {
    if (page.armed) return;
    page.armed = true;
    history.pushState({shadowroll: "game"}, "");
  };
  window.addEventListener("popstate", function() {
    page.armed = false;
    page.backPresses++;
  });
  var hidden = false;
  var tell = function(now) {
    if (now === hidden) return;
    hidden = now;
    _shadowroll_web_visibility(now ? 1 : 0);
    // The game has written its save; a page that is going now (a reload, a closed tab) keeps it in the journal.
    if (now && Module.shadowrollSave && Module.shadowrollSave.writeJournal) Module.shadowrollSave.writeJournal();
  };
  document.addEventListener("visibilitychange", function() { tell(document.visibilityState === "hidden"); });
  window.addEventListener("pagehide", function() { tell(true); });
  window.addEventListener("pageshow", function() { if (document.visibilityState === "visible") tell(false); });
  document.addEventListener("freeze", function() { tell(true); });
  // Browsers let sound start only from a touch's end, a click or a key: the first such one (the title's
  // tap) starts it, and the page keeps asking until it runs. An iPhone leaves the sound "interrupted" after a
  // call or another app's sound, and only a touch brings it back.
  var wake = function() {
    arm();
    if (hidden || !Module.SDL2 || !Module.SDL2.audioContext) return;
    var sound = Module.SDL2.audioContext;
    if (sound.state !== "running" && sound.state !== "closed") sound.resume().catch(function() {});
  };
  ["touchend", "pointerup", "click", "keydown"].forEach(function(type) {
    document.addEventListener(type, wake, {capture: true, passive: true});
  });
});

EM_JS(int, web_take_back_presses, (), {
  var page = Module.shadowrollPage;
  var n = page ? page.backPresses : 0;
  if (page) page.backPresses = 0;
  return n;
});

EM_JS(void, web_rearm_back, (), {
  if (Module.shadowrollPage) Module.shadowrollPage.armed = false;  // armed again by the next touch
});

EM_JS(void, web_leave_page, (), {
  var save = Module.shadowrollSave;
  var leave = function() {
    history.back();
    // With nothing to go back to the page stays, and the game starts again on its title: its history entry is
    // armed again so that the next back press is the game's, not the browser's (which would close the app).
    setTimeout(function() {
      if (document.visibilityState === "visible" && (!history.state || history.state.shadowroll !== "game"))
        history.pushState({shadowroll: "game"}, "");
    }, 400);
  };
  if (save && save.busy) save.waiting.push(leave); else leave();
});

EM_JS(void, web_pause_audio, (int paused), {
  if (!Module.SDL2 || !Module.SDL2.audioContext) return;
  if (paused) Module.SDL2.audioContext.suspend().catch(function() {});
  else Module.SDL2.audioContext.resume().catch(function() {});
});

EM_JS(int, web_copy_text, (const char* text), {
  var value = UTF8ToString(text);
  var copied = false;
  var area = document.createElement("textarea");
  area.value = value;
  area.setAttribute("readonly", "");
  area.style.position = "fixed";
  area.style.opacity = "0";
  document.body.appendChild(area);
  area.select();
  try { copied = document.execCommand("copy"); } catch (e) {}
  document.body.removeChild(area);
  if (!copied && navigator.clipboard && navigator.clipboard.writeText && window.isSecureContext &&
      navigator.userActivation && navigator.userActivation.isActive) {
    // The asynchronous way, allowed right after a touch on a secure page.
    navigator.clipboard.writeText(value).catch(function() {});
    copied = true;
  }
  return copied ? 1 : 0;
});

EM_JS(char*, web_prompt_text, (), {
  var words = {en: "Paste the save text here:", ko: "저장 데이터 텍스트를 여기에 붙여 넣으세요:",
               ja: "セーブデータのテキストをここに貼り付けてください："};
  var text = window.prompt(words[Module.shadowrollLanguage] || words.en, "");
  if (text === null) return 0;
  var size = lengthBytesUTF8(text) + 1;
  var out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});

EM_JS(void, web_console_warn, (const char* text), { console.warn("shadowroll: " + UTF8ToString(text)); });
// clang-format on

namespace platform::web {

double WebClock::now() const {
  return web_now_ms() / 1000.0;
}

CalendarParts WebClock::local(double datetime) const {
  int v[7] = {};
  web_local_parts(datetime, v);
  CalendarParts p;
  p.year = v[0];
  p.month = v[1];
  p.day = v[2];
  p.weekday = v[3];
  p.week = util::monday_week_of_year(p.year, p.month, p.day);
  p.hour = v[4];
  p.minute = v[5];
  p.second = v[6] + (datetime - std::floor(datetime));
  return p;
}

double WebClock::from_local(int year, int month, int day, int hour, int minute, double second) const {
  const double whole = std::floor(second);
  return web_from_local(year, month, day, hour, minute, static_cast<int>(whole)) + (second - whole);
}

double WebClock::millis() const {
  return emscripten_get_now();
}

bool WebHaptics::available() {
  return web_can_vibrate() != 0;
}

void WebHaptics::play_effect(int effect) {
  // 0 is a light click, 5 a heavy one.
  web_vibrate(effect == 5 ? 40 : 12);
}

WebDevice::WebDevice() {
  int size[3] = {w_, h_, 0};
  web_display_size(size);
  w_ = size[0];
  h_ = size[1];
  top_inset_ = size[2];
}

bool WebDevice::measure() {
  int size[3] = {w_, h_, top_inset_};
  if (web_display_size(size) == 0) return false;
  const auto portrait = [](double w, double h) { return w < h ? h / w : w / h; };
  const double was = portrait(w_, h_), now = portrait(size[0], size[1]);
  const bool reshaped = now > was * 1.03 || now < was / 1.03;
  if (!reshaped && size[2] == top_inset_) return false;
  w_ = size[0];
  h_ = size[1];
  top_inset_ = size[2];
  return true;
}

void WebDevice::request_review() {
  web_share_game();
}

bool WebDevice::save_may_be_erased() {
  return web_storage_at_risk() != 0;
}

std::string WebDevice::language() {
  char* code = web_language();
  std::string lang = code != nullptr ? code : "";
  std::free(code);
  return lang;
}

bool WebDevice::set_clipboard(const std::string& text) {
  return web_copy_text(text.c_str()) != 0;
}

std::optional<std::string> WebDevice::clipboard() {
  char* text = web_prompt_text();
  if (text == nullptr) return std::nullopt;
  std::string out = text;
  std::free(text);
  return out;
}

void WebDevice::set_power_saving(bool on) {
  awake_ = !on;
  web_wake_lock(awake_ ? 1 : 0);
}

bool WebFiles::write_atomic(std::string_view name, std::string_view bytes, std::string* why) {
  if (!FolderFiles::write_atomic(name, bytes, why)) return false;
  // The browser's storage takes a file again only when its time has changed, counted in milliseconds: two
  // writes within one millisecond (a last frame's and the pause's) must not look like one.
  const double now = web_now_ms();
  last_write_ms_ = now > last_write_ms_ ? now : last_write_ms_ + 1;
  const double whole = std::floor(last_write_ms_ / 1000);
  timespec times[2];
  times[0].tv_sec = times[1].tv_sec = static_cast<time_t>(whole);
  times[0].tv_nsec = times[1].tv_nsec = static_cast<long>((last_write_ms_ / 1000 - whole) * 1e9);
  ::utimensat(AT_FDCWD, describe(name).c_str(), times, 0);
  web_sync_save();
  return true;
}

bool WebFiles::remove(std::string_view name) {
  const bool ok = FolderFiles::remove(name);
  if (ok) web_sync_save();
  return ok;
}

bool WebFiles::rename(std::string_view from, std::string_view to, std::string* why) {
  const bool ok = FolderFiles::rename(from, to, why);
  if (ok) web_sync_save();
  return ok;
}

void ConsoleLog::line(std::string_view text) {
  web_console_warn(std::string(text).c_str());
}

void MountSaveFolder(const std::string& folder, std::function<void(bool)> ready) {
  ready_hook() = std::move(ready);
  web_mount_save(folder.c_str());
}

bool SaveStored() {
  return web_save_stored() != 0;
}

void WatchPage(std::function<void(bool)> visibility) {
  visibility_hook() = std::move(visibility);
  web_watch_page();
}

int TakeBackPresses() {
  return web_take_back_presses();
}

void RearmBack() {
  web_rearm_back();
}

void LeavePage() {
  web_leave_page();
}

void PauseAudio(bool paused) {
  web_pause_audio(paused ? 1 : 0);
}

void SetPageLanguage(const std::string& lan) {
  web_set_page_language(lan.c_str());
}

int FontPacksArrived() {
  return web_font_packs_in();
}

bool FontsArrivedFor(const std::string& lan) {
  return web_fonts_for(lan.c_str()) != 0;
}

void WatchDisplay(std::function<void(DisplayEvent)> event) {
  display_hook() = std::move(event);
  web_watch_display();
}

}  // namespace platform::web

// Called by the page once it has put back a journal.
extern "C" EMSCRIPTEN_KEEPALIVE void shadowroll_web_store_save() {
  web_sync_save();
}
