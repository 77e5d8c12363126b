'use strict';
// The page around the game: checks that the browser can run it, shows the loading progress,
// mounts the save folder from IndexedDB before the game starts and writes it back after every
// change, turns the page's life (hidden, left, shown) into the game's pause and resume, starts
// the sound on the first touch, and registers the service worker that makes it work offline.
(function () {
  const saveFolder = '/parkidle';  // the game's data folder (web/main.cpp)
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const progress = document.getElementById('progress');
  const status = document.getElementById('status');
  const message = document.getElementById('message');

  // Figures of this load, read by the page's tests: milliseconds since the page began.
  const figures = (window.parkidleFigures = { firstFrame: null, started: null, saves: 0, savesFailed: 0, writing: false });

  function fail(text) {
    console.error('parkidle: ' + text);
    loading.classList.add('done');
    message.textContent = text;
    message.hidden = false;
  }
  // A line over the game that the player should read (null takes it away).
  const notice = document.getElementById('notice');
  function showNotice(text) {
    notice.textContent = text || '';
    notice.hidden = !text;
  }

  const noWebGl2 = 'This browser cannot show the game: it has no WebGL 2, or it is turned off. ' +
                  'A current Chrome, Firefox, Safari or Edge can, with hardware acceleration on.';
  // Whether WebGL 2 draws here, and whether in software (a browser without a GPU): the game
  // leaves edges unsmoothed there. A first drawing context costs a fresh browser a moment (its
  // GPU side starts), so this runs while the program downloads and compiles, not before.
  function probeWebGl2() {
    try {
      const gl = document.createElement('canvas').getContext('webgl2');
      if (!gl) return null;
      const info = gl.getExtension('WEBGL_debug_renderer_info');
      const name = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : '';
      const lose = gl.getExtension('WEBGL_lose_context');
      if (lose) lose.loseContext();  // one context less for the browser to keep
      return { software: /SwiftShader|llvmpipe|softpipe|Software/i.test(name) };
    } catch (e) {
      return null;
    }
  }
  if (typeof WebAssembly !== 'object') {
    fail('This browser cannot run the game: it has no WebAssembly. A current Chrome, Firefox, Safari or Edge can.');
    return;
  }
  if (typeof WebGL2RenderingContext !== 'function') {
    fail(noWebGl2);
    return;
  }

  // Loading progress: the program and its fonts, by bytes as they arrive.
  const downloads = {};
  function showProgress() {
    let loaded = 0, total = 0;
    for (const name in downloads) {
      loaded += downloads[name].loaded;
      total += downloads[name].total;
    }
    const share = total > 0 ? Math.min(1, loaded / total) : 0;
    progress.style.width = Math.round(share * 100) + '%';
    status.textContent = share < 1 ? 'Loading… ' + Math.round(share * 100) + '%' : 'Opening the park…';
  }

  async function fetchWithProgress(url, name, started) {
    const response = await (started || fetch(url, { credentials: 'same-origin' }));
    if (!response.ok) throw new Error(url + ': ' + response.status);
    // A compressed download's length is not that of what it unpacks to; a server may say both.
    const encoded = !!response.headers.get('Content-Encoding');
    const total = Number(response.headers.get('X-Decoded-Length')) ||
                  (encoded ? 3 * Number(response.headers.get('Content-Length')) : Number(response.headers.get('Content-Length'))) || 0;
    downloads[name] = { loaded: 0, total: total };
    if (!response.body || !total) {
      const bytes = new Uint8Array(await response.arrayBuffer());
      downloads[name] = { loaded: bytes.length, total: bytes.length };
      showProgress();
      return bytes;
    }
    const reader = response.body.getReader();
    const parts = [];
    let loaded = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      loaded += value.length;
      downloads[name].loaded = Math.min(loaded, total);
      showProgress();
    }
    const bytes = new Uint8Array(loaded);
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.length;
    }
    downloads[name] = { loaded: loaded, total: loaded };
    showProgress();
    return bytes;
  }

  // ---- The save folder and the browser's storage ----
  // The game's folder lives in memory while the page runs. Each change set (the files the game
  // wrote in one frame) is copied at once into localStorage, which survives a tab closed a moment
  // later, and then into IndexedDB, the lasting copy, in one transaction with the folder's
  // generation: a write-back first checks that the stored generation is still the one this page
  // loaded or last wrote, and on a mismatch (another page wrote meanwhile) the page reloads the
  // newer save instead of writing over it. On load the newer of the two copies, by generation,
  // is the save. A lost database connection (the site's data cleared under the page) is reopened
  // and the write tried again; when it still fails the player is told.
  const dbName = 'parkidle-saves';
  const quickCopyKey = 'parkidle-save-copy';
  const retries = 3;
  let db = null;
  let generation = 0;        // of the folder as this page last read or wrote it
  let stopped = false;       // this page gave the game to another tab, or is reloading a newer save
  let syncing = false;
  let syncAgain = false;
  let syncQueued = false;
  let failedWrites = 0;      // write-backs in a row that failed
  const pageId = Math.random().toString(36).slice(2) + Date.now().toString(36);

  function openDatabase() {
    return new Promise(function (done, fail) {
      const request = indexedDB.open(dbName, 1);
      request.onupgradeneeded = function () {
        const created = request.result;
        if (!created.objectStoreNames.contains('files')) created.createObjectStore('files');
        if (!created.objectStoreNames.contains('meta')) created.createObjectStore('meta');
      };
      request.onsuccess = function () {
        const opened = request.result;
        // Cleared site data or a newer page's upgrade closes the connection: open it again next time.
        opened.onclose = function () { if (db === opened) db = null; };
        opened.onversionchange = function () { opened.close(); if (db === opened) db = null; };
        done(opened);
      };
      request.onerror = function () { fail(request.error); };
      request.onblocked = function () { fail(new Error('the browser storage is blocked by another page')); };
    });
  }
  async function database() {
    if (!db) db = await openDatabase();
    return db;
  }
  function transactionDone(transaction) {
    return new Promise(function (done, fail) {
      transaction.oncomplete = function () { done(); };
      transaction.onabort = function () { fail(transaction.error || new Error('the write was abandoned')); };
      transaction.onerror = function () { fail(transaction.error); };
    });
  }
  function requestResult(request) {
    return new Promise(function (done, fail) {
      request.onsuccess = function () { done(request.result); };
      request.onerror = function () { fail(request.error); };
    });
  }

  // Every file of the folder: path below it -> bytes.
  function readFolder(FS) {
    const files = {};
    (function walk(folder) {
      for (const name of FS.readdir(folder)) {
        if (name === '.' || name === '..') continue;
        const path = folder + '/' + name;
        const info = FS.lstat(path);
        if (FS.isDir(info.mode)) walk(path);
        else if (FS.isFile(info.mode)) files[path.slice(saveFolder.length + 1)] = FS.readFile(path);
      }
    })(saveFolder);
    return files;
  }
  function writeFolder(FS, files) {
    for (const name in files) {
      const parts = name.split('/');
      let folder = saveFolder;
      for (let i = 0; i < parts.length - 1; i++) {
        folder += '/' + parts[i];
        try { FS.mkdir(folder); } catch (e) { /* there already */ }
      }
      FS.writeFile(saveFolder + '/' + name, files[name]);
    }
  }
  function toBase64(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }
  function fromBase64(text) {
    const raw = atob(text);
    const bytes = new Uint8Array(raw.length);
    for (let i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }
  function readQuickCopy() {
    try {
      const stored = JSON.parse(localStorage.getItem(quickCopyKey) || 'null');
      if (!stored || typeof stored.generation !== 'number' || typeof stored.files !== 'object') return null;
      const files = {};
      for (const name in stored.files) files[name] = fromBase64(stored.files[name]);
      return { generation: stored.generation, page: stored.page, files: files };
    } catch (e) {
      console.warn('parkidle: the quick copy of the save is unreadable and is left aside', e);
      return null;
    }
  }
  function writeQuickCopy(next, files) {
    const encoded = {};
    for (const name in files) encoded[name] = toBase64(files[name]);
    try {
      localStorage.setItem(quickCopyKey, JSON.stringify({ generation: next, page: pageId, files: encoded }));
      return true;
    } catch (e) {
      console.warn('parkidle: no quick copy of the save (' + e.message + ')');
      return false;
    }
  }
  async function readDatabase() {
    const opened = await database();
    const transaction = opened.transaction(['files', 'meta'], 'readonly');
    const files = {};
    const keys = await requestResult(transaction.objectStore('files').getAllKeys());
    const values = await requestResult(transaction.objectStore('files').getAll());
    keys.forEach(function (key, i) { files[key] = new Uint8Array(values[i]); });
    const stored = await requestResult(transaction.objectStore('meta').get('generation'));
    return { generation: typeof stored === 'number' ? stored : 0, files: files };
  }

  // A newer save than this page's exists: show it instead of writing over it.
  function reloadNewer(why) {
    if (stopped) return;
    stopped = true;
    console.warn('parkidle: ' + why + '; loading it instead of writing over it');
    location.reload();
  }

  async function writeBack() {
    const FS = Module.FS;
    const files = readFolder(FS);
    const next = generation + 1;
    // Another page's newer quick copy means another page wrote since.
    const quick = readQuickCopy();
    if (quick && quick.page !== pageId && quick.generation > generation) {
      reloadNewer('another page saved the game (generation ' + quick.generation + ', this page has ' + generation + ')');
      return;
    }
    writeQuickCopy(next, files);
    for (let attempt = 0; ; attempt++) {
      try {
        const opened = await database();
        const transaction = opened.transaction(['files', 'meta'], 'readwrite');
        const finished = transactionDone(transaction);
        const meta = transaction.objectStore('meta');
        const stored = await requestResult(meta.get('generation'));
        if (typeof stored === 'number' && stored > generation) {
          transaction.abort();
          finished.catch(function () {});
          reloadNewer('the stored save is newer (generation ' + stored + ', this page has ' + generation + ')');
          return;
        }
        const store = transaction.objectStore('files');
        const keys = await requestResult(store.getAllKeys());
        for (const key of keys) if (!(key in files)) store.delete(key);
        for (const name in files) store.put(files[name], name);
        meta.put(next, 'generation');
        await finished;
        generation = next;
        figures.generation = next;
        figures.saves++;
        if (failedWrites > 0) showNotice(null);
        failedWrites = 0;
        return;
      } catch (error) {
        figures.savesFailed++;
        db = null;  // a closing or closed connection is opened afresh
        if (attempt + 1 >= retries) {
          failedWrites++;
          console.error('parkidle: progress cannot be saved (the browser storage: ' + (error && error.message) + ')');
          showNotice('Progress cannot be saved: the browser refused to store it (' + (error && error.message) +
                     '). The game keeps trying; keep this tab open, or keep a save code from the settings.');
          // The quick copy has this change set: the lasting copy has not.
          return;
        }
        await new Promise(function (done) { setTimeout(done, 100 * (attempt + 1)); });
      }
    }
  }

  function syncSaves() {
    syncQueued = false;
    if (stopped) return;
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    figures.writing = true;
    writeBack().catch(function (error) {
      console.error('parkidle: the save could not be written to the browser storage', error);
    }).then(function () {
      syncing = false;
      if (syncAgain && !stopped) {
        syncAgain = false;
        syncSaves();
      } else {
        figures.writing = syncQueued;
        if (!figures.writing) for (const waiting of whenWritten.splice(0)) waiting();
      }
    });
  }
  // Resolves once nothing is waiting to be written back.
  const whenWritten = [];
  function written() {
    return new Promise(function (done) {
      if (!figures.writing && !syncing) done();
      else whenWritten.push(done);
    });
  }
  function queueSync() {
    if (syncQueued || stopped) return;
    syncQueued = true;
    figures.writing = true;
    // After the game's frame: a save's journal and file are written back together. A write-back
    // started meanwhile (the page hidden, the game given away) has taken this change set along.
    queueMicrotask(function () { if (syncQueued) syncSaves(); });
  }
  function inSaveFolder(path) {
    return typeof path === 'string' && (path === saveFolder || path.startsWith(saveFolder + '/'));
  }
  function watchWrites(FS) {
    const byStream = ['write', 'ftruncate'];
    const byPath = ['rename', 'unlink', 'truncate', 'rmdir', 'mkdir'];
    for (const name of byStream) {
      const original = FS[name];
      FS[name] = function (stream) {
        const result = original.apply(this, arguments);
        const target = typeof stream === 'number' ? FS.getStream(stream) : stream;
        if (target && inSaveFolder(target.path)) queueSync();
        return result;
      };
    }
    for (const name of byPath) {
      const original = FS[name];
      FS[name] = function (path, other) {
        const result = original.apply(this, arguments);
        if (inSaveFolder(path) || inSaveFolder(other)) queueSync();
        return result;
      };
    }
  }

  // Saves of the page before this storage: the folder as Emscripten's IDBFS kept it.
  function readOldFolder() {
    return new Promise(function (done) {
      let request;
      try {
        request = indexedDB.open(saveFolder);
      } catch (e) {
        done(null);
        return;
      }
      request.onupgradeneeded = function () { request.transaction.abort(); };
      request.onerror = function () { done(null); };
      request.onsuccess = function () {
        const old = request.result;
        if (!old.objectStoreNames.contains('FILE_DATA')) {
          old.close();
          done(null);
          return;
        }
        const files = {};
        const cursor = old.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').openCursor();
        cursor.onsuccess = function () {
          const at = cursor.result;
          if (!at) {
            old.close();
            done(Object.keys(files).length ? { generation: 0, files: files } : null);
            return;
          }
          if (typeof at.key === 'string' && at.key.startsWith(saveFolder + '/') && at.value && at.value.contents)
            files[at.key.slice(saveFolder.length + 1)] = new Uint8Array(at.value.contents);
          at.continue();
        };
        cursor.onerror = function () { old.close(); done(null); };
      };
    });
  }

  async function loadSaves() {
    let lasting = null;
    try {
      lasting = await readDatabase();
    } catch (error) {
      console.error('parkidle: the saved game could not be read from the browser storage', error);
      db = null;
    }
    if (lasting && lasting.generation === 0 && !Object.keys(lasting.files).length) lasting = (await readOldFolder()) || lasting;
    const quick = readQuickCopy();
    // The newer by generation; the quick copy is the newer one when a tab closed mid-write.
    let chosen = lasting;
    if (quick && (!chosen || quick.generation > chosen.generation)) chosen = quick;
    if (chosen) {
      writeFolder(Module.FS, chosen.files);
      generation = chosen.generation;
    }
    figures.generation = generation;
    figures.loadedFrom = chosen === quick && quick ? 'quick copy' : 'database';
    return chosen !== lasting;  // the lasting copy is behind
  }

  function mountSaves() {
    const FS = Module.FS;
    FS.mkdir(saveFolder);
    Module.addRunDependency('saves');
    loadSaves().then(function (behind) {
      watchWrites(FS);
      if (behind) queueSync();
    }, function (error) {
      console.error('parkidle: the saved game could not be read', error);
      watchWrites(FS);
    }).then(function () { Module.removeRunDependency('saves'); });
  }

  // Leaving the page is the app going to the background: the game stores its leave time and
  // boost timers at once, and the folder is written back while the page can still run.
  let hidden = false;
  function setHidden(now) {
    if (now === hidden || stopped || !Module._parkidle_page_hidden || figures.started === null) return;
    hidden = now;
    Module._parkidle_page_hidden(now ? 1 : 0);
    if (now) syncSaves();
  }
  document.addEventListener('visibilitychange', function () {
    setHidden(document.visibilityState === 'hidden');
  });
  // A page on its way out (closed, reloaded, or kept in the back/forward cache) no longer says
  // it plays: a page opened meanwhile waits for the lock instead of showing "open elsewhere".
  let leaving = false;
  window.addEventListener('pagehide', function () { leaving = true; setHidden(true); });
  window.addEventListener('pageshow', function () {
    leaving = false;
    if (document.visibilityState !== 'hidden') setHidden(false);
  });

  // Browsers keep sound off until the player touches the page: the game opens its audio then.
  function startSound() {
    if (figures.started !== null && !stopped && Module._parkidle_start_sound) Module._parkidle_start_sound();
    const sdl = Module.SDL2;
    const context = sdl && sdl.audioContext;
    if (context && context.state === 'suspended') context.resume();
    if (context && context.state === 'running') {
      for (const kind of ['pointerdown', 'touchend', 'keydown']) document.removeEventListener(kind, startSound, true);
    }
  }
  for (const kind of ['pointerdown', 'touchend', 'keydown']) document.addEventListener(kind, startSound, true);

  // The page never scrolls, zooms or opens menus; every gesture is the game's.
  for (const kind of ['gesturestart', 'gesturechange', 'dblclick', 'contextmenu']) {
    document.addEventListener(kind, function (event) { event.preventDefault(); }, { passive: false });
  }
  document.addEventListener('touchmove', function (event) { event.preventDefault(); }, { passive: false });

  window.Module = {
    canvas: canvas,
    preRun: [mountSaves],
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      // The fonts' download reports itself as "Downloading data... (loaded/total)".
      const match = /\((\d+)\/(\d+)\)/.exec(text || '');
      if (match) {
        downloads.data = { loaded: Number(match[1]), total: Number(match[2]) };
        showProgress();
      }
    },
    instantiateWasm: function (imports, receive) {
      const compiled = instantiateProgram(imports);
      // The program compiles away from the page's thread meanwhile.
      const gl = probeWebGl2();
      if (!gl) {
        fail(noWebGl2);
        return {};
      }
      Module.parkidleSoftwareGl = gl.software;
      compiled.then(function (result) {
        figures.programReady = performance.now();
        receive(result.instance, result.module);
      }).catch(function (error) { fail('The game could not be loaded: ' + error.message); });
      return {};
    },
    parkidleStarted: function () {
      figures.started = performance.now();
      registerWorker();
      requestAnimationFrame(function () {
        requestAnimationFrame(function () {
          figures.firstFrame = performance.now();
          loading.classList.add('done');
        });
      });
    },
    parkidleFailed: fail,
    parkidleQuit: function () {
      syncSaves();
      written().then(function () { location.reload(); });
    },
    onAbort: function (what) { fail('The game stopped: ' + what); },
  };
  // The state of the running game as a player would read it (for the page's tests).
  window.parkidleState = function () {
    if (figures.started === null || !Module._parkidle_state) return null;
    return JSON.parse(Module.UTF8ToString(Module._parkidle_state()));
  };

  // The program is compiled as it downloads (the browser may also keep the compiled program
  // for the next visit); a copy of the download only counts its bytes for the progress bar. A
  // server that does not say application/wasm gets the program read whole, then compiled.
  let programDownload = null;
  async function instantiateProgram(imports) {
    const started = programDownload || fetch('parkidle.wasm', { credentials: 'same-origin' });
    const response = await started;
    if (!response.ok) throw new Error('parkidle.wasm: ' + response.status);
    const type = response.headers.get('Content-Type') || '';
    if (typeof WebAssembly.instantiateStreaming === 'function' && /^application\/wasm\b/.test(type)) {
      const counted = fetchWithProgress('parkidle.wasm', 'program', Promise.resolve(response.clone()))
        .then(function () { figures.programDownloaded = performance.now(); });
      const result = await WebAssembly.instantiateStreaming(response, imports);
      await counted;
      return result;
    }
    const bytes = await fetchWithProgress('parkidle.wasm', 'program', Promise.resolve(response));
    figures.programDownloaded = performance.now();
    return WebAssembly.instantiate(bytes, imports);
  }

  function loadGame() {
    // The program's download starts with the script's, not once the script has run.
    programDownload = fetch('parkidle.wasm', { credentials: 'same-origin' });
    programDownload.catch(function () {});  // reported when the program is instantiated
    const script = document.createElement('script');
    script.src = 'parkidle.js';
    script.onerror = function () { fail('The game could not be loaded. Check the connection and reload the page.'); };
    document.body.appendChild(script);
  }

  // ---- One game at a time ----
  // Only the page that holds the game's lock runs it: a second tab or window says the game is
  // open elsewhere and offers to play here, which makes the page playing save, stop and let go.
  const lockName = 'parkidle-game';
  const channel = 'BroadcastChannel' in window ? new BroadcastChannel('parkidle') : null;
  const elsewhere = document.getElementById('elsewhere');
  let releaseLock = null;
  let running = false;

  function showElsewhere(text) {
    loading.classList.add('done');
    elsewhere.querySelector('.text').textContent = text;
    elsewhere.hidden = false;
    figures.elsewhere = true;
  }
  // The game runs for as long as the lock is held; giving the game away lets the lock go.
  function runHoldingLock() {
    running = true;
    loadGame();
    return new Promise(function (done) { releaseLock = done; });
  }
  function playWithLock() {
    return navigator.locks.request(lockName, function () {
      elsewhere.hidden = true;
      figures.elsewhere = false;
      if (running) return null;
      loading.classList.remove('done');
      return runHoldingLock();
    });
  }
  // Asks the page playing to give the game away, and plays once it has.
  function takeGame() {
    if (channel) channel.postMessage({ type: 'take', page: pageId });
    playWithLock();
  }
  // Another page asked for the game: the save is written, the game stops, the lock goes.
  async function giveAway() {
    if (!running || stopped) return;
    if (Module._parkidle_page_hidden && figures.started !== null) Module._parkidle_page_hidden(1);
    syncSaves();
    await written();
    stopped = true;
    if (Module.pauseMainLoop) Module.pauseMainLoop();
    showElsewhere('The game is now open in another tab or window.');
    if (releaseLock) releaseLock();
    figures.gaveAway = true;
  }
  let answered = false;
  if (channel) {
    channel.onmessage = function (event) {
      const data = event.data || {};
      if (data.page === pageId) return;
      if (data.type === 'take') giveAway();
      if (data.type === 'who' && running && !stopped && !leaving) channel.postMessage({ type: 'here', page: pageId });
      if (data.type === 'here') answered = true;
    };
  }
  // The lock is held: by a page that plays (it answers), or by one still closing (a reload, a
  // tab just closed), whose lock comes free in a moment.
  function whoPlays() {
    if (!channel) {
      showElsewhere('The game is open in another tab or window.');
      return;
    }
    answered = false;
    channel.postMessage({ type: 'who', page: pageId });
    setTimeout(function () {
      if (answered) showElsewhere('The game is open in another tab or window.');
      else playWithLock();
    }, 500);
  }
  document.getElementById('play-here').addEventListener('click', function () {
    if (running) {
      // This page gave the game away: start it afresh here, from the newest save.
      sessionStorage.setItem('parkidle-take', '1');
      location.reload();
      return;
    }
    takeGame();
  });

  if (!navigator.locks) {
    loadGame();  // a browser without Web Locks: one page cannot tell another, so it just plays
  } else if (sessionStorage.getItem('parkidle-take') === '1') {
    sessionStorage.removeItem('parkidle-take');
    takeGame();
  } else {
    navigator.locks.request(lockName, { ifAvailable: true }, function (lock) {
      if (!lock) {
        whoPlays();
        return null;
      }
      return runHoldingLock();
    });
  }

  // Offline play: the service worker keeps every file of the page. It is registered once the
  // game runs, so the files it keeps come from the browser's own cache (the server's ETags make
  // that a check, not a second download).
  function registerWorker() {
    if (!('serviceWorker' in navigator) || !(location.protocol === 'https:' || location.hostname === '127.0.0.1' ||
                                             location.hostname === 'localhost')) return;
    navigator.serviceWorker.register('sw.js').catch(function (error) {
      console.warn('parkidle: no offline play: ' + error.message);
    });
  }

  // ---- Keeping the save, installing the game ----
  // At the first purchase the page asks the browser to keep its storage (browsers may otherwise
  // clear it, Safari after a week without a visit). When the browser says no, the settings panel
  // says so and offers the save code as a backup.
  const extra = document.getElementById('settings-extra');
  const mayBeCleared = document.getElementById('may-be-cleared');
  const installButton = document.getElementById('install');
  const iosHint = document.getElementById('ios-install');
  figures.persisted = null;
  async function askToKeep() {
    if (!navigator.storage || !navigator.storage.persist) return;
    try {
      figures.persisted = (await navigator.storage.persisted()) || (await navigator.storage.persist());
    } catch (e) {
      figures.persisted = false;
    }
    figures.persistAsked = true;
    mayBeCleared.hidden = figures.persisted;
  }
  Module.parkidleFirstPurchase = askToKeep;
  document.getElementById('keep-code').addEventListener('click', function () {
    if (figures.started !== null && !stopped) Module._parkidle_export_save_code();
  });

  let installPrompt = null;
  window.addEventListener('beforeinstallprompt', function (event) {
    event.preventDefault();  // offered from the settings instead of the browser's own bar
    installPrompt = event;
    installButton.hidden = false;
  });
  window.addEventListener('appinstalled', function () {
    installPrompt = null;
    installButton.hidden = true;
  });
  installButton.addEventListener('click', async function () {
    if (!installPrompt) return;
    const asked = installPrompt;
    installPrompt = null;
    installButton.hidden = true;
    asked.prompt();
    figures.installChoice = (await asked.userChoice).outcome;
  });
  // Safari on iPhone and iPad installs only through its Share menu.
  const ios = /iPad|iPhone|iPod/.test(navigator.userAgent) ||
              (navigator.platform === 'MacIntel' && navigator.maxTouchPoints > 1);
  const standalone = navigator.standalone === true || matchMedia('(display-mode: fullscreen)').matches ||
                     matchMedia('(display-mode: standalone)').matches;
  iosHint.hidden = !(ios && !standalone);

  // The browser's rows show under the game's settings panel while it is open.
  setInterval(function () {
    const open = !stopped && figures.started !== null && Module._parkidle_settings_open() === 1;
    const anything = !mayBeCleared.hidden || !installButton.hidden || !iosHint.hidden;
    extra.hidden = !(open && anything);
  }, 250);

  // The canvas follows its own box, not only the window: safe-area insets or the page's layout
  // may change its size without a window resize, and the game then re-reads its drawing size.
  if ('ResizeObserver' in window) {
    let last = '';
    new ResizeObserver(function () {
      const size = canvas.clientWidth + 'x' + canvas.clientHeight;
      if (size === last) return;
      last = size;
      window.dispatchEvent(new Event('resize'));
    }).observe(canvas);
  }

})();
