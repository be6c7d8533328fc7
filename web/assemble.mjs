// Puts the web bundle together: the page, the script, wasm and packed assets the link made, the manifest,
// the icons rendered from the game's SVG, and the service worker that lists every file under a version
// made from their contents. Also writes sizes.json: every file's bytes, as sent and gzip-compressed.
//   node web/assemble.mjs LINK_OUTPUT_DIR BUNDLE_DIR ICON.svg
import {createHash} from 'node:crypto';
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import zlib from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
const [linked, out, icon] = process.argv.slice(2);
if (!linked || !out || !icon) {
  console.error('usage: node web/assemble.mjs LINK_OUTPUT_DIR BUNDLE_DIR ICON.svg');
  process.exit(2);
}
fs.rmSync(out, {recursive: true, force: true});
fs.mkdirSync(out, {recursive: true});

for (const name of ['shadowroll.js', 'shadowroll.wasm', 'shadowroll.data']) {
  fs.copyFileSync(path.join(linked, name), path.join(out, name));
}
for (const name of ['index.html', 'manifest.webmanifest']) {
  fs.copyFileSync(path.join(here, name), path.join(out, name));
}

function render(args, name) {
  const r = spawnSync('rsvg-convert', [...args, '--output', path.join(out, name), icon], {stdio: 'inherit'});
  if (r.status !== 0) {
    console.error(`rsvg-convert could not render ${name}`);
    process.exit(1);
  }
}
for (const size of [180, 192, 512]) render(['--width', String(size), '--height', String(size)], `icon-${size}.png`);
// A maskable icon keeps all its art inside the middle 80 % circle (radius 204.8 of 512), which every launcher
// mask leaves whole, on the game's own night colour: the rounded tile's corners (radius 112 of 512) reach
// 315.6 / 512 of its size from its centre, so a tile of 320 reaches 197 and keeps clear of the circle.
render(['--width', '320', '--height', '320', '--page-width', '512', '--page-height', '512', '--left', '96',
  '--top', '96', '--background-color', '#0f0b1e'], 'icon-maskable-512.png');

const files = fs.readdirSync(out).sort();
const version = createHash('sha256');
for (const name of files) version.update(name).update(fs.readFileSync(path.join(out, name)));
const worker = fs.readFileSync(path.join(here, 'sw.js'), 'utf8')
  .replace('@VERSION@', version.digest('hex').slice(0, 16))
  .replace('@FILES@', JSON.stringify(['./', ...files]));
fs.writeFileSync(path.join(out, 'sw.js'), worker);

const sizes = {};
for (const name of [...files, 'sw.js']) {
  const bytes = fs.readFileSync(path.join(out, name));
  sizes[name] = {bytes: bytes.length, gzip: zlib.gzipSync(bytes, {level: 6}).length};
}
fs.writeFileSync(path.join(path.dirname(path.resolve(out)), 'web-sizes.json'), JSON.stringify(sizes, null, 2) + '\n');
const total = (key) => Object.values(sizes).reduce((sum, s) => sum + s[key], 0);
const mb = (n) => (n / 1e6).toFixed(2) + ' MB';
console.log(`web bundle in ${out}: ${mb(total('bytes'))} (${mb(total('gzip'))} gzip-compressed); ` +
  `wasm and script ${mb(sizes['shadowroll.wasm'].gzip + sizes['shadowroll.js'].gzip)} compressed`);
