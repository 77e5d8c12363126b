#!/usr/bin/env node
// Plays the built page in headless Chromium as a phone would: loads it, waits for the park,
// taps the gate's first upgrade with a finger, reloads and finds the save, leaves the tab for a
// simulated hour and comes back to the welcome back, and looks at a screenshot of it all.
//   node tests/web/browser-test.mjs --site build/web/site --driver <folder with puppeteer-core>
//       [--browser /usr/bin/chromium] [--screenshot shot.png]
// Prints one line of figures (JSON) and exits non-zero on the first failed check.
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const options = { site: 'build/web/site', driver: '', browser: process.env.PARKIDLE_BROWSER || '', screenshot: '' };
for (let i = 2; i < process.argv.length; i += 2) {
  const name = process.argv[i].replace(/^--/, '');
  if (!(name in options) || i + 1 >= process.argv.length) {
    console.error(`browser-test: unknown or incomplete option ${process.argv[i]}`);
    process.exit(2);
  }
  options[name] = process.argv[i + 1];
}

function findBrowser() {
  if (options.browser) return options.browser;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome', 'google-chrome-stable']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {}
  }
  throw new Error('no Chromium found on PATH (set PARKIDLE_BROWSER)');
}

const require = createRequire(join(resolve(options.driver || '.'), 'package.json'));
const puppeteer = require('puppeteer-core');

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
let failures = 0;
function check(condition, text, detail) {
  if (condition) {
    console.log(`ok - ${text}`);
  } else {
    failures++;
    console.log(`not ok - ${text}${detail === undefined ? '' : ': ' + JSON.stringify(detail)}`);
  }
  return condition;
}
function must(condition, text, detail) {
  if (!check(condition, text, detail)) throw new Error(`stopped at: ${text}`);
}

// The page's own static server, on a free port the first time and on the same port (the same
// origin, so the same storage) when it starts again. It is stopped whatever way the test ends.
let server = null;
function stopServer() {
  if (server && server.exitCode === null && server.signalCode === null) server.kill();
}
process.on('exit', stopServer);
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) process.on(signal, () => process.exit(1));

async function startServer(port = 0) {
  server = spawn(process.execPath, [join(here, '../../scripts/serve-web.mjs'), resolve(options.site), String(port)],
                 { stdio: ['ignore', 'pipe', 'inherit'] });
  const child = server;
  return new Promise((done, fail) => {
    let text = '';
    child.stdout.on('data', (chunk) => {
      text += chunk;
      const match = /(http:\/\/127\.0\.0\.1:(\d+)\/)/.exec(text);
      if (match) done({ url: match[1], port: Number(match[2]) });
    });
    child.on('exit', (code) => fail(new Error(`the server stopped (${code})`)));
  });
}
// Stops the server and waits until its port no longer answers.
async function killServer() {
  const child = server;
  if (!child || child.exitCode !== null || child.signalCode !== null) return;
  const gone = new Promise((done) => child.on('exit', done));
  child.kill();
  await gone;
}

// Every page of the test reads a clock moved by `offsetMs`: the game's clock is the page's Date.
async function openPage(browser, url, offsetMs) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument((offset) => {
    const realNow = Date.now.bind(Date);
    Date.now = () => realNow() + offset;
  }, offsetMs);
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
  // PARKIDLE_TEST_LOG=1 shows the game's whole log, as for the other tests.
  const everything = !!process.env.PARKIDLE_TEST_LOG;
  page.on('console', (message) => {
    recentLog.push(message.text());
    if (recentLog.length > 40) recentLog.shift();
    if (everything || message.type() === 'error') console.log(`page console: ${message.text()}`);
  });
  await page.goto(url, { waitUntil: 'load' });
  return page;
}

// The game's last log lines, shown when a wait runs out.
const recentLog = [];

const state = (page) => page.evaluate(() => (window.parkidleState ? window.parkidleState() : null));

async function waitFor(page, what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const s = await state(page).catch(() => null);
    if (s && s.state && test(s)) return s;
    if (Date.now() > end) {
      console.log(recentLog.map((line) => `page log: ${line}`).join('\n'));
      throw new Error(`waited ${seconds} s for ${what}; last state: ${JSON.stringify(s && s.state)}`);
    }
    await sleep(100);
  }
}
// Whether the page wrote its save folder back to IndexedDB since it had done so `since` times,
// and has nothing more waiting to be written.
async function writtenBack(page, since) {
  for (let waited = 0; waited < 20000; waited += 100) {
    const figures = await page.evaluate(() => window.parkidleFigures);
    if (figures.saves > since && !figures.writing) return true;
    await sleep(100);
  }
  return false;
}

const playable = (s) => s.state.scene === 'BehaviourTest' && !s.state.loading && s.state.gate !== undefined;

function widget(s, tap) {
  return s.widgets.find((w) => w.tap === tap || w.tap.endsWith('/' + tap) || w.name === tap);
}

// A finger's tap on a widget: its rectangle is in reference pixels (1080 x 1920 over the canvas,
// origin at the bottom left), the touch in the page's CSS pixels.
async function tap(page, s, name) {
  const found = widget(s, name);
  must(found, `the widget ${name} is on the screen`, s.widgets.map((w) => w.tap));
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  const [x, y, w, h] = found.rect;
  const cssX = box.left + ((x + w / 2) / 1080) * box.width;
  const cssY = box.top + (1 - (y + h / 2) / 1920) * box.height;
  await page.touchscreen.tap(cssX, cssY);
}

// Portrait and not blank: the screenshot, drawn into a 2D canvas of a blank page, has many colours.
async function lookAt(browser, png) {
  const page = await browser.newPage();
  const result = await page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const colours = new Set();
    for (let i = 0; i < pixels.length; i += 4 * 97) colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    return { width: image.width, height: image.height, colours: colours.size };
  }, png.toString('base64'));
  await page.close();
  return result;
}

async function main() {
  const profile = mkdtempSync(join(tmpdir(), 'parkidle-browser-'));
  let browser = null;
  try {
    await play(profile, (opened) => { browser = opened; });
  } finally {
    if (browser) await browser.close().catch(() => {});
    await killServer();
    rmSync(profile, { recursive: true, force: true });
  }
}

async function play(profile, opened) {
  const { url, port } = await startServer();
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run', '--disable-quic',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--autoplay-policy=user-gesture-required'];
  // Chromium will not start as root with its sandbox; the project's users are not root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: findBrowser(), headless: true, userDataDir: profile, args,
                                           timeout: 60000 });
  opened(browser);
  const figures = {};
  {
    // A new player: the page loads, draws, and reaches the park.
    const started = Date.now();
    let page = await openPage(browser, url, 0);
    const first = await waitFor(page, 'the park', playable, 90);
    figures.playableMs = Date.now() - started;
    const load = await page.evaluate(() => ({
      firstFrame: window.parkidleFigures.firstFrame,
      canvas: [document.getElementById('canvas').width, document.getElementById('canvas').height],
      css: [document.getElementById('canvas').clientWidth, document.getElementById('canvas').clientHeight],
      scrollable: document.scrollingElement.scrollHeight > innerHeight,
    }));
    figures.firstFrameMs = Math.round(load.firstFrame);
    check(load.canvas[0] === load.css[0] * 2 && load.canvas[1] === load.css[1] * 2,
          'the canvas has the device pixels of its CSS size (pixel ratio 2)', load);
    check(!load.scrollable, 'the page does not scroll');
    check(first.state.gate.transportSpeedLvl === 1, 'a new game starts at vehicle frequency level 1', first.state.gate);

    // The gate's first upgrade, by touch, once the gold is there.
    const button = widget(first, 'GateButtonGroup/Main1Upgrade');
    must(button, 'the gate panel shows its first upgrade', first.widgets.map((w) => w.tap));
    const priceWidget = first.widgets.find((w) => w.tap.startsWith('GateButtonGroup/Main1Upgrade/') && w.name === 'Price');
    const price = priceWidget ? Number(priceWidget.text) : NaN;
    must(price > 0, 'the first upgrade shows its price', priceWidget);
    const rich = await waitFor(page, `more than ${price} gold`, (s) => s.state.gold > price, 180);
    // Frame time over a stretch of play, averaged by the page.
    await state(page);  // starts a new average
    const framesAt = (await state(page)).frames;
    await sleep(3000);
    const stretch = await state(page);
    figures.frameMs = Math.round(stretch.frameMilliseconds * 10) / 10;
    figures.framesPerSecond = Math.round(((stretch.frames - framesAt) / 3) * 10) / 10;
    // The gold and the level of every frame around the tap, read in the page itself.
    await page.evaluate(() => {
      window.testFrames = [];
      const record = () => {
        const s = window.parkidleState().state;
        const last = window.testFrames[window.testFrames.length - 1];
        if (!last || last.frame !== s.frame) window.testFrames.push({ frame: s.frame, gold: s.gold, level: s.gate.transportSpeedLvl });
        if (!window.testFramesDone) requestAnimationFrame(record);
      };
      requestAnimationFrame(record);
    });
    await sleep(500);
    const before = await state(page);
    const savesBeforeTap = await page.evaluate(() => window.parkidleFigures.saves);
    await tap(page, before, 'GateButtonGroup/Main1Upgrade');
    const after = await waitFor(page, 'the upgrade', (s) => s.state.gate.transportSpeedLvl !== 1, 10);
    await sleep(300);
    await page.evaluate(() => { window.testFramesDone = true; });
    check(after.state.gate.transportSpeedLvl === 2, 'the tap raised vehicle frequency to level 2', after.state.gate);
    const frames = await page.evaluate(() => window.testFrames);
    const bought = frames.findIndex((f) => f.level === 2);
    // A sale may land in the very frame of the purchase; it adds at most what one frame of sales
    // adds anywhere else in the recording.
    let sale = 0;
    for (let i = 1; i < frames.length; i++) if (i !== bought) sale = Math.max(sale, frames[i].gold - frames[i - 1].gold);
    const paid = bought > 0 ? frames[bought - 1].gold - frames[bought].gold : NaN;
    check(bought > 0 && paid <= price && paid >= price - sale, `the gold fell by the price (${price})`,
          { paid, sale, frames: frames.slice(Math.max(0, bought - 2), bought + 2) });
    check(rich.state.gold > price, 'the gold came from sales');
    check(await writtenBack(page, savesBeforeTap), 'the purchase was written back to IndexedDB');

    // A reload finds the save in IndexedDB.
    await page.reload({ waitUntil: 'load' });
    const reloaded = await waitFor(page, 'the park after a reload', playable, 90);
    check(reloaded.state.gate.transportSpeedLvl === 2, 'the upgrade survived a reload', reloaded.state.gate);
    check(reloaded.state.gold <= after.state.gold + 400, 'the gold survived a reload',
          { saved: after.state.gold, loaded: reloaded.state.gold });

    // Leaving: the page is hidden (the game pauses and stores its leave time), the tab closes,
    // an hour passes, and the link opens again.
    const savesAtHide = await page.evaluate(() => window.parkidleFigures.saves);
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    check(await writtenBack(page, savesAtHide), 'hiding the page writes the save folder back');
    await sleep(1000);
    const framesHidden = (await state(page)).state.frame;
    await sleep(500);
    check((await state(page)).state.frame === framesHidden, 'no game frames run while the page is hidden');
    const goldLeft = (await state(page)).state.gold;
    await page.close();
    page = await openPage(browser, url, 3600 * 1000);
    const back = await waitFor(page, 'the welcome back', (s) => playable(s) && s.state.popups.includes('WelcomeBackPopup'), 90);
    const earnedText = widget(back, 'WelcomeBackMoney');
    check(earnedText && earnedText.text && earnedText.text !== '0', 'the welcome back shows the offline earnings',
          earnedText);
    await sleep(1500);  // the popup's scale-in
    const beforeClaim = await state(page);
    await tap(page, beforeClaim, 'WelcomeBackClaimButton');
    const claimed = await waitFor(page, 'the claim', (s) => !s.state.popups.includes('WelcomeBackPopup'), 10);
    check(claimed.state.gold > goldLeft + 100, 'claiming pays the offline earnings', { left: goldLeft, now: claimed.state.gold });

    // What the player sees: portrait, and a drawn park rather than a blank page.
    const png = await page.screenshot({ type: 'png' });
    if (options.screenshot) writeFileSync(options.screenshot, png);
    const look = await lookAt(browser, png);
    check(look.height > look.width, 'the screenshot is portrait', look);
    check(look.colours > 50, 'the screenshot is not blank', look);

    // Installable and playable offline once loaded: a manifest with icons, and the service worker's
    // cache serves the whole page with the network gone.
    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel=manifest]');
      const body = await (await fetch(link.href)).json();
      await navigator.serviceWorker.ready;
      return { display: body.display, icons: body.icons.map((i) => i.sizes), caches: await caches.keys() };
    });
    check(manifest.display === 'fullscreen' && manifest.icons.includes('512x512') && manifest.icons.includes('192x192'),
          'the web manifest makes the page installable', manifest);
    check(manifest.caches.length === 1, 'the service worker keeps the page in its cache', manifest);
    // The network gone for the page and its service worker alike: the server itself stops.
    await killServer();
    await page.setOfflineMode(true);
    await page.reload({ waitUntil: 'load' });
    const offline = await waitFor(page, 'the park with the server stopped', playable, 90);
    check(offline.state.gate.transportSpeedLvl === 2, 'the game plays offline, with its save');
    await page.close();
    await startServer(port);
  }
  console.log('browser-test figures: ' + JSON.stringify(figures));
  if (failures > 0) throw new Error(`${failures} check(s) failed`);
}

main().then(() => process.exit(0), (error) => {
  console.log(`browser-test: ${error.message}`);
  process.exit(1);
});
