// Plays the web build in headless Chromium as a phone (390 x 844 at 3 device pixels a point, touch only, with
// a notched phone's insets): the title, the drawing context lost and given back, the options' save data in
// another language, a tap to start, a die dragged from a pool into the slots, an attack, the page hidden and
// shown, reloads hidden and in front that must bring the save back, the back button, the offline start, a
// new build taking over, the installability and the maskable icon, the phone turned and unfolded, and a tab
// closed in play; no control under the system's bars and no console error on the way. Prints the measured
// figures and saves the title and play screens.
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

// A copy is served: the update check changes its service worker as a new build would.
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'shadowroll-chromium-'));
const served = fs.mkdtempSync(path.join(os.tmpdir(), 'shadowroll-bundle-'));
fs.cpSync(bundle, served, {recursive: true});
const server = await startServer(served, Number(process.env.PORT || 0));
const url = `http://localhost:${server.address().port}/`;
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
const errors = [];
const warnings = [];
// A notched phone's insets in points, upright and sideways.
const uprightInsets = {top: 59, bottom: 34, left: 0, right: 0};
const sidewaysInsets = {top: 0, bottom: 21, left: 59, right: 59};
let insets = uprightInsets;
const setInsets = (session, value) => {
  insets = value;
  return session.send('Emulation.setSafeAreaInsetsOverride', {insets: value});
};
// A tab of the game as the test plays it: its console watched, the notch's insets, and a browser that refuses
// lasting storage (the game must ask, and say so).
async function openTab(tab) {
  tab.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
    if (m.type() === 'warning') warnings.push(m.text());
  });
  tab.on('pageerror', (e) => errors.push(String(e)));
  await tab.addInitScript(() => {
    window.persistAsked = 0;
    window.updateAsked = 0;
    if (window.ServiceWorkerRegistration) {
      const update = ServiceWorkerRegistration.prototype.update;
      ServiceWorkerRegistration.prototype.update = function () {
        window.updateAsked++;
        return update.call(this);
      };
    }
    if (!navigator.storage) return;
    navigator.storage.persisted = () => Promise.resolve(false);
    navigator.storage.persist = () => {
      window.persistAsked++;
      return Promise.resolve(false);
    };
  });
  const session = await context.newCDPSession(tab);
  await setInsets(session, insets);
  return session;
}
let page = context.pages()[0] || await context.newPage();
let cdp = await openTab(page);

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

// Screen-layer units to the page's points: the surface fills the canvas.
let layer = {w: 694, h: 1503};
let box = {left: 0, top: 0, width: 390, height: 844};
const at = (x, y) => ({x: box.left + x * box.width / layer.w, y: box.top + y * box.height / layer.h});
const measureBox = async () => {
  box = await page.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width, height: r.height};
  });
  const st = await state();
  layer = {w: st.gui[0], h: st.gui[1]};
};
// Every control the game could take a press on now lies clear of the status bar, the notch and the home bar.
async function controlsClear(what) {
  const r = await page.evaluate(() => ({
    probe: JSON.parse(Module.UTF8ToString(Module._shadowroll_control_areas())),
    box: (({left, top, width, height}) => ({left, top, width, height}))(Module.canvas.getBoundingClientRect()),
    w: innerWidth,
    h: innerHeight,
  }));
  const sx = r.box.width / r.probe.layer[0];
  const sy = r.box.height / r.probe.layer[1];
  const under = r.probe.areas.filter(([x, y, w, h]) =>
    r.box.top + y * sy < insets.top - 0.5 || r.box.top + (y + h) * sy > r.h - insets.bottom + 0.5 ||
    r.box.left + x * sx < insets.left - 0.5 || r.box.left + (x + w) * sx > r.w - insets.right + 0.5);
  check(`no control of ${what} lies under the status bar, the notch or the home bar`,
    r.probe.areas.length > 0 && under.length === 0, `${r.probe.areas.length} controls, under: ${JSON.stringify(under)}`);
}
// A small grey picture of the page, to compare two moments of it.
async function picture() {
  const png = (await page.screenshot()).toString('base64');
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const small = document.createElement('canvas');
    small.width = 39;
    small.height = 84;
    const draw = small.getContext('2d');
    draw.drawImage(image, 0, 0, 39, 84);
    const px = draw.getImageData(0, 0, 39, 84).data;
    const grey = [];
    for (let i = 0; i < px.length; i += 4) grey.push((px[i] + px[i + 1] + px[i + 2]) / 3);
    return grey;
  }, png);
}
const meanOf = (a) => a.reduce((n, v) => n + v, 0) / a.length;
const differenceOf = (a, b) => meanOf(a.map((v, i) => Math.abs(v - b[i])));
// The save as the game held it on its last frame, kept by the page's last listener as the page goes.
const keepLastFrame = () => page.evaluate(() => localStorage.removeItem('shadowroll-test-last-frame') ||
  addEventListener('pagehide', () => {
  const st = JSON.parse(Module.UTF8ToString(Module._shadowroll_state()));
  localStorage.setItem('shadowroll-test-last-frame', JSON.stringify(st.save));
}));
const lastFrame = () => page.evaluate(() => JSON.parse(localStorage.getItem('shadowroll-test-last-frame')));
const sameProgress = (a, b) => !!a && !!b && ['coin', 'gem', 'world', 'stage', 'daily_monster', 'daily_dice',
  'best_real_stage'].every((k) => a[k] === b[k]);
const describeProgress = (a, b) => `coin ${b && b.coin} / ${a && a.coin}, kills ${b && b.daily_monster} / ` +
  `${a && a.daily_monster}`;
// In play, until gold has come in after the last stored write: what a page that goes now would lose.
async function unstoredGold() {
  await page.waitForFunction(() => !Module.shadowrollSave.busy, null, {timeout: 10000});
  const stored = (await state()).save.coin;
  return until('gold after the last write', (st) => st.save.coin !== stored, 30000);
}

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
  check('the canvas is the page clear of the home bar, in device pixels',
    load.canvas[0] === 1170 && load.canvas[1] === (844 - uprightInsets.bottom) * 3, load.canvas.join('x'));
  await measureBox();
  await controlsClear('the title');
  check('the page cannot scroll', await page.evaluate(() =>
    document.scrollingElement.scrollHeight <= innerHeight && getComputedStyle(document.body).overflow === 'hidden'));
  await sleep(1500);
  fs.mkdirSync(screens, {recursive: true});
  await page.screenshot({path: path.join(screens, 'web_title.png')});

  // The drawing context lost (a background tab under memory pressure) and given back: the picture returns.
  const shown = await picture();
  const errorsBefore = errors.length;
  await page.evaluate(() => {
    window.loseContext = Module.canvas.getContext('webgl').getExtension('WEBGL_lose_context');
    window.loseContext.loseContext();
  });
  await sleep(400);
  const lost = await picture();
  await page.evaluate(() => window.loseContext.restoreContext());
  await page.waitForFunction(() => !Module.canvas.getContext('webgl').isContextLost(), null, {timeout: 5000});
  const restoredAt = (await state()).frame;
  await until('frames after the context is back', (st) => st.frame > restoredAt + 30, 10000);
  // The art is made again as it is drawn and the title keeps moving: the picture is looked at for up to five
  // seconds until it is the one from before the loss.
  let back = await picture();
  for (const end = Date.now() + 5000; differenceOf(shown, back) >= 6 && Date.now() < end;) {
    await sleep(250);
    back = await picture();
  }
  figures.context_restore_difference = Number(differenceOf(shown, back).toFixed(2));
  check('the drawing context was lost, and the picture with it', differenceOf(shown, lost) > 20,
    `difference ${differenceOf(shown, lost).toFixed(2)}`);
  check('the picture comes back with the drawing context, with no console error',
    differenceOf(shown, back) < 6 && errors.length === errorsBefore,
    `difference ${differenceOf(shown, back).toFixed(2)}, errors: ${errors.slice(errorsBefore).join(' | ')}`);

  // The options in Korean: the page's words follow the game's language, lasting storage was asked for and
  // its refusal is told in the save data, and the paste prompt asks in Korean.
  const notch = uprightInsets.top * layer.h / box.height;
  await tap(layer.w - 45, 90 + 20 + notch);
  s = await until('the options', (st) => st.instances.PopupOption === 1, 5000);
  const w2 = layer.w / 2;
  const h2 = layer.h / 2;
  await tap(w2 + 140, h2 - 200);
  s = await until('Korean', (st) => st.stats.lan === 'ko', 5000);
  await tap(w2 + 170, h2 + 130);
  s = await until('the save data', (st) => st.instances.PopupSaveData === 1, 5000);
  const storage = await page.evaluate(() => ({asked: window.persistAsked, lang: document.documentElement.lang,
    turn: document.querySelector('#turn .words').textContent}));
  check('the game asks the browser to keep its storage', storage.asked > 0);
  check('the save data says that this browser may clear the save', s.objects.PopupSaveData[0].warning ===
    'str_save_not_kept', JSON.stringify(s.objects.PopupSaveData[0]));
  check('the page\'s words follow the game\'s language', storage.lang === 'ko' && storage.turn.includes('휴대폰'),
    JSON.stringify(storage));
  fs.mkdirSync(screens, {recursive: true});
  await sleep(300);
  await page.screenshot({path: path.join(screens, 'web_save_data_ko.png')});
  const asked = new Promise((resolve) => page.once('dialog', (d) => {
    resolve(d.message());
    d.dismiss().catch(() => {});
  }));
  await tap(w2 + 130, h2 - 160);
  const prompt = await Promise.race([asked, sleep(5000).then(() => '(no prompt)')]);
  check('the paste prompt asks in the game\'s language', prompt.includes('붙여 넣으세요'), prompt);
  await tap(w2, h2 + 450);
  s = await until('the save data to close', (st) => !st.instances.PopupSaveData, 5000);
  await tap(w2 - 140, h2 - 200);
  await tap(w2, h2 + 530);
  s = await until('the options to close in English', (st) => !st.instances.PopupOption && st.stats.lan === 'en', 5000);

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
  await controlsClear('the play screen');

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

  // A reload while the game is in front: the page goes without waiting for the browser's storage, and the
  // next start has everything up to the last frame.
  await unstoredGold();
  await keepLastFrame();
  await page.reload();
  s = await until('the title after a reload in front', (st) => st.room === 'title', 30000);
  let last = await lastFrame();
  check('a reload in front keeps everything up to the last frame', sameProgress(s.save, last),
    describeProgress(s.save, last));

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

  // A new build: its worker is found when the player comes back to the page, waits while this page plays,
  // and takes over once the page is hidden; the page reloads into it with its save.
  const oldCaches = await page.evaluate(() => caches.keys());
  const worker = path.join(served, 'sw.js');
  fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/const VERSION = '([^']*)'/, "const VERSION = '$1-next'"));
  await hide(true);
  const askedBefore = await page.evaluate(() => window.updateAsked);
  await hide(false);
  const askedOnReturn = await page.evaluate(() => window.updateAsked) > askedBefore;
  const waited = await page.waitForFunction(() => navigator.serviceWorker.getRegistration()
    .then((r) => !!(r && r.waiting)), null, {timeout: 20000, polling: 250}).then(() => true, () => false);
  s = await state();
  check('the page looks for a new build when the player comes back to it', askedOnReturn && askedBefore > 0,
    `${askedBefore}, ${askedOnReturn}`);
  check('a new build waits while the page plays the build it loaded', waited && s.room === 'title');
  const beforeUpdate = s.save;
  await hide(true);
  await page.waitForEvent('load', {timeout: 20000}).catch(() => {});
  s = await until('the title in the new build', (st) => st.room === 'title', 30000);
  const newCaches = await page.evaluate(() => caches.keys());
  check('the new build takes over once the page is hidden, with the save',
    newCaches.length === 1 && newCaches[0].endsWith('-next') && !oldCaches.includes(newCaches[0]) &&
    sameProgress(s.save, beforeUpdate), `${JSON.stringify(oldCaches)} -> ${JSON.stringify(newCaches)}`);

  // The maskable icon: what a round launcher cuts away (outside the middle 80 % circle) is plain background.
  const maskable = await page.evaluate(async () => {
    const image = new Image();
    image.src = 'icon-maskable-512.png';
    await image.decode();
    const c = document.createElement('canvas');
    c.width = c.height = 512;
    const draw = c.getContext('2d');
    draw.drawImage(image, 0, 0);
    const px = draw.getImageData(0, 0, 512, 512).data;
    let ring = 0;
    let art = 0;
    for (let y = 0; y < 512; y++) {
      for (let x = 0; x < 512; x++) {
        if (Math.hypot(x + 0.5 - 256, y + 0.5 - 256) <= 0.4 * 512) continue;
        ring++;
        const i = (y * 512 + x) * 4;
        if (Math.abs(px[i] - 0x0f) + Math.abs(px[i + 1] - 0x0b) + Math.abs(px[i + 2] - 0x1e) > 12) art++;
      }
    }
    return {ring, art};
  });
  check('the maskable icon keeps its art inside the safe circle', maskable.ring > 0 && maskable.art === 0,
    `${(100 * maskable.art / maskable.ring).toFixed(1)} % of the ring is art`);

  // The phone turned sideways in a browser tab: the page asks to turn it back, and the canvas stays clear of
  // the sideways insets.
  await setInsets(cdp, sidewaysInsets);
  await page.setViewportSize({width: 844, height: 390});
  const sidewaysCanvas = [(844 - 2 * 59) * 3, (390 - 21) * 3];
  await page.waitForFunction((want) => Module.canvas.width === want[0] && Module.canvas.height === want[1],
    sidewaysCanvas, {timeout: 5000}).catch(() => {});
  const turned = await page.evaluate(() => ({canvas: [Module.canvas.width, Module.canvas.height],
    left: Module.canvas.getBoundingClientRect().left,
    hint: getComputedStyle(document.getElementById('turn')).display !== 'none',
    words: document.querySelector('#turn .words').textContent}));
  check('a turned phone\'s canvas follows the page, clear of its insets', turned.canvas[0] === sidewaysCanvas[0] &&
    turned.canvas[1] === sidewaysCanvas[1] && turned.left === 59, JSON.stringify(turned));
  check('a phone held sideways is asked to turn upright', turned.hint && turned.words.includes('Turn your phone'),
    JSON.stringify(turned));
  await sleep(500);
  await page.screenshot({path: path.join(screens, 'web_turned.png')});
  await setInsets(cdp, uprightInsets);
  await page.setViewportSize({width: 390, height: 844});
  await page.waitForFunction(() => Module.canvas.width === 1170, null, {timeout: 5000}).catch(() => {});
  const upright = (await state()).gui;

  // A foldable unfolded: the game takes the wider page's shape at once, with no reload, and folded again
  // goes back to its own.
  await page.evaluate(() => { window.sameDocument = true; });
  await page.setViewportSize({width: 690, height: 844});
  const refit = await until('the game to take the unfolded shape', (st) => st.gui[0] > upright[0] * 1.2, 5000)
    .then(() => true, () => false);
  const unfolded = await page.evaluate(() => ({canvas: [Module.canvas.width, Module.canvas.height],
    same: window.sameDocument === true}));
  s = await state();
  check('an unfolded phone\'s game fills the wider page without a reload', refit && unfolded.same &&
    Math.abs(s.gui[0] / s.gui[1] - unfolded.canvas[0] / unfolded.canvas[1]) < 0.01,
  `layer ${s.gui.join('x')}, canvas ${unfolded.canvas.join('x')}`);
  await sleep(800);
  await controlsClear('the unfolded title');
  await page.screenshot({path: path.join(screens, 'web_unfolded.png')});
  await page.setViewportSize({width: 390, height: 844});
  s = await until('the folded shape again', (st) => Math.abs(st.gui[0] - upright[0]) < 1, 5000);
  check('folded again, the game goes back to the phone\'s shape', Math.abs(s.gui[1] - upright[1]) < 1);
  await measureBox();

  // The back button on the title, with nothing open, ends the game: the page goes back in history.
  const before = (await state()).frame;
  await page.goBack({waitUntil: 'commit'}).catch(() => {});
  await page.waitForURL((u) => u.href !== url, {timeout: 10000}).catch(() => {});
  check('the back button on the title leaves the game', page.url() !== url && before > 0, page.url());
  await page.goto(url);
  s = await until('the title once more', (st) => st.room === 'title', 30000);

  // The tab closed while the game plays in front, and the page ending before the browser's storage has its
  // last write (as a phone's browser may end it): the next tab has everything up to the last frame. The next
  // tab is opened by a link, so the game is the first page of its history; it waits for this one.
  await tap(347, 1000);
  s = await until('the play screen before the close', (st) => st.room === 'play' && !st.instances.Title, 15000);
  await unstoredGold();
  await page.evaluate(() => addEventListener('pagehide', () => {
    IDBDatabase.prototype.transaction = () => {
      throw new DOMException('the page has gone', 'InvalidStateError');
    };
  }, {capture: true}));
  await keepLastFrame();
  const [opened] = await Promise.all([context.waitForEvent('page'), page.evaluate((u) => window.open(u), url)]);
  await opened.waitForFunction(() => window.Module && Module.shadowrollWaiting === true, null, {timeout: 10000});
  await page.close();
  page = opened;
  cdp = await openTab(page);
  s = await until('the title in the next tab', (st) => st.room === 'title', 30000);
  last = await lastFrame();
  check('a tab closed in play keeps everything up to the last frame', sameProgress(s.save, last),
    describeProgress(s.save, last));

  // The game as the first page of its tab (an installed app, a link opened in a new tab): after a trip out
  // through the title, the back button is still the game's.
  await measureBox();
  const entries = await page.evaluate(() => history.length);
  await tap(347, 1000);
  s = await until('the play screen in the new tab', (st) => st.room === 'play' && !st.instances.Title, 15000);
  await page.goBack({waitUntil: 'commit'}).catch(() => {});
  s = await until('the title from the home tab', (st) => st.room === 'title', 5000);
  // The title's back ends the game; with nothing to go back to, it starts again on its title.
  await page.goBack({waitUntil: 'commit'}).catch(() => {});
  await sleep(1200);
  await tap(347, 1000);
  s = await until('the play screen after the trip', (st) => st.room === 'play' && !st.instances.Title, 15000);
  await page.goBack({waitUntil: 'commit'}).catch(() => {});
  const backAgain = await until('the title by the back button', (st) => st.room === 'title', 5000)
    .then(() => true, () => false);
  check('after a trip out through the title the back button is still the game\'s', entries <= 2 && backAgain &&
    page.url() === url, `history ${entries}, ${page.url()}`);

  check('the console shows no error', errors.length === 0, errors.join(' | '));
} catch (e) {
  failed++;
  console.log(`  FAIL  ${e.message}`);
  if (errors.length) console.log(`        console errors: ${errors.join(' | ')}`);
} finally {
  await context.close().catch(() => {});
  server.close();
  fs.rmSync(profile, {recursive: true, force: true});
  fs.rmSync(served, {recursive: true, force: true});
}
if (failed && warnings.length) console.log('page warnings: ' + warnings.join(' | '));
console.log('figures: ' + JSON.stringify(figures));
console.log(`${passed} passed, ${failed} failed`);
code = failed === 0 ? 0 : 1;
process.exit(code);
