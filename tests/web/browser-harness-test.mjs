#!/usr/bin/env node
// The browser test itself when the browser cannot start: it must fail at once and leave nothing
// running (its page server kept the test's output open, so CTest waited for its time-out).
//   node tests/web/browser-harness-test.mjs --site <folder> --driver <folder with puppeteer-core>
import { spawn } from 'node:child_process';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const limitMs = 60000;

let failures = 0;
// A browser that exits at once, and one that is not there.
for (const browser of ['/bin/false', '/nonexistent/chromium']) {
  const started = Date.now();
  const child = spawn(process.execPath, [join(here, 'browser-test.mjs'), ...args, '--browser', browser],
                      { stdio: ['ignore', 'pipe', 'pipe'] });
  let output = '';
  child.stdout.on('data', (part) => { output += part; });
  child.stderr.on('data', (part) => { output += part; });
  // 'close' comes once every process holding the test's output has ended, its server included.
  const result = await new Promise((done) => {
    const timer = setTimeout(() => done({ code: 'still running', closed: false }), limitMs);
    let code = null;
    child.on('exit', (value) => { code = value; });
    child.on('close', () => { clearTimeout(timer); done({ code, closed: true }); });
  });
  const seconds = Math.round((Date.now() - started) / 100) / 10;
  const ok = result.closed && result.code !== 0 && result.code !== null;
  if (!ok) failures++;
  console.log(`${ok ? 'ok' : 'not ok'} - with the browser ${browser} the test fails and stops everything it started ` +
              `(${seconds} s, exit ${result.code})${ok ? '' : ': ' + JSON.stringify(output.slice(-400))}`);
  if (!result.closed) child.kill();
}
process.exit(failures > 0 ? 1 : 0);
