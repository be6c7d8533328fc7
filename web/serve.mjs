// A small static server for the web bundle on localhost: the right types (wasm compiles while it
// downloads), gzip where the browser takes it, ETags so a revisit or the offline copy re-downloads nothing
// that has not changed. Nothing outside the bundle's folder is served.
//   node web/serve.mjs BUNDLE_DIR [PORT]
import {createHash} from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import zlib from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
  '.json': 'application/json',
};
const COMPRESSED = new Set(['.html', '.js', '.wasm', '.data', '.webmanifest', '.json']);

// Serves `root` on 127.0.0.1:`port` (0: any free port); resolves to the server once it listens.
export function startServer(root, port = 0) {
  const base = path.resolve(root);
  const cache = new Map();  // file -> {mtime, body, gzip, etag}
  const load = (file) => {
    const stat = fs.statSync(file);
    const hit = cache.get(file);
    if (hit && hit.mtime === stat.mtimeMs) return hit;
    const body = fs.readFileSync(file);
    const entry = {mtime: stat.mtimeMs, body, gzip: null, etag: '"' + createHash('sha1').update(body).digest('hex') + '"'};
    cache.set(file, entry);
    return entry;
  };
  const server = http.createServer((req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, {Allow: 'GET, HEAD'}).end();
      return;
    }
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.resolve(base, '.' + name);
    if (file !== base && !file.startsWith(base + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    if (!fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
      return;
    }
    const entry = load(file);
    const ext = path.extname(file);
    const headers = {'Content-Type': TYPES[ext] || 'application/octet-stream', 'Cache-Control': 'no-cache',
      ETag: entry.etag, Vary: 'Accept-Encoding'};
    if (req.headers['if-none-match'] === entry.etag) {
      res.writeHead(304, headers).end();
      return;
    }
    let body = entry.body;
    if (COMPRESSED.has(ext) && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      entry.gzip = entry.gzip || zlib.gzipSync(entry.body, {level: 6});
      body = entry.gzip;
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [root, port] = process.argv.slice(2);
  if (!root) {
    console.error('usage: node web/serve.mjs BUNDLE_DIR [PORT]');
    process.exit(2);
  }
  const server = await startServer(root, Number(port || 8080));
  console.log(`serving ${root} on http://localhost:${server.address().port}/ (Ctrl+C stops)`);
}
