// Measures the web build as a phone player meets it, in headless Chromium at 1 and 3 device pixels a point,
// checks what does not hang on the machine's speed (the bytes before the title, every screen opening, the
// attack under way, no console error) and says of each timed goal whether it was met; the timed goals fail
// the run only with --enforce-goals, since a shared or slow machine (CI's) is no measure of a phone:
//   - the first load: time to a tappable title on localhost and on a slow mobile network (1.6 Mbps down,
//     150 ms round trip) with the CPU slowed 4 times, through the DevTools protocol (title within 6 s there),
//     and the bytes on the wire before it (at most 1.5 MB); a repeat visit from the offline copy on the same
//     slow profile (title within 1.5 s);
//   - every tab and each floor's background used for the first time, on the first visit and the next: the
//     game's worst frame (at most 50 ms) and the longest shown frame;
//   - the sound: the audio clock never falls behind the page's by more than the output's buffer, and an
//     effect is started within 50 ms of the tap that asks for it (the output's own latency is printed);
//   - draws per frame, idle and during an attack of 320 shots, and the art's live texture memory.
// Prints every figure as one JSON line.
//   node tests/web/load_test.mjs BUNDLE_DIR [--dpr N] [--title-only] [--enforce-goals]
//                                                      (Chromium on PATH, or SHADOWROLL_CHROMIUM;
//                                                       PORT=... for another port than 8182)
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import {chromium} from 'playwright-core';

import {startServer} from '../../web/serve.mjs';

const args = process.argv.slice(2);
const bundle = args[0];
const dprAt = args.indexOf('--dpr');
const ratios = dprAt >= 0 ? [Number(args[dprAt + 1])] : [1, 3];
// Only the first load's figures (for comparing with an older bundle, which streams nothing).
const titleOnly = args.includes('--title-only');
const enforceGoals = args.includes('--enforce-goals');
if (!bundle || !fs.existsSync(path.join(bundle, 'index.html'))) {
  console.error('usage: node tests/web/load_test.mjs BUNDLE_DIR [--dpr N]');
  process.exit(2);
}

const GOALS = {
  bytes_before_title: 1.5e6,
  slow_title_ms: 6000,
  repeat_title_ms: 1500,
  first_use_frame_ms: 50,
  effect_after_tap_ms: 50,
};
const SLOW_NETWORK = {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8};

function findChromium() {
  if (process.env.SHADOWROLL_CHROMIUM) return process.env.SHADOWROLL_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const file = path.join(dir, name);
      if (fs.existsSync(file)) return file;
    }
  }
  throw new Error('no Chromium on PATH (install Debian\'s chromium, or set SHADOWROLL_CHROMIUM)');
}

let passed = 0, failed = 0;
const missed = [];
function check(what, ok, detail = '') {
  console.log(`  ${ok ? 'ok  ' : 'FAIL'}  ${what}${detail ? ': ' + detail : ''}`);
  if (ok) passed++;
  else failed++;
  return ok;
}
// A timed goal: met or missed is told; it counts as a failure only with --enforce-goals.
function goal(what, ok, detail = '') {
  if (enforceGoals) return check(what, ok, detail);
  console.log(`  ${ok ? 'met ' : 'MISS'}  ${what}${detail ? ': ' + detail : ''}`);
  if (!ok) missed.push(what);
  return ok;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const round = (n) => Math.round(n * 10) / 10;

// Counted in the page before the game starts: WebGL draw calls, and the frames the page shows.
function countDraws() {
  window.shadowrollDraws = 0;
  for (const proto of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
    if (!proto) continue;
    for (const name of ['drawArrays', 'drawElements']) {
      const real = proto.prototype[name];
      proto.prototype[name] = function (...a) { window.shadowrollDraws++; return real.apply(this, a); };
    }
  }
}

async function openBrowser(dpr, profile, locale = 'en-US') {
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required'],
    viewport: {width: 390, height: 844},
    deviceScaleFactor: dpr,
    isMobile: true,
    hasTouch: true,
    locale,
  });
  await context.addInitScript(countDraws);
  const page = context.pages()[0] || await context.newPage();
  const errors = [];
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
    if (process.env.SHADOWROLL_SHOW_CONSOLE) console.log(`        console ${m.type()}: ${m.text()}`);
  });
  page.on('pageerror', (e) => errors.push(String(e)));
  const cdp = await context.newCDPSession(page);
  return {context, page, cdp, errors};
}

const state = (page) => page.evaluate(() => {
  if (typeof Module === 'undefined' || !Module._shadowroll_state) return null;
  return JSON.parse(Module.UTF8ToString(Module._shadowroll_state()));
});
async function until(page, what, test, ms = 30000) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    const s = await state(page).catch(() => null);
    if (s && s.frame !== undefined && test(s)) return s;
    await sleep(50);
  }
  throw new Error(`timed out waiting for ${what}`);
}
const stats = (page, reset) => page.evaluate((r) => JSON.parse(Module.UTF8ToString(Module._shadowroll_frame_stats(r))),
  reset ? 1 : 0);

// From the navigation's start: when the title's first frame showed (it takes taps from then on), and the bytes
// of every request begun before it.
async function titleFigures(page) {
  await page.waitForFunction(() => window.Module && Module.shadowrollFirstFrameAt > 0, null, {timeout: 60000});
  return page.evaluate(() => {
    const at = Module.shadowrollFirstFrameAt;
    const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
      .filter((e) => e.startTime < at);
    // Where the time went: the page's arrival on the wire, then the page's, the loader's and the game's marks
    // of their start's steps, from the navigation's start.
    const nav = performance.getEntriesByType('navigation')[0];
    const marks = {'index.html last byte': Math.round(nav ? nav.responseEnd : 0)};
    for (const e of performance.getEntriesByType('mark'))
      if (e.name.startsWith('shadowroll:')) marks[e.name.slice('shadowroll:'.length)] = Math.round(e.startTime);
    return {title_ms: Math.round(at), bytes: entries.reduce((n, e) => n + (e.transferSize || 0), 0),
      requests: entries.length, files: entries.map((e) => new URL(e.name).pathname.split('/').pop()),
      fonts: Module.shadowrollFirstFrameFonts, marks};
  });
}

// Where the first load's time went: each step's moment in seconds from the navigation's start, in order.
function printTimeline(label, marks) {
  const steps = Object.entries(marks).sort((a, b) => a[1] - b[1]);
  console.log(`        ${label} timeline (s): ` + steps.map(([what, ms]) => `${(ms / 1000).toFixed(2)} ${what}`).join(', '));
}

async function slowDown(cdp) {
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', SLOW_NETWORK);
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
}

// Screen-layer units to the page's points (the surface fills the viewport).
function tapper(page, cdp, layer) {
  const at = (x, y) => ({x: x * 390 / layer.w, y: y * 844 / layer.h});
  return async (x, y) => {
    const p = at(x, y);
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [p]});
    await sleep(60);
    await page.evaluate(() => { window.shadowrollTapAt = performance.now(); });
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    await sleep(60);
  };
}

// The game's worst frame and the longest shown frame while `act` runs and for `settle` ms after.
async function worstFrames(page, act, settle) {
  await stats(page, true);
  await page.evaluate(() => {
    window.shadowrollGaps = {last: performance.now(), worst: 0, on: true};
    const step = (t) => {
      const g = window.shadowrollGaps;
      g.worst = Math.max(g.worst, t - g.last);
      g.last = t;
      if (g.on) requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  });
  await act();
  await sleep(settle);
  const shown = await page.evaluate(() => { window.shadowrollGaps.on = false; return window.shadowrollGaps.worst; });
  const work = await stats(page, true);
  return {work_ms: round(work.worst_ms), shown_ms: round(shown)};
}

// The audio clock against the page's, sampled every frame: how far it ever fell behind.
function watchAudioClock(page) {
  return page.evaluate(() => {
    const ctx = Module.shadowrollAudio && Module.shadowrollAudio.ctx;
    window.shadowrollAudioWatch = {worst: 0, on: !!ctx};
    if (!ctx) return;
    let start = null;
    const step = () => {
      const w = window.shadowrollAudioWatch;
      if (!w.on) return;
      if (ctx.state === 'running') {
        const now = {page: performance.now() / 1000, audio: ctx.currentTime};
        if (!start) start = now;
        const lag = (now.page - start.page) - (now.audio - start.audio);
        // The clock is read at the start of a render quantum: a lag within the output buffer is no gap.
        w.worst = Math.max(w.worst, lag);
      } else {
        start = null;
      }
      requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  });
}

async function drawsPerFrame(page, ms) {
  const before = await page.evaluate(() => window.shadowrollDraws);
  const frames = await page.evaluate((span) => new Promise((resolve) => {
    let n = 0;
    const end = performance.now() + span;
    const step = (t) => { n++; if (t < end) requestAnimationFrame(step); else resolve(n); };
    requestAnimationFrame(step);
  }), ms);
  const after = await page.evaluate(() => window.shadowrollDraws);
  return round((after - before) / Math.max(1, frames));
}

// Every tab opened for the first time, then every floor's background.
async function firstUses(page, cdp, label, figures) {
  const s = await state(page);
  const layer = {w: s.player.ui_ww, h: s.player.ui_hh};
  const tap = tapper(page, cdp, layer);
  const tab = (n) => tap(layer.w / 2 + (n - 2) * 120, layer.h - 80);
  const uses = {};
  for (const [name, n] of [['character', 0], ['upgrade', 1], ['shop', 3], ['explore', 4]]) {
    uses[name] = await worstFrames(page, () => tab(n), 1500);
    const open = await state(page);
    check(`${label}: the ${name} tab opens`, open.player.bottom_state === n, `tab ${open.player.bottom_state}`);
    await tab(2);
    await sleep(500);
  }
  for (const floor of [6, 11, 16, 21, 26, 31, 36]) {
    uses[`background of floor ${floor}`] = await worstFrames(page,
      () => page.evaluate((f) => Module._shadowroll_measure_floor(f), floor), 1400);
  }
  figures[label] = uses;
  for (const [what, f] of Object.entries(uses)) {
    goal(`${label}: the ${what} used for the first time takes no frame over ${GOALS.first_use_frame_ms} ms`,
      f.work_ms <= GOALS.first_use_frame_ms, `${f.work_ms} ms (longest shown ${f.shown_ms} ms)`);
  }
}

// One of the bundle's files as the page unpacks it (gzip or LZMA).
function unpacked(name) {
  const bytes = fs.readFileSync(path.join(bundle, name));
  if (!name.endsWith('.lzma')) return zlib.gunzipSync(bytes);
  return execFileSync('xz', ['--format=lzma', '--decompress', '--stdout'], {input: bytes, maxBuffer: 1 << 30});
}

// The files in one of the bundle's packs (none when it has no such pack).
function packFiles(name) {
  const file = path.join(bundle, name);
  if (!fs.existsSync(file)) return [];
  const bytes = unpacked(name);
  const length = bytes.readUInt32LE(0);
  return JSON.parse(bytes.subarray(4, 4 + length).toString('utf8')).map((entry) => entry[0]);
}

// The fonts only Japanese draws with come after the title, unless the game starts in Japanese: then the
// title waits for them. Switched to before they have arrived, the game covers itself with the loading
// screen and draws nothing until they are in.
async function otherLanguagesFonts(dpr) {
  {
    const b = await openBrowser(dpr, fresh(), 'ja-JP');
    await b.page.goto(url);
    const title = await titleFigures(b.page);
    const s = await until(b.page, 'the title in Japanese', (st) => st.room === 'title');
    check('a game that starts in Japanese has its fonts, every one open, at its first frame',
      s.stats.lan === 'ja' && title.files.includes('fonts-ja.pack.gz') && title.fonts === 'all',
      `language ${s.stats.lan}, fonts ${title.fonts}, files ${title.files.join(' ')}`);
    check('the start in Japanese shows no console error', b.errors.length === 0, b.errors.join(' | '));
    await b.context.close();
  }
  const b = await openBrowser(dpr, fresh());
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await b.page.route('**/fonts-ja.pack.gz', async (route) => { await held; await route.continue(); });
  await b.page.goto(url);
  await titleFigures(b.page);
  let s = await until(b.page, 'the title', (st) => st.room === 'title');
  const layer = {w: s.gui[0], h: s.gui[1]};
  const tap = tapper(b.page, b.cdp, layer);
  await tap(layer.w - 45, 90 + 20);
  s = await until(b.page, 'the options', (st) => st.instances.PopupOption === 1, 5000);
  await tap(layer.w / 2 + 140, layer.h / 2 - 200);
  s = await until(b.page, 'Korean', (st) => st.stats.lan === 'ko', 5000);
  await tap(layer.w / 2 + 140, layer.h / 2 - 200);
  s = await until(b.page, 'Japanese', (st) => st.stats.lan === 'ja', 5000);
  const covered = async () => b.page.evaluate(() => {
    const l = document.getElementById('loading');
    return getComputedStyle(l).display !== 'none' && !l.classList.contains('done');
  });
  const waiting = {covered: await covered(), frame: s.frame};
  await sleep(600);
  waiting.frame_after = (await state(b.page)).frame;
  waiting.fonts_open = (await stats(b.page, false)).fonts_open;
  check('switched to Japanese before its fonts arrived, the game waits under the loading screen',
    waiting.covered && waiting.frame_after === waiting.frame && !waiting.fonts_open, JSON.stringify(waiting));
  release();
  s = await until(b.page, 'the game to go on in Japanese', (st) => st.frame > waiting.frame + 5, 10000);
  await sleep(600);
  const after = {covered: await covered(), fonts_open: (await stats(b.page, false)).fonts_open, lan: s.stats.lan};
  check('once the fonts are in, the game goes on in Japanese with every font open', !after.covered &&
    after.fonts_open && after.lan === 'ja', JSON.stringify(after));
  check('the switch to Japanese shows no console error', b.errors.length === 0, b.errors.join(' | '));
  await b.context.close();
}

// The font engine in the wasm draws TrueType and CFF outlines and has none of its other formats' drivers
// (bitmap fonts, printer formats), which the game's fonts never use: its modules are found by their names.
{
  const wasm = unpacked('shadowroll.wasm.lzma');
  const named = (name) => wasm.includes(Buffer.from(`\0${name}\0`));
  const kept = ['truetype', 'cff', 'smooth'].filter(named);
  const left = ['winfonts', 't1cid', 'pcf', 'pfr', 'raster1'].filter(named);
  check('the wasm\'s font engine has its TrueType and CFF drivers and none of the others',
    kept.length === 3 && left.length === 0, `kept ${kept.join(' ')}; others ${left.join(' ') || 'none'}`);
  // The page plays the sound itself: the desktop's mixer and its Ogg decoder are no part of the download.
  const mixer = ['Mix_LoadWAV_RW with NULL src', 'VORBIS_invalid_api_mixing'].filter((t) => wasm.includes(Buffer.from(t)));
  check('the wasm holds no sound mixer', mixer.length === 0, mixer.join('; ') || 'none');
}

// The page's LZMA decoder gives back what xz packed, byte for byte, whatever pieces the network cuts the
// download into (here one byte, a few hundred, and whole).
{
  const loaderText = fs.readFileSync(new URL('../../web/loader.js', import.meta.url), 'utf8').replace('@BUNDLE@', '{}');
  const makeDecoder = new Function(loaderText + '; return shadowrollLzma;')();
  const wrong = [];
  for (const name of ['shadowroll.js.lzma', 'title.pack.lzma']) {
    const packed = fs.readFileSync(path.join(bundle, name));
    const want = unpacked(name);
    for (const piece of [1, 333, packed.length]) {
      const decoder = makeDecoder();
      const parts = [];
      try {
        for (let at = 0; at < packed.length; at += piece) parts.push(Buffer.from(decoder.push(packed.subarray(at, at + piece))));
        parts.push(Buffer.from(decoder.end()));
        if (!Buffer.concat(parts).equals(want)) wrong.push(`${name} in pieces of ${piece}`);
      } catch (e) {
        wrong.push(`${name} in pieces of ${piece}: ${e.message}`);
      }
    }
  }
  let truncated = 'decoded';
  try {
    const decoder = makeDecoder();
    const packed = fs.readFileSync(path.join(bundle, 'title.pack.lzma'));
    decoder.push(packed.subarray(0, packed.length - 100));
    decoder.end();
  } catch (e) {
    truncated = 'refused';
  }
  check('the page\'s LZMA decoder gives back every byte, and refuses a cut download',
    wrong.length === 0 && truncated === 'refused', `${wrong.join('; ') || 'all same'}; cut download ${truncated}`);
}

const server = await startServer(bundle, Number(process.env.PORT || 8182));
const url = `http://localhost:${server.address().port}/`;
const figures = {};
const profiles = [];
const fresh = () => { const p = fs.mkdtempSync(path.join(os.tmpdir(), 'shadowroll-load-')); profiles.push(p); return p; };

try {
  for (const dpr of ratios) {
    const f = figures[`dpr_${dpr}`] = {};
    console.log(`load test at ${dpr} device pixels a point, ${url}`);

    // The slow mobile profile, first visit, then a repeat visit from the offline copy on the same profile.
    {
      const b = await openBrowser(dpr, fresh());
      await slowDown(b.cdp);
      await b.page.goto(url);
      const slow = await titleFigures(b.page);
      f.slow_title_ms = slow.title_ms;
      f.slow_bytes_before_title = slow.bytes;
      f.slow_timeline = slow.marks;
      printTimeline('slow first visit', slow.marks);
      goal(`slow network, CPU 4x slower: the title is tappable within ${GOALS.slow_title_ms / 1000} s`,
        slow.title_ms <= GOALS.slow_title_ms, `${slow.title_ms} ms`);
      check(`at most ${GOALS.bytes_before_title / 1e6} MB on the wire before the title`,
        slow.bytes <= GOALS.bytes_before_title, `${slow.bytes} bytes in ${slow.requests} requests`);
      // The fonts only Japanese draws with are in a pack of their own, which the English title does not fetch.
      const japaneseFonts = packFiles('fonts-ja.pack.gz').filter((n) => n.startsWith('fonts/'));
      const titleFonts = packFiles('title.pack.lzma').filter((n) => n.startsWith('fonts/'));
      check('the title in English waits for none of the fonts only Japanese draws with',
        japaneseFonts.length > 0 && titleFonts.length > 0 && !titleFonts.some((n) => japaneseFonts.includes(n)) &&
        slow.files.includes('title.pack.lzma') && !slow.files.some((n) => n.startsWith('fonts-')),
        `Japanese pack: ${japaneseFonts.join(' ')}; title's pack: ${titleFonts.join(' ')}; fetched: ${slow.files.join(' ')}`);
      if (titleOnly) {
        await b.context.close();
        continue;
      }
      // The rest streams in after the first frame, the offline copy is made once it has.
      const streamedAt = Date.now();
      await b.page.waitForFunction(() => Module.shadowrollStreamed === true, null, {timeout: 120000});
      f.slow_art_streamed_ms = slow.title_ms + (Date.now() - streamedAt);
      const streamedFonts = await b.page.evaluate(() => ({
        fetched: performance.getEntriesByType('resource').some((e) => e.name.endsWith('/fonts-ja.pack.gz')),
        open: JSON.parse(Module.UTF8ToString(Module._shadowroll_frame_stats(0))).fonts_open}));
      check('the Japanese fonts stream in after the title, and the game opens them', streamedFonts.fetched &&
        streamedFonts.open, JSON.stringify(streamedFonts));
      await b.page.evaluate(() => navigator.serviceWorker.ready);
      await b.page.waitForFunction(() => navigator.serviceWorker.controller !== null ||
        navigator.serviceWorker.ready.then(() => true), null, {timeout: 120000});
      await sleep(1500);  // the last pictures made reach the browser's storage
      await b.page.reload();
      const again = await titleFigures(b.page);
      f.slow_repeat_title_ms = again.title_ms;
      f.slow_repeat_marks = again.marks;
      printTimeline('slow repeat visit', again.marks);
      goal(`a repeat visit from the offline copy is tappable within ${GOALS.repeat_title_ms / 1000} s on the slow profile`,
        again.title_ms <= GOALS.repeat_title_ms, `${again.title_ms} ms`);
      // The copy keeps the script, the wasm and the packs decoded: the repeat visit decodes none of them on
      // the page's thread.
      check('a repeat visit reads the offline copy\'s decoded files, none compressed, before the title',
        ['shadowroll.js', 'shadowroll.wasm', 'title.pack'].every((n) => again.files.includes(n)) &&
        !again.files.some((n) => /\.(gz|lzma)$/.test(n)), again.files.join(' '));
      check('the slow visits show no console error', b.errors.length === 0, b.errors.join(' | '));
      await b.context.close();
    }

    if (dpr === ratios[0]) await otherLanguagesFonts(dpr);

    // Localhost: the first visit, every first use, the sound and the draws; then the next visit's first uses.
    const profile = fresh();
    for (const visit of ['first visit', 'next visit']) {
      const b = await openBrowser(dpr, profile);
      await b.page.goto(url);
      const title = await titleFigures(b.page);
      if (visit === 'first visit') {
        f.local_title_ms = title.title_ms;
        f.local_bytes_before_title = title.bytes;
      } else {
        f.local_repeat_title_ms = title.title_ms;
      }
      await until(b.page, 'the title', (s) => s.room === 'title');
      const tap = tapper(b.page, b.cdp, {w: 694, h: 1503});
      await tap(347, 1000);
      let s = await until(b.page, 'the play screen', (st) => st.room === 'play' && st.player && !st.instances.Title);
      if (s.tutorial && s.tutorial.state === 0) {
        const layer = {w: s.player.ui_ww, h: s.player.ui_hh};
        await tapper(b.page, b.cdp, layer)(layer.w / 2 - 130, layer.h / 2 - 60 + 260 / 2 + 70);
        s = await until(b.page, 'the introduction to close', (st) => st.tutorial === null);
      }
      await b.page.waitForFunction(() => Module.shadowrollStreamed === true, null, {timeout: 60000});
      await watchAudioClock(b.page);
      await firstUses(b.page, b.cdp, `${visit}, first uses`, f);
      if (visit === 'first visit') {
        // An effect after a tap: the character tab's click (the tab has been drawn before).
        const layer = {w: s.player.ui_ww, h: s.player.ui_hh};
        await b.page.evaluate(() => { Module.shadowrollAudio.starts.length = 0; });
        await tapper(b.page, b.cdp, layer)(layer.w / 2 - 2 * 120, layer.h - 80);
        await sleep(300);
        const effect = await b.page.evaluate(() => {
          const a = Module.shadowrollAudio;
          const first = a.starts.find((x) => x.at >= window.shadowrollTapAt && x.name.startsWith('snd_ui_'));
          const touch = Module.shadowrollLastTouch;
          return first ? {name: first.name, after_ms: first.at - window.shadowrollTapAt, in_touch: first.in_touch,
            // The touch waited this long for the page's thread (busy with the frame before), then the game took
            // this long to start the effect.
            waited_ms: touch ? touch.answered - touch.made : null, game_ms: touch ? first.at - touch.answered : null,
            output_ms: ((a.ctx.baseLatency || 0) + (a.ctx.outputLatency || 0)) * 1000} : null;
        });
        f.effect_after_tap_ms = effect ? round(effect.after_ms) : null;
        f.effect_touch_waited_ms = effect ? round(effect.waited_ms) : null;
        f.effect_game_ms = effect ? round(effect.game_ms) : null;
        f.audio_output_latency_ms = effect ? round(effect.output_ms) : null;
        // What the browser spends on a frame beside the game's own work (at three device pixels a point on a
        // software GPU most of it is the browser's): a touch arriving meanwhile waits for it.
        f.idle_frame = await b.page.evaluate(() => new Promise((resolve) => {
          const before = JSON.parse(Module.UTF8ToString(Module._shadowroll_frame_stats(0)));
          const times = [];
          const step = (t) => {
            times.push(t);
            if (times.length < 31) return requestAnimationFrame(step);
            const after = JSON.parse(Module.UTF8ToString(Module._shadowroll_frame_stats(0)));
            const gaps = times.slice(1).map((x, i) => x - times[i]).sort((p, q) => p - q);
            const passes = after.passes - before.passes;
            resolve({shown_ms: Math.round(gaps[15] * 10) / 10,
              game_ms: passes > 0 ? Math.round((after.work_ms - before.work_ms) / passes * 10) / 10 : null});
          };
          requestAnimationFrame(step);
        }));
        // The game answers the touch itself, not a later frame: the effect starts while the touch is handled.
        check('the tap\'s effect is started by the game\'s answer to the touch itself', effect !== null && effect.in_touch,
          JSON.stringify(effect));
        // The effect is started within the goal; the browser's output adds its own latency (printed: headless
        // Chromium's stand-in device reports about 40 ms).
        goal(`an effect starts within ${GOALS.effect_after_tap_ms} ms of its tap`,
          effect !== null && effect.after_ms <= GOALS.effect_after_tap_ms,
          `${JSON.stringify(effect)}; a frame shown every ${f.idle_frame.shown_ms} ms, the game's part ${f.idle_frame.game_ms} ms`);
        await tapper(b.page, b.cdp, layer)(layer.w / 2, layer.h - 80);
        await sleep(500);
      }
      if (visit === 'first visit') {
        f.draws_per_frame_idle = await drawsPerFrame(b.page, 2000);
        const shots = await b.page.evaluate(() => {
          const faces = [11, 12, 13, 14, 5];
          const at = Module._malloc(faces.length * 4);
          faces.forEach((v, i) => Module.HEAP32[(at >> 2) + i] = v);
          const ok = Module._shadowroll_measure_slots(at, faces.length);
          Module._free(at);
          return ok;
        });
        // Frames come slowly at three device pixels a point on a software GPU: the home tab is waited for
        // before the attack button is pressed, and the attack's start for a few seconds after.
        s = await state(b.page);
        for (let i = 0; i < 50 && s.player.bottom_state !== 2; ++i) {
          await sleep(100);
          s = await state(b.page);
        }
        const layer = {w: s.player.ui_ww, h: s.player.ui_hh};
        await tapper(b.page, b.cdp, layer)(layer.w / 2, 2.5 * layer.h / 3 - 80 + 53);
        let launched = await state(b.page);
        for (let i = 0; i < 40 && launched.save.daily_dice === s.save.daily_dice; ++i) {
          await sleep(100);
          launched = await state(b.page);
        }
        f.attack_shots = shots ? s.player.multiplier : 0;
        check(`an attack of ${f.attack_shots} shots is under way while the draws are counted`,
          shots === 1 && f.attack_shots >= 300 && launched.save.daily_dice === s.save.daily_dice + 1,
          `multiplier ${s.player.multiplier}, attacks ${s.save.daily_dice} -> ${launched.save.daily_dice}`);
        f.draws_per_frame_attack = await drawsPerFrame(b.page, 2500);
        f.texture_bytes = (await stats(b.page, false)).texture_bytes;
      }
      const lag = await b.page.evaluate(() => {
        window.shadowrollAudioWatch.on = false;
        const ctx = Module.shadowrollAudio.ctx;
        return {worst: window.shadowrollAudioWatch.worst * 1000, buffer: ((ctx.baseLatency || 0) + 128 / ctx.sampleRate) * 1000};
      });
      f[`${visit}, worst audio lag ms`] = round(lag.worst);
      goal(`${visit}: the audio clock never falls behind by more than its buffer`, lag.worst <= Math.max(lag.buffer, 15),
        `${round(lag.worst)} ms behind, buffer ${round(lag.buffer)} ms`);
      check(`${visit}: no console error`, b.errors.length === 0, b.errors.join(' | '));
      await b.context.close();
    }
  }
} catch (e) {
  failed++;
  console.log(`  FAIL  ${e.stack || e.message}`);
} finally {
  server.close();
  for (const p of profiles) fs.rmSync(p, {recursive: true, force: true});
}
console.log('load figures: ' + JSON.stringify(figures));
console.log(`timed goals missed: ${missed.length}${missed.length ? ' (' + missed.join('; ') + ')' : ''}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
