// A small client of the W3C WebDriver protocol over HTTP, with what the WebKit browser test needs: starting a
// virtual X display and WebKitGTK's WebDriver server, one session, and the session's commands.
import {spawn} from 'node:child_process';
import http from 'node:http';
import net from 'node:net';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A free port on the loopback address.
export function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const {port} = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// Ends a process started in its own group, and everything it started, and waits for it (bounded).
async function endGroup(child, ms = 5000) {
  if (!child || child.exitCode !== null || child.signalCode !== null) return;
  const gone = new Promise((r) => child.once('exit', r));
  try {
    process.kill(-child.pid, 'SIGTERM');
  } catch {
    return;
  }
  const ended = await Promise.race([gone.then(() => true), sleep(ms).then(() => false)]);
  if (!ended) {
    try {
      process.kill(-child.pid, 'SIGKILL');
    } catch {}
    await Promise.race([gone, sleep(ms)]);
  }
}

// A virtual X display of `width` x `height` device pixels; Xvfb picks a free display number and tells it.
export async function startDisplay(width, height, ms = 10000) {
  const child = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', `${width}x${height}x24`, '-nolisten', 'tcp'],
    {stdio: ['ignore', 'ignore', 'pipe', 'pipe'], detached: true});
  let stderr = '';
  child.stderr.on('data', (d) => { stderr += d; });
  const number = await new Promise((resolve, reject) => {
    let told = '';
    const timer = setTimeout(() => reject(new Error('Xvfb did not start in time: ' + stderr)), ms);
    child.once('error', (e) => { clearTimeout(timer); reject(new Error('cannot run Xvfb: ' + e.message)); });
    child.once('exit', (c) => { clearTimeout(timer); reject(new Error(`Xvfb ended (${c}): ${stderr}`)); });
    child.stdio[3].on('data', (d) => {
      told += d;
      if (told.includes('\n')) { clearTimeout(timer); resolve(told.trim()); }
    });
  });
  return {display: ':' + number, stop: () => endGroup(child)};
}

function request(port, method, path, body, ms) {
  return new Promise((resolve, reject) => {
    const data = body === undefined ? undefined : Buffer.from(JSON.stringify(body));
    const req = http.request({host: '127.0.0.1', port, method, path, timeout: ms,
      headers: data ? {'Content-Type': 'application/json; charset=utf-8', 'Content-Length': data.length} : {}},
    (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => {
        let reply;
        try {
          reply = JSON.parse(Buffer.concat(chunks).toString('utf8'));
        } catch {
          reject(new Error(`${method} ${path}: HTTP ${res.statusCode}, not JSON`));
          return;
        }
        const value = reply.value;
        if (res.statusCode >= 400 || (value && value.error)) {
          reject(new Error(`${method} ${path}: ${value && value.error}: ${value && value.message}`));
        } else {
          resolve(value);
        }
      });
    });
    req.on('timeout', () => req.destroy(new Error(`${method} ${path}: no answer in ${ms} ms`)));
    req.on('error', reject);
    if (data) req.write(data);
    req.end();
  });
}

// WebKitGTK's WebDriver server on `port`, drawing on `display`; `env` is added to its environment (and so to
// the browser's, which it starts).
export async function startDriver(port, env, ms = 15000) {
  const child = spawn('WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'],
    {env: {...process.env, ...env}, stdio: ['ignore', 'pipe', 'pipe'], detached: true});
  let log = '';
  child.stdout.on('data', (d) => { log += d; });
  child.stderr.on('data', (d) => { log += d; });
  let failure = null;
  child.once('error', (e) => { failure = new Error('cannot run WebKitWebDriver: ' + e.message); });
  const end = Date.now() + ms;
  for (;;) {
    if (failure) throw failure;
    if (child.exitCode !== null) throw new Error(`WebKitWebDriver ended (${child.exitCode}): ${log}`);
    const status = await request(port, 'GET', '/status', undefined, 1000).catch(() => null);
    if (status && status.ready) break;
    if (Date.now() > end) {
      await endGroup(child);
      throw new Error('WebKitWebDriver did not answer in time: ' + log);
    }
    await sleep(100);
  }
  return {port, log: () => log, stop: () => endGroup(child)};
}

// One browser session of a driver.
export class Session {
  static async start(driver, capabilities, ms = 60000) {
    const value = await request(driver.port, 'POST', '/session', {capabilities: {alwaysMatch: capabilities}}, ms);
    return new Session(driver.port, value.sessionId, value.capabilities);
  }

  constructor(port, id, capabilities) {
    this.port = port;
    this.id = id;
    this.capabilities = capabilities;
  }

  send(method, path, body, ms = 60000) {
    return request(this.port, method, `/session/${this.id}${path}`, body, ms);
  }

  end() { return this.send('DELETE', '', undefined, 15000); }
  timeouts(t) { return this.send('POST', '/timeouts', t); }
  go(url) { return this.send('POST', '/url', {url}); }
  url() { return this.send('GET', '/url'); }
  back() { return this.send('POST', '/back', {}); }
  refresh() { return this.send('POST', '/refresh', {}); }
  setWindowRect(rect) { return this.send('POST', '/window/rect', rect); }
  window() { return this.send('GET', '/window'); }
  switchTo(handle) { return this.send('POST', '/window', {handle}); }
  closeWindow() { return this.send('DELETE', '/window'); }
  async newTab() { return (await this.send('POST', '/window/new', {type: 'tab'})).handle; }
  async screenshot() { return Buffer.from(await this.send('GET', '/screenshot'), 'base64'); }

  // Runs a function's body in the page with `args`; its result comes back as JSON.
  run(fn, ...args) {
    return this.send('POST', '/execute/sync', {script: `return (${fn}).apply(null, arguments);`, args});
  }
  // The same for a function that returns a promise: its settled value comes back.
  runAsync(fn, ...args) {
    const script = `var done = arguments[arguments.length - 1];
      Promise.resolve((${fn}).apply(null, Array.prototype.slice.call(arguments, 0, -1)))
        .then(function (v) { done({value: v}); }, function (e) { done({error: String(e)}); });`;
    return this.send('POST', '/execute/async', {script, args}).then((r) => {
      if (r && r.error !== undefined) throw new Error('in the page: ' + r.error);
      return r && r.value;
    });
  }
  // One pointer's chain of actions (points in the viewport's CSS pixels); a button it leaves down stays down
  // for the next chain.
  pointer(type, steps) {
    return this.send('POST', '/actions', {actions: [{type: 'pointer', id: 'finger', parameters: {pointerType: type},
      actions: steps}]});
  }
  // Lets go of every input the chains left down.
  releaseInput() { return this.send('DELETE', '/actions'); }
}
