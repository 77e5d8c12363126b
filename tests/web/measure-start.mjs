#!/usr/bin/env node
// Measures how fast the built page starts on a first visit: each run is a new browser profile
// (nothing cached, no compiled program kept) and a new server, a 390 x 844 phone at ratio 2 in
// headless Chromium. Prints each run's steps and then the median and the range of each, with the
// machine's load average. Not a test: a measuring tool for before/after pairs.
//   node tests/web/measure-start.mjs --site build/web/site --driver <folder with puppeteer-core>
//       [--runs 7] [--browser /usr/bin/chromium] [--warm 1]   (--warm 1: a second visit per profile too)
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { loadavg, tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const options = { site: 'build/web/site', driver: '', browser: process.env.PARKIDLE_BROWSER || '', runs: '7', warm: '0' };
for (let i = 2; i < process.argv.length; i += 2) {
  const name = process.argv[i].replace(/^--/, '');
  if (!(name in options) || i + 1 >= process.argv.length) {
    console.error(`measure-start: unknown or incomplete option ${process.argv[i]}`);
    process.exit(2);
  }
  options[name] = process.argv[i + 1];
}
const browserPath = options.browser || execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const require = createRequire(join(resolve(options.driver || '.'), 'package.json'));
const puppeteer = require('puppeteer-core');

function startServer() {
  const child = spawn(process.execPath, [join(here, '../../scripts/serve-web.mjs'), resolve(options.site), '0'],
                      { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((done, fail) => {
    let text = '';
    child.stdout.on('data', (chunk) => {
      text += chunk;
      const match = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(text);
      if (match) done({ child, url: match[1] });
    });
    child.on('exit', (code) => fail(new Error(`the server stopped (${code})`)));
  });
}

// The page's own figures plus when the program's download ended (the browser's resource timing)
// and when each of the game's log lines came.
async function visit(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await page.evaluateOnNewDocument(() => {
    window.testLog = [];
    const log = console.log.bind(console);
    console.log = (...args) => { window.testLog.push([performance.now(), String(args[0]).slice(0, 60)]); log(...args); };
  });
  await page.goto(url, { waitUntil: 'load' });
  const end = Date.now() + 60000;
  for (;;) {
    const done = await page.evaluate(() => window.parkidleFigures && window.parkidleFigures.firstFrame !== null);
    if (done) break;
    if (Date.now() > end) throw new Error('no first frame in 60 s');
    await new Promise((r) => setTimeout(r, 50));
  }
  const figures = await page.evaluate(() => {
    const f = window.parkidleFigures;
    const wasm = performance.getEntriesByType('resource').find((e) => e.name.endsWith('parkidle.wasm'));
    const script = performance.getEntriesByType('resource').find((e) => e.name.endsWith('parkidle.js'));
    const at = (text) => { const line = window.testLog.find((l) => l[1].includes(text)); return line ? line[0] : null; };
    return {
      scriptLoaded: script ? script.responseEnd : null,
      programRequested: wasm ? wasm.requestStart : null,
      programDownloaded: wasm ? wasm.responseEnd : f.programDownloaded,
      programReady: f.programReady,
      mainStarted: at('Browser draws'),
      started: f.started,
      firstFrame: f.firstFrame,
    };
  });
  await page.close();
  return figures;
}

const runs = [];
const loads = [];
for (let i = 0; i < Number(options.runs); i++) {
  const { child, url } = await startServer();
  const profile = mkdtempSync(join(tmpdir(), 'parkidle-start-'));
  let browser = null;
  try {
    loads.push(loadavg()[0]);
    browser = await puppeteer.launch({ executablePath: browserPath, headless: true, userDataDir: profile, timeout: 60000,
      args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run', '--disable-quic',
             '--disable-background-networking', '--disable-component-update', '--disable-sync',
             ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])] });
    const cold = await visit(browser, url);
    const run = { cold };
    if (options.warm === '1') run.warm = await visit(browser, url);
    runs.push(run);
    console.log(`run ${i + 1} (load ${loadavg()[0].toFixed(1)}): ` + JSON.stringify(run, (k, v) => (typeof v === 'number' ? Math.round(v) : v)));
  } finally {
    if (browser) await browser.close().catch(() => {});
    child.kill();
    rmSync(profile, { recursive: true, force: true });
  }
}
const summary = {};
for (const kind of ['cold', 'warm']) {
  if (!runs[0][kind]) continue;
  for (const step of Object.keys(runs[0][kind])) {
    const values = runs.map((r) => r[kind][step]).filter((v) => typeof v === 'number').sort((a, b) => a - b);
    if (!values.length) continue;
    summary[`${kind}.${step}`] = `median ${Math.round(values[Math.floor(values.length / 2)])} ms, ` +
                                 `${Math.round(values[0])}–${Math.round(values[values.length - 1])}`;
  }
}
console.log(`load average during the runs: ${Math.min(...loads).toFixed(1)}–${Math.max(...loads).toFixed(1)}`);
for (const [step, text] of Object.entries(summary)) console.log(`${step}: ${text}`);
