// The battery saver's benchmark in the browser: CPU seconds per second of the web build idle on the play
// screen with the battery saver off and on (the page's renderer process and the GPU process, read through
// the DevTools protocol), each beside a bare SDL window presenting at the same rate, in headless Chromium as
// a 390 x 844 phone at three device pixels a point (or --dpr). Not part of CI; the figures go to docs/performance.md.
//   node bench/web/battery.mjs [--seconds 20] [--port 8184] [--dpr 3]   (after scripts/web built build/web)
// The bare window is compiled once with emcc against the prefix scripts/web builds (build/web-bare/).
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {startServer} from '../../web/serve.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const {chromium} = createRequire(path.join(root, 'tests/web/package.json'))('playwright-core');
const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? Number(args[args.indexOf(name) + 1]) : fallback);
const seconds = option('--seconds', 20);
const port = option('--port', 8184);
const dpr = option('--dpr', 3);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function bareBundle() {
  const out = path.join(root, 'build/web-bare');
  if (fs.existsSync(path.join(out, 'index.js'))) return out;
  const prefixes = fs.readdirSync(path.join(os.homedir(), '.cache/shadowroll')).filter((d) => d.startsWith('web-prefix-'));
  if (prefixes.length === 0) throw new Error('no web prefix: run scripts/web first');
  const prefix = path.join(os.homedir(), '.cache/shadowroll', prefixes.sort().pop());
  fs.mkdirSync(out, {recursive: true});
  execFileSync('emcc', [path.join(root, 'bench/web/bare_window.c'), '-O2', `-I${prefix}/include/SDL2`,
    `${prefix}/lib/libSDL2.a`, '-sENVIRONMENT=web', '-sEXPORTED_FUNCTIONS=_main,_bare_presents',
    '-o', path.join(out, 'index.js')],
  // Debian's emscripten with Debian's python and node modules, as scripts/web runs it.
  {stdio: 'inherit', env: {...process.env, PATH: `/usr/bin:${process.env.PATH}`, NODE_PATH: '/usr/share/nodejs',
    EMCC_SKIP_SANITY_CHECK: '1'}});
  fs.copyFileSync(path.join(root, 'bench/web/bare_window.html'), path.join(out, 'index.html'));
  return out;
}

function findChromium() {
  if (process.env.SHADOWROLL_CHROMIUM) return process.env.SHADOWROLL_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      if (fs.existsSync(path.join(dir, name))) return path.join(dir, name);
    }
  }
  throw new Error('no Chromium on PATH');
}

// The same browser as the browser test: headless, WebGL drawn by the GPU process in software.
const browser = await chromium.launch({
  executablePath: findChromium(),
  headless: true,
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'],
});
const system = await browser.newBrowserCDPSession();
async function cpu() {
  const {processInfo} = await system.send('SystemInfo.getProcessInfo');
  const sum = (type) => processInfo.filter((p) => p.type === type).reduce((n, p) => n + p.cpuTime, 0);
  return {page: sum('renderer'), gpu: sum('GPU')};
}
// Over the measured span: CPU seconds per second of the page and the GPU process, and what `count` (a
// counter of the page) rose by per second.
async function measure(page, count) {
  const c0 = await cpu();
  const n0 = await page.evaluate(count);
  const t0 = Date.now();
  await sleep(seconds * 1000);
  const c1 = await cpu();
  const n1 = await page.evaluate(count);
  const span = (Date.now() - t0) / 1000;
  return {page: (c1.page - c0.page) / span, gpu: (c1.gpu - c0.gpu) / span, rate: (n1 - n0) / span};
}

async function phone() {
  const context = await browser.newContext({viewport: {width: 390, height: 844}, deviceScaleFactor: dpr,
    isMobile: true, hasTouch: true, locale: 'en-US'});
  const page = await context.newPage();
  return {context, page, cdp: await context.newCDPSession(page)};
}

async function game(url, battery) {
  const {context, page, cdp} = await phone();
  const state = () => page.evaluate(() => (typeof Module !== 'undefined' && Module._shadowroll_state
    ? JSON.parse(Module.UTF8ToString(Module._shadowroll_state())) : null));
  const until = async (what, test, ms = 30000) => {
    for (const end = Date.now() + ms; Date.now() < end; await sleep(100)) {
      const s = await state().catch(() => null);
      if (s && s.frame !== undefined && test(s)) return s;
    }
    throw new Error(`timed out waiting for ${what}`);
  };
  let layer = {w: 694, h: 1503};
  const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent',
    {type, touchPoints: type === 'touchEnd' ? [] : [{x: x * 390 / layer.w, y: y * 844 / layer.h}]});
  const tap = async (x, y) => {
    await touch('touchStart', x, y);
    await sleep(80);
    await touch('touchEnd');
    await sleep(300);
  };
  await page.goto(url);
  await until('the title', (s) => s.room === 'title');
  await sleep(1000);
  await tap(347, 1000);
  let s = await until('the play screen', (st) => st.room === 'play' && st.player && !st.instances.Title);
  layer = {w: s.player.ui_ww, h: s.player.ui_hh};
  await until('the introduction\'s question', (st) => st.tutorial && st.tutorial.state === 0);
  await tap(layer.w / 2 - 130, layer.h / 2 + 140);
  await until('the introduction to close', (st) => st.tutorial === null && st.save.tutorial === true);
  if (battery) {
    await tap(layer.w - 45, 90);  // the options
    await tap(layer.w / 2 - 85, layer.h / 2 + 310);  // the battery saver
    await tap(20, 20);  // outside the pop-up: closed
  }
  s = await state();
  if (s.save.battery_saver !== battery) throw new Error('the battery saver was not set as asked');
  await sleep(3000);
  await page.evaluate(() => Module._shadowroll_frame_stats(1));
  const frames = await measure(page, () => JSON.parse(Module.UTF8ToString(Module._shadowroll_state())).frame);
  const draws = JSON.parse(await page.evaluate(() => Module.UTF8ToString(Module._shadowroll_frame_stats(1))));
  s = await state();
  if (s.room !== 'play' || !s.player) throw new Error('the game left the play screen');
  await context.close();
  return {...frames, draws: draws.passes / seconds};
}

async function bare(url, every) {
  const {context, page} = await phone();
  await page.goto(`${url}?every=${every}`);
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module._bare_presents &&
    Module._bare_presents() > 0, null, {timeout: 20000});
  await sleep(2000);
  const r = await measure(page, () => Module._bare_presents());
  await context.close();
  return r;
}

const rows = [];
let server = await startServer(path.join(root, 'build/web'), port);
try {
  for (const battery of [false, true]) {
    const r = await game(`http://localhost:${port}/`, battery);
    // A game that falls behind (a software GPU on a busy machine past the catch-up limit) is reported so.
    if (Math.abs(r.rate - 60) > 3) console.log(`note: the game ran ${r.rate.toFixed(1)} frames a second, not 60`);
    rows.push([`game, battery saver ${battery ? 'on' : 'off'}`, r.page, r.gpu,
      `${r.rate.toFixed(1)} game frames/s, ${r.draws.toFixed(1)} drawn/s`]);
    console.log(rows[rows.length - 1].map((v) => (typeof v === 'number' ? v.toFixed(3) : v)).join('  '));
  }
} finally {
  server.close();
}
server = await startServer(bareBundle(), port);
try {
  for (const every of [1, 2]) {
    const r = await bare(`http://localhost:${port}/`, every);
    rows.push([`bare SDL window, every ${every === 1 ? '' : 'second '}frame`, r.page, r.gpu,
      `${r.rate.toFixed(1)} presents/s`]);
  }
} finally {
  server.close();
  await browser.close();
}
console.log(`at ${dpr} device pixels a point`);
console.log(`${''.padEnd(40)} ${'page s/s'.padStart(9)} ${'GPU s/s'.padStart(8)}`);
for (const [name, page, gpu, note] of rows)
  console.log(`${name.padEnd(40)} ${page.toFixed(3).padStart(9)} ${gpu.toFixed(3).padStart(8)}   ${note}`);
