// Puts the web bundle together: the page (with its loader inside), the script and wasm the link made, the
// assets in packs, the sounds, the manifest, the icons rendered from the game's SVG, and the service worker
// that lists every file under a version made from their contents. Also writes sizes.json: every file's bytes,
// as sent and gzip-compressed.
//
// Everything that compresses is compressed here, whatever the host does: the script, the wasm and the title's
// pack are LZMA files the page decodes as they arrive, the later packs gzip files it inflates. The assets go in packs: what the title needs (the fonts every
// language draws with, the text tables, every manifest and the title's art), the fonts only one language
// draws with (one pack for each such language), the play screen's art, then the rest; the page fetches the
// first before the game starts and the others after its first frame (a language's fonts before it, when
// the game starts in that language). The sounds stay single
// Ogg Vorbis files (effects are encoded here), fetched as the game asks for them.
//   node web/assemble.mjs LINK_OUTPUT_DIR BUNDLE_DIR ICON.svg ASSETS_DIR
import {createHash} from 'node:crypto';
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import zlib from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
const [linked, out, icon, assets] = process.argv.slice(2);
if (!linked || !out || !icon || !assets) {
  console.error('usage: node web/assemble.mjs LINK_OUTPUT_DIR BUNDLE_DIR ICON.svg ASSETS_DIR');
  process.exit(2);
}
fs.rmSync(out, {recursive: true, force: true});
fs.mkdirSync(path.join(out, 'audio'), {recursive: true});

const gzip = (bytes) => zlib.gzipSync(bytes, {level: 9, memLevel: 9});
// What the title waits for is LZMA-compressed (a quarter smaller than gzip): the .lzma format, its header
// holding the size (the page's decoder keeps the whole output as its window).
function lzma(bytes) {
  const r = spawnSync('xz', ['--format=lzma', '-9e', '--stdout'], {input: bytes, maxBuffer: 1 << 30});
  if (r.status !== 0) {
    console.error('xz could not compress: ' + r.stderr);
    process.exit(1);
  }
  r.stdout.writeBigUInt64LE(BigInt(bytes.length), 5);
  return r.stdout;
}
for (const name of ['shadowroll.js', 'shadowroll.wasm']) {
  fs.writeFileSync(path.join(out, name + '.lzma'), lzma(fs.readFileSync(path.join(linked, name))));
}
fs.copyFileSync(path.join(here, 'manifest.webmanifest'), path.join(out, 'manifest.webmanifest'));

// The art groups of each pack after the title's: the play screen's first.
const PLAY_GROUPS = ['ui', 'dice', 'characters', 'enemies', 'effects', 'backgrounds', 'tutorial'];
function walk(dir, base = '') {
  const found = [];
  for (const entry of fs.readdirSync(dir, {withFileTypes: true}).sort((a, b) => a.name.localeCompare(b.name))) {
    const rel = base ? base + '/' + entry.name : entry.name;
    if (entry.isDirectory()) found.push(...walk(path.join(dir, entry.name), rel));
    else found.push(rel);
  }
  return found;
}
// The fonts only one language's own faces use (its handles that stand in for the others'), by their file:
// they go in that language's pack, which the page fetches after the title unless the game starts in it.
function languageOnlyFonts() {
  const manifest = JSON.parse(fs.readFileSync(path.join(assets, 'fonts.json'), 'utf8'));
  const handles = new Map(manifest.handles.map((h) => [h.name, h]));
  const fileOf = (h) => manifest.faces[h.face] || h.face;
  const languagesOf = new Map();  // file -> the languages it is drawn in; 'all' for the shared handles
  const note = (file, lan) => languagesOf.set(file, new Set([...(languagesOf.get(file) || []), lan]));
  const standIns = new Set();
  for (const h of manifest.handles) {
    for (const [key, value] of Object.entries(h)) {
      if (['name', 'face', 'size'].includes(key) || !handles.has(value)) continue;
      standIns.add(value);
      note(fileOf(handles.get(value)), key);
    }
  }
  for (const h of manifest.handles) if (!standIns.has(h.name)) note(fileOf(h), 'all');
  const only = new Map();
  for (const [file, lans] of languagesOf) if (lans.size === 1 && !lans.has('all')) only.set('fonts/' + file, [...lans][0]);
  return only;
}
const fontLanguage = languageOnlyFonts();
const packs = {title: [], play: [], later: []};
for (const rel of walk(assets)) {
  if (rel.startsWith('audio/') && rel !== 'audio/manifest.json') continue;
  // The desktop's title art drawn ahead for its default display: the page draws its own for the phone's shape.
  if (rel.startsWith('ready-art/')) continue;
  const parts = rel.split('/');
  if (fontLanguage.has(rel)) {
    const name = `fonts-${fontLanguage.get(rel)}`;
    (packs[name] = packs[name] || []).push(rel);
  } else if (parts[0] !== 'art' || parts.length < 3 || parts[2] === 'manifest.json' || parts[1] === 'title') {
    packs.title.push(rel);
  } else {
    packs[PLAY_GROUPS.includes(parts[1]) ? 'play' : 'later'].push(rel);
  }
}
// A pack: the length of its index (4 bytes, little-endian), the index as JSON ([path, bytes] of each file),
// then the files one after another; all of it gzip-compressed.
const artVersion = createHash('sha256');
for (const [name, files] of Object.entries(packs)) {
  const bodies = files.map((rel) => fs.readFileSync(path.join(assets, rel)));
  const index = Buffer.from(JSON.stringify(files.map((rel, i) => [rel, bodies[i].length])));
  const length = Buffer.alloc(4);
  length.writeUInt32LE(index.length);
  const pack = Buffer.concat([length, index, ...bodies]);
  if (name === 'play' || name === 'later') artVersion.update(pack);
  if (name === 'title') fs.writeFileSync(path.join(out, 'title.pack.lzma'), lzma(pack));
  else fs.writeFileSync(path.join(out, `${name}.pack.gz`), gzip(pack));
}

// Sounds: tracks as they are, effects encoded to Ogg Vorbis for the browser to decode.
for (const file of fs.readdirSync(path.join(assets, 'audio')).sort()) {
  const from = path.join(assets, 'audio', file);
  if (file.endsWith('.ogg')) {
    fs.copyFileSync(from, path.join(out, 'audio', file));
  } else if (file.endsWith('.wav')) {
    const to = path.join(out, 'audio', file.replace(/\.wav$/, '.ogg'));
    const r = spawnSync('oggenc', ['--quiet', '--quality', '4', '--serial', '1', '--output', to, from],
      {stdio: 'inherit'});
    if (r.status !== 0) {
      console.error(`oggenc could not encode ${file}`);
      process.exit(1);
    }
  }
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

// The page, with its loader inside it and the bundle's facts inside the loader: the sizes of what it fetches
// (for its progress bar) and the art's version (rasterised art kept from another version is dropped).
const listed = () => walk(out).filter((n) => n !== 'sw.js');
const sizeOf = (name) => fs.statSync(path.join(out, name)).size;
const facts = {art: artVersion.digest('hex').slice(0, 16), sizes: {}, fonts: {}};
for (const name of ['shadowroll.js.lzma', 'shadowroll.wasm.lzma', 'title.pack.lzma', 'play.pack.gz', 'later.pack.gz']) {
  facts.sizes[name] = sizeOf(name);
}
for (const lan of new Set(fontLanguage.values())) facts.fonts[lan] = `fonts-${lan}.pack.gz`;
// Its lines of comment stay out of the page (they would be read on every first visit).
const loader = fs.readFileSync(path.join(here, 'loader.js'), 'utf8').split('\n')
  .filter((line) => !/^\s*\/\//.test(line)).join('\n').replace('@BUNDLE@', JSON.stringify(facts));
const pageText = fs.readFileSync(path.join(here, 'index.html'), 'utf8');
if (!pageText.includes('/*@LOADER@*/')) {
  console.error('web/index.html has no place for the loader (/*@LOADER@*/)');
  process.exit(1);
}
// The loading screen's icon is the game's SVG inside the page: no request of its own competes with the
// title's files (a rendered PNG would cost 22 KB on the wire).
const iconData = 'data:image/svg+xml;base64,' + fs.readFileSync(icon).toString('base64');
// The title's files are asked for as soon as the page's head is read, not once its scripts have run (the
// loader's fetches then take them over); the first fetch of a slow network starts that much sooner.
const charset = '<meta charset="utf-8">';
if (!pageText.includes(charset)) {
  console.error('web/index.html has no ' + charset);
  process.exit(1);
}
const preloads = ['shadowroll.wasm.lzma', 'title.pack.lzma', 'shadowroll.js.lzma']
  .map((name) => `<link rel="preload" href="${name}" as="fetch" crossorigin>`).join('\n');
fs.writeFileSync(path.join(out, 'index.html'), pageText.replace('/*@LOADER@*/', () => loader)
  .replace('@ICON@', () => iconData).replace(charset, () => charset + '\n' + preloads));

const files = listed();
const version = createHash('sha256');
for (const name of files) version.update(name).update(fs.readFileSync(path.join(out, name)));
// The offline copy's worker decodes the .lzma files with the loader's own decoder.
const lzmaDecoder = fs.readFileSync(path.join(here, 'loader.js'), 'utf8')
  .match(/^function shadowrollLzma\(\) \{$[\s\S]*?^\}$/m);
if (!lzmaDecoder) {
  console.error('web/loader.js has no function shadowrollLzma');
  process.exit(1);
}
const worker = fs.readFileSync(path.join(here, 'sw.js'), 'utf8')
  .replace('/*@LZMA@*/', () => lzmaDecoder[0])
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
const first = ['index.html', 'shadowroll.js.lzma', 'shadowroll.wasm.lzma', 'title.pack.lzma']
  .reduce((sum, n) => sum + sizes[n].bytes, 0);
console.log(`web bundle in ${out}: ${mb(total('bytes'))} as sent; ${mb(first)} before the title`);
