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
    loading.classList.add('done');
    message.textContent = text;
    message.hidden = false;
  }

  function webGl2() {
    try {
      return !!document.createElement('canvas').getContext('webgl2');
    } catch (e) {
      return false;
    }
  }
  if (typeof WebAssembly !== 'object') {
    fail('This browser cannot run the game: it has no WebAssembly. A current Chrome, Firefox, Safari or Edge can.');
    return;
  }
  if (!webGl2()) {
    fail('This browser cannot show the game: it has no WebGL 2, or it is turned off. ' +
         'A current Chrome, Firefox, Safari or Edge can, with hardware acceleration on.');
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

  async function fetchWithProgress(url, name) {
    const response = await fetch(url, { credentials: 'same-origin' });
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

  // The save folder goes back to IndexedDB after every change of a file in it, one write-back at
  // a time; IndexedDB takes each write-back in one transaction, so it holds the folder as it was
  // before or after, never half of it, as the files themselves are written crash-safe by the game.
  let syncing = false;
  let syncAgain = false;
  let syncQueued = false;
  function syncSaves() {
    syncQueued = false;
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    figures.writing = true;
    Module.FS.syncfs(false, function (error) {
      syncing = false;
      if (error) {
        figures.savesFailed++;
        console.error('parkidle: the save could not be written to the browser storage', error);
      } else {
        figures.saves++;
      }
      if (syncAgain) {
        syncAgain = false;
        syncSaves();
      } else {
        figures.writing = syncQueued;
      }
    });
  }
  function queueSync() {
    if (syncQueued) return;
    syncQueued = true;
    figures.writing = true;
    // After the game's frame: a save's journal and file are written back together.
    queueMicrotask(syncSaves);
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

  function mountSaves() {
    const FS = Module.FS;
    FS.mkdir(saveFolder);
    FS.mount(FS.filesystems.IDBFS, {}, saveFolder);
    Module.addRunDependency('saves');
    FS.syncfs(true, function (error) {
      if (error) console.error('parkidle: the saved game could not be read from the browser storage', error);
      watchWrites(FS);
      Module.removeRunDependency('saves');
    });
  }

  // Leaving the page is the app going to the background: the game stores its leave time and
  // boost timers at once, and the folder is written back while the page can still run.
  let hidden = false;
  function setHidden(now) {
    if (now === hidden || !Module._parkidle_page_hidden || figures.started === null) return;
    hidden = now;
    Module._parkidle_page_hidden(now ? 1 : 0);
    if (now) syncSaves();
  }
  document.addEventListener('visibilitychange', function () {
    setHidden(document.visibilityState === 'hidden');
  });
  window.addEventListener('pagehide', function () { setHidden(true); });
  window.addEventListener('pageshow', function () {
    if (document.visibilityState !== 'hidden') setHidden(false);
  });

  // Browsers keep sound off until the player touches the page.
  function startSound() {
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
      fetchWithProgress('parkidle.wasm', 'program')
        .then(function (bytes) { return WebAssembly.instantiate(bytes, imports); })
        .then(function (result) { receive(result.instance, result.module); })
        .catch(function (error) { fail('The game could not be loaded: ' + error.message); });
      return {};
    },
    parkidleStarted: function () {
      figures.started = performance.now();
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
      const reload = function () {
        if (figures.writing) setTimeout(reload, 50);
        else location.reload();
      };
      reload();
    },
    onAbort: function (what) { fail('The game stopped: ' + what); },
  };
  // The state of the running game as a player would read it (for the page's tests).
  window.parkidleState = function () {
    if (!Module._parkidle_state) return null;
    return JSON.parse(Module.UTF8ToString(Module._parkidle_state()));
  };

  const script = document.createElement('script');
  script.src = 'parkidle.js';
  script.onerror = function () { fail('The game could not be loaded. Check the connection and reload the page.'); };
  document.body.appendChild(script);

  if ('serviceWorker' in navigator && (location.protocol === 'https:' || location.hostname === '127.0.0.1' ||
                                       location.hostname === 'localhost')) {
    navigator.serviceWorker.register('sw.js').catch(function (error) {
      console.warn('parkidle: no offline play: ' + error.message);
    });
  }
})();
