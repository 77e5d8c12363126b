#!/usr/bin/env node
// Plays the built page in headless Chromium as a phone would: loads it, waits for the park,
// taps the gate's first upgrade with a finger, reloads and finds the save, leaves the tab for a
// simulated hour and comes back to the welcome back, and looks at a screenshot of it all.
//   node tests/web/browser-test.mjs --site build/web/site --driver <folder with puppeteer-core>
//       [--browser /usr/bin/chromium] [--screenshot shot.png]
// Prints one line of figures (JSON) and exits non-zero on the first failed check.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { startServeWeb } from './serve-web-process.mjs';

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
// Every answer of the server: { path, status, bytes of the body sent }.
const served = [];
function stopServer() {
  if (server && server.exitCode === null && server.signalCode === null) server.kill();
}
process.on('exit', stopServer);
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) process.on(signal, () => process.exit(1));

async function startServer(port = 0) {
  const started = startServeWeb(resolve(options.site), port, {
    env: { ...process.env, SERVE_WEB_LOG: '1' },
    stderr: 'inherit',
    onLine: (line) => {
      const answer = /^serve-web: (\S+) (\S+) (\d+) (\d+)$/.exec(line);
      if (answer) served.push({ path: answer[2].split('?')[0], status: Number(answer[3]), bytes: Number(answer[4]) });
    },
  });
  server = started.child;
  const listening = await started.listening;
  if (!listening) throw new Error(`the server stopped (${started.out.code})`);
  return { url: `http://127.0.0.1:${listening}/`, port: listening };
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
async function openPage(browser, url, offsetMs, userAgent) {
  const page = await browser.newPage();
  if (userAgent) await page.setUserAgent(userAgent);
  await page.evaluateOnNewDocument((offset) => {
    const realNow = Date.now.bind(Date);
    // testAwayMs moves the clock of a page that stays open (a kept tab).
    Date.now = () => realNow() + offset + (window.testAwayMs || 0);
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

// Reads `read()` every 0.1 s until `test` holds of what it read or `seconds` pass: the last
// value read, and whether the test held of it.
async function poll(read, test, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await read();
    if (value && test(value)) return { value, held: true };
    if (Date.now() > end) return { value, held: false };
    await sleep(100);
  }
}
async function waitFor(page, what, test, seconds) {
  const { value: s, held } = await poll(() => state(page).catch(() => null), (t) => t.state && test(t), seconds);
  if (held) return s;
  console.log(recentLog.map((line) => `page log: ${line}`).join('\n'));
  const shows = await page.evaluate(() => ['message', 'elsewhere', 'loading'].map((id) => {
    const element = document.getElementById(id);
    return `${id}: ${element && !element.hidden && !element.classList.contains('done') ? 'shown' : 'hidden'} ` +
           JSON.stringify(element ? element.textContent.trim().slice(0, 120) : '');
  }).join('; ')).catch(() => 'the page cannot be read');
  console.log(`page shows: ${shows}`);
  throw new Error(`waited ${seconds} s for ${what}; last state: ${JSON.stringify(s && s.state)}`);
}
// Whether the page wrote its save folder back to IndexedDB since it had done so `since` times,
// and has nothing more waiting to be written.
async function writtenBack(page, since) {
  return (await poll(() => pageFigures(page), (figures) => figures.saves > since && !figures.writing, 20)).held;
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


// The page hidden (another tab, the home screen) or shown again, as the browser reports it.
async function setVisible(page, visible) {
  await page.evaluate((shown) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (shown ? 'visible' : 'hidden') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => !shown });
    document.dispatchEvent(new Event('visibilitychange'));
  }, visible);
}
const pageFigures = (page) => page.evaluate(() => window.parkidleFigures);
// The generation of the save kept in IndexedDB, read the way another page would.
const storedGeneration = (page) => page.evaluate(() => new Promise((done, fail) => {
  const request = indexedDB.open('parkidle-saves', 1);
  request.onerror = () => fail(request.error);
  request.onsuccess = () => {
    const db = request.result;
    const get = db.transaction('meta', 'readonly').objectStore('meta').get('generation');
    get.onsuccess = () => { db.close(); done(get.result); };
    get.onerror = () => { db.close(); fail(get.error); };
  };
}));
const shown = (page, selector) => page.evaluate((which) => {
  const element = document.querySelector(which);
  return !!element && getComputedStyle(element).display !== 'none' && !element.closest('[hidden]');
}, selector);
// Taps the gate upgrade `name` (its level in the state's gate is `field`) while the gold allows,
// `count` times at most; the levels bought.
async function buyUpgrades(page, name, count, field = 'transportSpeedLvl') {
  let bought = 0;
  for (let i = 0; i < count; i++) {
    const s = await state(page);
    const price = s.widgets.find((w) => w.tap.startsWith(name + '/') && w.name === 'Price');
    if (!price || !(s.state.gold > Number(price.text))) break;
    const level = s.state.gate[field];
    await tap(page, s, name);
    const upgraded = (t) => t.state.gate[field] === level + 1;
    // A tap in the moment after a screen change is held back on purpose (a press that closed a
    // popup never reaches what lies under it), as a player's would be: tap again, as a player would.
    if (!(await waitFor(page, 'the upgrade', upgraded, 3).catch(() => null))) {
      await tap(page, await state(page), name);
      await waitFor(page, 'the upgrade', upgraded, 10);
    }
    bought++;
    await sleep(300);
  }
  return bought;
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
      steps: ['programDownloaded', 'programReady', 'started'].map((name) => Math.round(window.parkidleFigures[name])),
      canvas: [document.getElementById('canvas').width, document.getElementById('canvas').height],
      css: [document.getElementById('canvas').clientWidth, document.getElementById('canvas').clientHeight],
      scrollable: document.scrollingElement.scrollHeight > innerHeight,
    }));
    figures.firstFrameMs = Math.round(load.firstFrame);
    // On the way there: the program downloaded, compiled, and the game's main() done.
    [figures.programDownloadedMs, figures.programReadyMs, figures.gameStartedMs] = load.steps;
    check(load.canvas[0] === load.css[0] * 2 && load.canvas[1] === load.css[1] * 2,
          'the canvas has the device pixels of its CSS size (pixel ratio 2)', load);
    check(!load.scrollable, 'the page does not scroll');
    check(first.state.gate.transportSpeedLvl === 1, 'a new game starts at vehicle frequency level 1', first.state.gate);
    check(first.walking === 'crowd', 'the guests walk the navigation mesh\'s crowd, as on the desktop', first.walking);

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
    // Long enough before the tap to see sales come in: at a few frames a second under load, a
    // short recording may hold none, and then a sale in the frame of the purchase looks like a
    // wrong price.
    await sleep(3000);
    const before = await state(page);
    const savesBeforeTap = (await pageFigures(page)).saves;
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

    // The first purchase asks the browser to keep the site's data; a refusal shows in the settings,
    // with the save code offered as a backup.
    const kept = await page.evaluate(async () => ({ asked: !!window.parkidleFigures.persistAsked,
                                                    persisted: window.parkidleFigures.persisted,
                                                    browser: await navigator.storage.persisted() }));
    check(kept.asked && kept.persisted === kept.browser, 'the first purchase asks the browser to keep the save', kept);
    await tap(page, await state(page), 'SettingsButton');
    await sleep(800);
    check(await shown(page, '#settings-extra') && (await shown(page, '#may-be-cleared')) === !kept.persisted,
          'the settings say whether the browser may clear the save', kept);
    if (!kept.persisted) {
      await page.click('#keep-code');
      await sleep(300);
      const code = await state(page);
      const codeText = code.widgets.find((w) => /SaveCodeText$/.test(w.tap) && w.text && !/^Export shows/.test(w.text));
      check(!!codeText, 'the settings offer the save code as a backup', code.widgets.map((w) => w.tap).filter((t) => /Save/.test(t)));
    }
    // A browser that offers to install the page: the settings show an Install button for it.
    await page.evaluate(() => {
      const offer = new Event('beforeinstallprompt', { cancelable: true });
      offer.prompt = () => { window.testInstallPrompted = true; };
      offer.userChoice = Promise.resolve({ outcome: 'accepted' });
      window.dispatchEvent(offer);
    });
    await sleep(400);
    check(await shown(page, '#install'), 'the settings offer to install the game');
    await page.click('#install');
    await sleep(200);
    check(await page.evaluate(() => window.testInstallPrompted === true), 'the Install button opens the browser\'s install prompt');
    await tap(page, await state(page), 'SettingsCloseButton');
    await sleep(600);
    check(!(await shown(page, '#settings-extra')), 'the browser\'s rows leave with the settings');

    // Every file of the page came down once: the service worker kept the page's own downloads.
    const filesKept = await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      for (let i = 0; i < 100; i++) {
        const names = await caches.keys();
        if (names.length) {
          const kept = await (await caches.open(names[0])).keys();
          if (kept.length >= 9) return kept.length;
        }
        await new Promise((done) => setTimeout(done, 100));
      }
      return 0;
    });
    const downloads = {};
    for (const answer of served) if (answer.status === 200) downloads[answer.path] = (downloads[answer.path] || []).concat(answer.bytes);
    const twice = Object.entries(downloads).filter(([, sizes]) => sizes.length > 1);
    check(filesKept >= 9 && twice.length === 0, 'each file of the page is downloaded once', { filesKept, twice });
    figures.downloadKB = Math.round(Object.values(downloads).flat().reduce((sum, bytes) => sum + bytes, 0) / 1024);
    figures.downloadByFileKB = Object.fromEntries(Object.entries(downloads).map(([path, sizes]) => [path, Math.round(sizes[0] / 1024)]));

    // A reload finds the save in IndexedDB.
    await page.reload({ waitUntil: 'load' });
    const reloaded = await waitFor(page, 'the park after a reload', playable, 90);
    check(reloaded.state.gate.transportSpeedLvl === 2, 'the upgrade survived a reload', reloaded.state.gate);
    check(reloaded.state.gold <= after.state.gold + 400, 'the gold survived a reload',
          { saved: after.state.gold, loaded: reloaded.state.gold });

    // A kept tab: hidden, an hour passes with the tab open, shown again: the welcome back pays.
    await sleep(4000);  // the park's opening, then some play
    const savesAtKeptHide = (await pageFigures(page)).saves;
    // Each write-back's files, as the page copies them to localStorage.
    await page.evaluate(() => {
      window.testCopies = [];
      window.testSetItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function (key, value) {
        if (key === 'parkidle-save-copy') window.testCopies.push(JSON.stringify(JSON.parse(value).files));
        return window.testSetItem.call(this, key, value);
      };
    });
    await setVisible(page, false);
    check(await writtenBack(page, savesAtKeptHide), 'hiding the page writes the save folder back');
    const copies = await page.evaluate(() => {
      Storage.prototype.setItem = window.testSetItem;
      return window.testCopies;
    });
    const repeated = copies.filter((files, i) => i > 0 && files === copies[i - 1]).length;
    check(copies.length > 0 && repeated === 0, 'the hide\'s change set is written back once, not again unchanged',
          { writes: copies.length, repeated });
    const goldKept = (await state(page)).state.gold;
    await page.evaluate(() => { window.testAwayMs = 3600 * 1000; });
    await setVisible(page, true);
    const keptBack = await waitFor(page, 'the welcome back in the kept tab', (t) => t.state.popups.includes('WelcomeBackPopup'), 10);
    const keptEarned = widget(keptBack, 'WelcomeBackMoney');
    check(keptEarned && keptEarned.text && keptEarned.text !== '0', 'a kept tab shown after an hour welcomes the player back',
          keptEarned);
    await sleep(1500);
    await tap(page, await state(page), 'WelcomeBackClaimButton');
    const keptClaimed = await waitFor(page, 'the claim in the kept tab', (t) => !t.state.popups.includes('WelcomeBackPopup'), 10);
    check(keptClaimed.state.gold > goldKept + 100, 'the kept tab pays the hour away', { left: goldKept, now: keptClaimed.state.gold });

    // Leaving: the page is hidden (the game pauses and stores its leave time), the tab closes,
    // an hour passes, and the link opens again.
    const savesAtHide = (await pageFigures(page)).saves;
    await setVisible(page, false);
    check(await writtenBack(page, savesAtHide), 'hiding the page writes the save folder back again');
    await sleep(1000);
    const framesHidden = (await state(page)).state.frame;
    await sleep(500);
    check((await state(page)).state.frame === framesHidden, 'no game frames run while the page is hidden');
    const goldLeft = (await state(page)).state.gold;
    await page.close();
    // The kept tab's clock is an hour ahead already: this return is two hours after the leave.
    const later = 3 * 3600 * 1000;
    page = await openPage(browser, url, later);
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
    await page.close();

    // Two tabs: the second says the game is open elsewhere; "Play here" moves the game to it, the
    // first saves and stops, and what the second buys survives both closing.
    const tabA = await openPage(browser, url, later);
    const inA = await waitFor(tabA, 'the park in the first tab', playable, 90);
    const tabB = await openPage(browser, url, later);
    await sleep(1500);
    check(await shown(tabB, '#elsewhere') && (await state(tabB)) === null,
          'a second tab says the game is open elsewhere and does not start it');
    await tabB.click('#play-here');
    const inB = await waitFor(tabB, 'the park in the second tab', playable, 90);
    check(await shown(tabA, '#elsewhere') && (await pageFigures(tabA)).gaveAway, '"Play here" stops the first tab');
    check(inB.state.gate.transportSpeedLvl === inA.state.gate.transportSpeedLvl, 'the second tab plays the first one\'s save',
          { a: inA.state.gate, b: inB.state.gate });
    await sleep(4000);  // the park's opening in the second tab: taps wait for it
    const savesOfA = (await pageFigures(tabA)).saves;
    const levelBefore = inB.state.gate.transportSpeedLvl;
    const boughtInB = await buyUpgrades(tabB, 'GateButtonGroup/Main1Upgrade', 3);
    check(boughtInB > 0, 'the second tab buys upgrades', boughtInB);
    await writtenBack(tabB, 0);
    const generationB = await storedGeneration(tabB);
    // Back to the first tab for a while: it writes nothing.
    await tabA.bringToFront();
    await setVisible(tabA, false);
    await setVisible(tabA, true);
    await sleep(8000);
    check((await pageFigures(tabA)).saves === savesOfA && (await storedGeneration(tabA)) >= generationB,
          'the stopped tab writes nothing over the second tab\'s save', { savesOfA, generationB });
    await tabA.close();
    await tabB.close();
    page = await openPage(browser, url, later);
    const reopened = await waitFor(page, 'the park after both tabs closed', playable, 90);
    check(reopened.state.gate.transportSpeedLvl === levelBefore + boughtInB, 'the second tab\'s upgrades survive',
          { expected: levelBefore + boughtInB, got: reopened.state.gate });

    // A save that changed under the page (another page wrote it): the page loads it instead of
    // writing over it.
    const mine = (await pageFigures(page)).generation;
    await page.evaluate((newer) => new Promise((done) => {
      const request = indexedDB.open('parkidle-saves', 1);
      request.onsuccess = () => {
        const db = request.result;
        const write = db.transaction('meta', 'readwrite');
        write.objectStore('meta').put(newer, 'generation');
        write.oncomplete = () => { db.close(); done(); };
      };
    }), mine + 10);
    const reloading = page.waitForNavigation({ waitUntil: 'load', timeout: 20000 }).then(() => true, () => false);
    await setVisible(page, false);  // the leave writes the save
    check(await reloading, 'a page whose save changed under it reloads');
    await waitFor(page, 'the park after the newer save', playable, 90);
    check((await pageFigures(page)).generation === mine + 10 && (await storedGeneration(page)) >= mine + 10,
          'the newer save is loaded, not written over', { mine, now: (await pageFigures(page)).generation });

    // The site's data cleared while the game runs: the lost database connection is opened again
    // and the next change is written.
    const cdp = await page.target().createCDPSession();
    await cdp.send('Storage.clearDataForOrigin', { origin: new URL(url).origin, storageTypes: 'indexeddb' });
    await sleep(300);
    const beforeLost = await pageFigures(page);
    await setVisible(page, false);
    await setVisible(page, true);
    check(await writtenBack(page, beforeLost.saves), 'after the database was cleared the save is written again',
          await pageFigures(page));
    check((await storedGeneration(page)) === (await pageFigures(page)).generation, 'the database holds the newest save again');
    // A database that keeps failing: the player is told, and the newest save waits in the quick copy.
    await page.evaluate(() => {
      window.testTransaction = IDBDatabase.prototype.transaction;
      IDBDatabase.prototype.transaction = function () {
        throw new DOMException('The database connection is closing.', 'InvalidStateError');
      };
    });
    // The vehicle size's first levels are cheap; the wallet fills for it if need be.
    const sizePrice = (t) => Number((t.widgets.find((w) => w.tap.startsWith('GateButtonGroup/Main2Upgrade/') && w.name === 'Price') || {}).text);
    await waitFor(page, 'gold for the vehicle size', (t) => t.state.gold > sizePrice(t), 120);
    const levelBeforeFailing = (await state(page)).state.gate.transportSizeLvl;
    const boughtFailing = await buyUpgrades(page, 'GateButtonGroup/Main2Upgrade', 1, 'transportSizeLvl');
    await sleep(1500);
    const noticeText = await page.evaluate(() => document.getElementById('notice').textContent);
    check(await shown(page, '#notice') && /Progress cannot be saved/.test(noticeText), 'the player is told that progress cannot be saved',
          noticeText);
    // Closed at once after the purchase: the quick copy brings it back.
    await page.close();
    page = await openPage(browser, url, later);
    const fromCopy = await waitFor(page, 'the park after a failing database', playable, 90);
    check(fromCopy.state.gate.transportSizeLvl === levelBeforeFailing + boughtFailing && boughtFailing > 0,
          'a purchase the database did not take survives the tab\'s closing', { bought: boughtFailing, gate: fromCopy.state.gate });
    check((await pageFigures(page)).loadedFrom === 'quick copy', 'it came from the quick copy');

    // The page's layout: the canvas follows its own box, and a phone held sideways is asked to turn.
    await page.evaluate(() => { document.getElementById('phone').style.top = '60px'; });
    await sleep(600);
    const boxed = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { canvas: [c.width, c.height], css: [c.clientWidth, c.clientHeight] };
    });
    check(boxed.canvas[0] === boxed.css[0] * 2 && boxed.canvas[1] === boxed.css[1] * 2,
          'the canvas follows a change of its own box', boxed);
    await page.evaluate(() => { document.getElementById('phone').style.top = ''; });
    check(!(await shown(page, '#turn')), 'no turn hint upright');
    await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await sleep(300);
    check(await shown(page, '#turn'), 'a phone held sideways is asked to turn upright');
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });

    // Safari on an iPhone has no install prompt: the settings say how to add the game to the home screen.
    await page.close();
    page = await openPage(browser, url, later,
                          'Mozilla/5.0 (iPhone; CPU iPhone OS 18_2 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) ' +
                          'Version/18.2 Mobile/15E148 Safari/604.1');
    await waitFor(page, 'the park on an iPhone', playable, 90);
    await sleep(4000);
    await tap(page, await state(page), 'SettingsButton');
    await sleep(800);
    check(await shown(page, '#ios-install'), 'on an iPhone the settings show how to add the game to the home screen');
    await tap(page, await state(page), 'SettingsCloseButton');

    // The network gone for the page and its service worker alike: the server itself stops.
    await killServer();
    const levelOnline = (await state(page)).state.gate.transportSpeedLvl;
    await page.setOfflineMode(true);
    await page.reload({ waitUntil: 'load' });
    const offline = await waitFor(page, 'the park with the server stopped', playable, 90);
    check(offline.state.gate.transportSpeedLvl === levelOnline, 'the game plays offline, with its save');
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
