// Plays the web build in headless Chromium as a phone (390 x 844 at 3 device pixels a point, touch only):
// the title, a tap to start, a die dragged from a pool into the slots, an attack, the page hidden and shown,
// a reload that must bring the save back, the back button, the offline start and the installability; no
// console error on the way. Prints the measured figures and saves the title and play screens.
//   node tests/web/browser_test.mjs BUNDLE_DIR [--screens DIR]   (pictures: build/web-screens/ unless told)
// Chromium is the one on PATH, or SHADOWROLL_CHROMIUM.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';

import {startServer} from '../../web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const bundle = args[0];
const screensAt = args.indexOf('--screens');
const screens = screensAt >= 0 ? args[screensAt + 1] : path.join(here, '../../build/web-screens');
if (!bundle || !fs.existsSync(path.join(bundle, 'index.html'))) {
  console.error('usage: node tests/web/browser_test.mjs BUNDLE_DIR [--screens DIR]');
  process.exit(2);
}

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

let passed = 0;
let failed = 0;
function check(what, ok, detail = '') {
  if (ok) {
    passed++;
    console.log(`  ok    ${what}`);
  } else {
    failed++;
    console.log(`  FAIL  ${what}${detail ? ': ' + detail : ''}`);
  }
  return ok;
}
const figures = {};

const server = await startServer(bundle, 0);
const url = `http://localhost:${server.address().port}/`;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'shadowroll-chromium-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: findChromium(),
  headless: true,
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'],
  viewport: {width: 390, height: 844},
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
  locale: 'en-US',
});
const page = context.pages()[0] || await context.newPage();
const errors = [];
const warnings = [];
page.on('console', (m) => {
  if (m.type() === 'error') errors.push(m.text());
  if (m.type() === 'warning') warnings.push(m.text());
});
page.on('pageerror', (e) => errors.push(String(e)));
const cdp = await context.newCDPSession(page);

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const state = () => page.evaluate(() => {
  if (typeof Module === 'undefined' || !Module._shadowroll_state) return null;
  return JSON.parse(Module.UTF8ToString(Module._shadowroll_state()));
});
async function until(what, test, ms = 20000) {
  const end = Date.now() + ms;
  let last = null;
  while (Date.now() < end) {
    last = await state().catch(() => null);
    if (last && last.frame !== undefined && test(last)) return last;
    await sleep(100);
  }
  throw new Error(`timed out waiting for ${what}` + (last ? ` (room ${last.room}, frame ${last.frame})` : ''));
}

// Screen-layer units to the page's points: the surface fills the viewport.
let layer = {w: 694, h: 1503};
const at = (x, y) => ({x: x * 390 / layer.w, y: y * 844 / layer.h});
const touch = (type, p) => cdp.send('Input.dispatchTouchEvent', {type, touchPoints: p ? [{x: p.x, y: p.y}] : []});
async function tap(x, y) {
  const p = at(x, y);
  await touch('touchStart', p);
  await sleep(80);
  await touch('touchEnd');
  await sleep(80);
}
async function drag(from, to) {
  const a = at(from.x, from.y);
  const b = at(to.x, to.y);
  await touch('touchStart', a);
  await sleep(60);
  for (let i = 1; i <= 8; i++) {
    await touch('touchMove', {x: a.x + (b.x - a.x) * i / 8, y: a.y + (b.y - a.y) * i / 8});
    await sleep(30);
  }
  await touch('touchEnd');
  await sleep(100);
}
async function frameTimes(ms) {
  await page.evaluate(() => Module.UTF8ToString(Module._shadowroll_frame_stats(1)));
  const shown = await page.evaluate((span) => new Promise((resolve) => {
    const times = [];
    const end = performance.now() + span;
    const step = (t) => { times.push(t); if (t < end) requestAnimationFrame(step); else resolve(times); };
    requestAnimationFrame(step);
  }), ms);
  const work = JSON.parse(await page.evaluate(() => Module.UTF8ToString(Module._shadowroll_frame_stats(1))));
  const gaps = shown.slice(1).map((t, i) => t - shown[i]).sort((p, q) => p - q);
  return {
    fps: Number(((gaps.length * 1000) / (shown[shown.length - 1] - shown[0])).toFixed(1)),
    frame_ms_median: Number(gaps[Math.floor(gaps.length / 2)].toFixed(2)),
    frame_ms_p95: Number(gaps[Math.floor(gaps.length * 0.95)].toFixed(2)),
    work_ms_mean: Number((work.work_ms / Math.max(1, work.passes)).toFixed(2)),
    work_ms_worst: Number(work.worst_ms.toFixed(2)),
    heap_top: work.heap_top,
  };
}
const hide = (hidden) => page.evaluate((h) => {
  Object.defineProperty(document, 'visibilityState', {value: h ? 'hidden' : 'visible', configurable: true});
  Object.defineProperty(document, 'hidden', {value: h, configurable: true});
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);
const saveStored = () => page.waitForFunction(() => Module.shadowrollSave && !Module.shadowrollSave.busy &&
  Module.shadowrollSave.stored > 0, null, {timeout: 10000});

let code = 0;
try {
  console.log(`browser test of ${bundle} at ${url}`);
  await page.goto(url);
  let s = await until('the title', (st) => st.room === 'title', 30000);
  const load = await page.evaluate(() => {
    const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
    return {
      first_frame_ms: Module.shadowrollFirstFrameAt,
      transferred: entries.reduce((n, e) => n + (e.transferSize || 0), 0),
      decoded: entries.reduce((n, e) => n + (e.decodedBodySize || 0), 0),
      canvas: [Module.canvas.width, Module.canvas.height],
    };
  });
  figures.first_frame_ms = Math.round(load.first_frame_ms);
  figures.first_load_transferred_bytes = load.transferred;
  figures.first_load_decoded_bytes = load.decoded;
  check('the title shows', s.room === 'title');
  check('the canvas is the viewport in device pixels', load.canvas[0] === 1170 && load.canvas[1] === 2532,
    load.canvas.join('x'));
  check('the page cannot scroll', await page.evaluate(() =>
    document.scrollingElement.scrollHeight <= innerHeight && getComputedStyle(document.body).overflow === 'hidden'));
  await sleep(1500);
  fs.mkdirSync(screens, {recursive: true});
  await page.screenshot({path: path.join(screens, 'web_title.png')});

  // A phone's browser holds the sound until a touch (headless Chromium does not): held as a phone would,
  // the title's tap must start it.
  await page.evaluate(() => Module.SDL2.audioContext.suspend());
  await tap(347, 1000);
  s = await until('the play screen', (st) => st.room === 'play' && st.player && !st.instances.Title, 15000);
  check('the sound held until a touch starts with the title\'s tap',
    await page.evaluate(() => Module.SDL2.audioContext.state) === 'running');
  layer = {w: s.player.ui_ww, h: s.player.ui_hh};
  check('a tap on the title starts the game', s.room === 'play');
  // A new player is asked whether to take the guided introduction: NO, and the game is played by hand.
  s = await until('the introduction\'s question', (st) => st.tutorial && st.tutorial.state === 0, 10000);
  await tap(layer.w / 2 - 130, layer.h / 2 - 60 + 260 / 2 + 70);
  s = await until('the introduction to close', (st) => st.tutorial === null && st.save.tutorial === true, 10000);
  check('the introduction, declined, leaves the play screen to the player', s.save.tutorial === true);

  // Dice: a ready pool's die dragged into the slots, until the slots read as a hand.
  const pool = (n) => ({x: layer.w / 2 + [-298, -149, 0, 149][(n - 1) % 4] + 69.5, y: layer.h / 2 - 165 + 78});
  const slots = {x: layer.w / 2, y: (2 * layer.h) / 3 + 80};
  let dragged = 0;
  for (let tries = 0; tries < 40 && !(s.player.attack_enable); tries++) {
    s = await until('a ready die', (st) => [1, 2, 3].some((n) => st.player[`dice_${n}`] === 1), 10000);
    const n = [1, 2, 3].find((k) => s.player[`dice_${k}`] === 1);
    const before = s.player.dice_slot_array.length;
    if (before === 5) {
      await tap(layer.w / 2 + 265, 2.5 * layer.h / 3 - 27);  // discard a hand of nothing
      s = await state();
      continue;
    }
    await drag(pool(n), slots);
    s = await state();
    if (s.player.dice_slot_array.length > before) dragged++;
  }
  check('a die dragged from a pool lands in the slots', dragged > 0, `${dragged} dragged`);
  check('the slots read as a hand', s.player.attack_enable, JSON.stringify(s.player.dice_slot_array));
  const attacks = s.save.daily_dice;
  await tap(layer.w / 2, 2.5 * layer.h / 3 - 80 + 53);
  s = await until('the attack', (st) => st.save.daily_dice > attacks, 5000);
  check('the attack button launches the attack', s.save.daily_dice === attacks + 1);
  s = await until('the shots to land', (st) => !st.player.attacking && st.player.dice_slot_array.length === 0, 20000);
  check('the slots clear once the shots have landed', s.player.dice_slot_array.length === 0);
  s = await until('gold from a kill', (st) => Number(st.save.coin) > 0, 30000);
  await page.screenshot({path: path.join(screens, 'web_play.png')});

  figures.idle = await frameTimes(5000);
  // A known attack of 100 shots: five of a kind with one golden die, launched by the attack button.
  const slotsSet = await page.evaluate(() => {
    const faces = [6, 6, 6, 6, 16];
    const at = Module._malloc(faces.length * 4);
    faces.forEach((f, i) => Module.HEAP32[(at >> 2) + i] = f);
    const ok = Module._shadowroll_measure_slots(at, faces.length);
    Module._free(at);
    return ok;
  });
  s = await state();
  check('five of a kind with a golden die is an attack of 100', slotsSet === 1 && s.player.multiplier === 100,
    `multiplier ${s.player.multiplier}`);
  await tap(layer.w / 2, 2.5 * layer.h / 3 - 80 + 53);
  const shots = page.waitForTimeout(700).then(() => page.screenshot({path: path.join(screens, 'web_attack.png')}));
  figures.attack_100 = await frameTimes(4000);
  await shots;
  figures.heap_top_bytes = figures.attack_100.heap_top;
  figures.wasm_memory_bytes = await page.evaluate(() => Module.HEAP8.length);

  // Hidden (another tab, a locked phone): the game stamps the time, writes the save and stores it.
  await hide(true);
  await saveStored();
  const frozen = await state();
  await sleep(300);
  check('no frames run while the page is hidden', (await state()).frame === frozen.frame);
  check('the game knows it is paused', frozen.stats.pause === true);
  check('the sound is silent while the page is hidden', await page.waitForFunction(() =>
    Module.SDL2.audioContext.state === 'suspended', null, {timeout: 3000}).then(() => true, () => false));
  await hide(false);
  s = await until('the return from the background', (st) => st.frame > frozen.frame + 110, 10000);
  check('after the return the game resumes its work', s.stats.pause === false);
  check('and its sound with it', await page.evaluate(() => Module.SDL2.audioContext.state) === 'running');

  await hide(true);
  await saveStored();
  const saved = (await state()).save;
  await page.reload();
  s = await until('the title after the reload', (st) => st.room === 'title', 30000);
  check('a reload brings the save back', s.save.coin === saved.coin && s.save.stage === saved.stage &&
    s.save.gem === saved.gem && s.save.daily_dice === saved.daily_dice,
  `coin ${s.save.coin} / ${saved.coin}, stage ${s.save.stage} / ${saved.stage}`);

  // A second tab of the same browser shares the save: it waits, saying so, and runs no game of its own while
  // this one is open, so neither writes over the other's progress.
  const second = await context.newPage();
  await second.goto(url);
  const waiting = await second.waitForFunction(() => window.Module && Module.shadowrollWaiting === true, null,
    {timeout: 10000}).then(() => true, () => false);
  await sleep(1500);
  const secondState = await second.evaluate(() => ({
    words: document.querySelector('#loading .status').textContent,
    game: !!document.querySelector('script[src="shadowroll.js"]') || typeof Module._shadowroll_state === 'function',
  }));
  check('a second tab waits for the first and starts no game', waiting && !secondState.game &&
    secondState.words.includes('another tab'), JSON.stringify(secondState));
  await second.close();
  s = await state();
  check('the first tab plays on with its save', s.room === 'title' && s.save.coin === saved.coin);

  // The browser's back button: from the play screen's home tab it goes to the title, as the back key does.
  await tap(347, 1000);
  s = await until('the play screen again', (st) => st.room === 'play' && st.player && !st.instances.Title, 15000);
  await page.goBack({waitUntil: 'commit'}).catch(() => {});
  s = await until('the title after the back button', (st) => st.room === 'title', 5000);
  check('the back button goes from the home tab to the title', s.room === 'title');
  check('the page is still the game after the back button', page.url() === url);

  // Installable and offline.
  await page.evaluate(() => navigator.serviceWorker.ready);
  const installability = await cdp.send('Page.getInstallabilityErrors');
  check('the page is installable as an app', installability.installabilityErrors.length === 0,
    JSON.stringify(installability.installabilityErrors));
  const manifest = await (await page.request.get(url + 'manifest.webmanifest')).json();
  check('the manifest asks for portrait, full screen, with 192 and 512 px icons',
    manifest.orientation === 'portrait' && ['fullscreen', 'standalone'].includes(manifest.display) &&
    ['192x192', '512x512'].every((sz) => manifest.icons.some((i) => i.sizes === sz)));
  await context.setOffline(true);
  const warmStart = Date.now();
  await page.reload();
  s = await until('the title offline', (st) => st.room === 'title', 30000);
  figures.offline_start_ms = Date.now() - warmStart;
  check('with no network the game starts from its offline copy', s.room === 'title');
  check('offline, the save is still there', s.save.coin === saved.coin);
  await context.setOffline(false);

  // The phone turned sideways: the canvas follows the viewport and the portrait game stays whole in it.
  await page.setViewportSize({width: 844, height: 390});
  await page.waitForFunction(() => Module.canvas.width === 2532 && Module.canvas.height === 1170, null,
    {timeout: 5000}).catch(() => {});
  const turned = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check('a turned phone\'s canvas follows the viewport', turned[0] === 2532 && turned[1] === 1170, turned.join('x'));
  await sleep(500);
  await page.screenshot({path: path.join(screens, 'web_turned.png')});
  await page.setViewportSize({width: 390, height: 844});
  await page.waitForFunction(() => Module.canvas.width === 1170, null, {timeout: 5000}).catch(() => {});

  // The back button on the title, with nothing open, ends the game: the page goes back in history.
  const before = (await state()).frame;
  await page.goBack({waitUntil: 'commit'}).catch(() => {});
  await page.waitForURL((u) => u.href !== url, {timeout: 10000}).catch(() => {});
  check('the back button on the title leaves the game', page.url() !== url && before > 0, page.url());

  check('the console shows no error', errors.length === 0, errors.join(' | '));
} catch (e) {
  failed++;
  console.log(`  FAIL  ${e.message}`);
  if (errors.length) console.log(`        console errors: ${errors.join(' | ')}`);
} finally {
  await context.close().catch(() => {});
  server.close();
  fs.rmSync(profile, {recursive: true, force: true});
}
if (failed && warnings.length) console.log('page warnings: ' + warnings.join(' | '));
console.log('figures: ' + JSON.stringify(figures));
console.log(`${passed} passed, ${failed} failed`);
code = failed === 0 ? 0 : 1;
process.exit(code);
