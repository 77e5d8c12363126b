#!/usr/bin/env node
// The page's local server (scripts/serve-web.mjs) against what a hostile folder, a broken file,
// another site's page or a busy port would do to it.
//   node tests/web/serve-web-test.mjs [path of serve-web.mjs]
// Prints one line per check and exits non-zero when one failed.
import { mkdtempSync, mkdirSync, rmSync, symlinkSync, truncateSync, writeFileSync, openSync, closeSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServeWeb } from './serve-web-process.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const serverScript = resolve(process.argv[2] || join(here, '../../scripts/serve-web.mjs'));

let failures = 0;
function check(condition, text, detail) {
  if (!condition) failures++;
  console.log(`${condition ? 'ok' : 'not ok'} - ${text}${condition || detail === undefined ? '' : ': ' + JSON.stringify(detail)}`);
}

function get(port, path, headers = {}) {
  return new Promise((done) => {
    const req = request({ host: '127.0.0.1', port, path, headers: { Host: `127.0.0.1:${port}`, ...headers } }, (res) => {
      const parts = [];
      res.on('data', (part) => parts.push(part));
      res.on('end', () => done({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts).toString() }));
    });
    req.on('error', (error) => done({ status: 0, error: error.code }));
    req.setTimeout(10000, () => req.destroy(new Error('timeout')));
    req.end();
  });
}

const start = (folder, port) => startServeWeb(folder, port, { script: serverScript });

const folder = mkdtempSync(join(tmpdir(), 'parkidle-serve-'));
const site = join(folder, 'site');
mkdirSync(site);
writeFileSync(join(site, 'index.html'), '<!doctype html><title>park</title>' + 'x'.repeat(4000));
writeFileSync(join(folder, 'secret.txt'), 'not for the page');
symlinkSync(join(folder, 'secret.txt'), join(site, 'secret.txt'));
symlinkSync(folder, join(site, 'up'));
// A file the server cannot read whole: 3 GiB of holes.
closeSync(openSync(join(site, 'huge.data'), 'w'));
truncateSync(join(site, 'huge.data'), 3 * 1024 ** 3);

const server = start(site, 0);
try {
  const port = await server.listening;
  if (!port) throw new Error(`the server did not start: ${server.out.stderr}`);

  // Links below the folder are not followed, whether they name a file or a folder.
  for (const path of ['/secret.txt', '/up/secret.txt', '/up/site/index.html']) {
    const answer = await get(port, path);
    check(answer.status === 404 && !answer.body.includes('not for the page'), `a link is not served (${path})`, answer.status);
  }

  // A read error is that request's 500; the next request is answered.
  const huge = await get(port, '/huge.data');
  check(huge.status === 500, 'a file that cannot be read is a 500', huge.status || huge.error);
  const after = await get(port, '/index.html');
  check(after.status === 200, 'the server keeps serving after a read error', after.status || after.error);

  // Only this machine's names, with this server's port.
  const hosts = [
    [`127.0.0.1:${port}`, 200], [`localhost:${port}`, 200], ['localhost', 200], [`LOCALHOST:${port}`, 200],
    [`attacker.example:${port}`, 421], ['attacker.example', 421], [`127.0.0.1.attacker.example:${port}`, 421],
    [`localhost:${port + 1}`, 421],
  ];
  for (const [host, status] of hosts) {
    const answer = await get(port, '/', { Host: host });
    check(answer.status === status, `Host ${host} is answered with ${status}`, answer.status);
  }

  // Each file has a validator: asked again with it, the file is not sent again.
  for (const encoding of ['gzip', 'identity']) {
    const first = await get(port, '/index.html', { 'Accept-Encoding': encoding });
    check(first.status === 200 && !!first.headers.etag, `a file comes with an ETag (${encoding})`, first.headers);
    const again = await get(port, '/index.html', { 'Accept-Encoding': encoding, 'If-None-Match': first.headers.etag });
    check(again.status === 304 && again.body === '', `a file the browser has is not sent again (${encoding})`, again.status);
  }
  writeFileSync(join(site, 'index.html'), '<!doctype html><title>new build</title>');
  const changed = await get(port, '/index.html', { 'If-None-Match': (await get(port, '/index.html')).headers.etag + 'x' });
  check(changed.status === 200 && changed.body.includes('new build'), 'a changed file is sent', changed.status);

  // A port in use: a short message naming the way out, no stack trace.
  const busy = start(site, port);
  const timer = setTimeout(() => busy.child.kill(), 10000);
  await busy.exited;
  clearTimeout(timer);
  const lines = busy.out.stderr.trim().split('\n');
  check(busy.out.code === 1, 'a server on a port in use exits with 1', busy.out.code);
  check(/in use/.test(busy.out.stderr) && /PORT=\d+/.test(busy.out.stderr) && lines.length <= 3 && !/\bat \S+:\d+/.test(busy.out.stderr),
        'it says the port is in use and how to pick another', lines);
} finally {
  server.child.kill();
  await server.exited;
  rmSync(folder, { recursive: true, force: true });
}
if (failures > 0) {
  console.log(`serve-web-test: ${failures} check(s) failed`);
  process.exit(1);
}
