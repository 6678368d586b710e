// The page's side of the web build: the saved game's folder in the browser's persistent
// storage (IndexedDB), the canvas picture the game puts, the back gesture, and sound that
// starts at the first touch. kestrilo.js (emscripten's output) reads `Module` from here.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');
  const SAVED = '/kestrilo';

  // Writes of the saved game: one at a time; asked for meanwhile, one more after it.
  let syncing = false;
  let again = false;
  let finish = null;  // ends the write under way, once
  function sync() {
    if (typeof FS === 'undefined' || !FS.syncfs) return;
    if (syncing) { again = true; return; }
    syncing = true;
    let answered = false;
    finish = function (err) {
      if (answered) return;
      answered = true;
      finish = null;
      syncing = false;
      if (err) console.error('kestrilo: the saved game could not be written: ' + err);
      else kestrilo.syncs++;
      // The game tells the player when saving stops and when it works again.
      const full = err && (err.name === 'QuotaExceededError' || /quota/i.test(String(err)));
      if (Module._kes_sync_done) Module._kes_sync_done(err ? (full ? 1 : 2) : 0);
      if (again) { again = false; sync(); }
    };
    FS.syncfs(false, finish);
  }

  // A write the browser's storage gives up on (full at its commit, or aborted) ends its
  // transaction with an abort, which emscripten's IDBFS never answers: without this the write
  // would stay under way for good and nothing would be saved again.
  function watchAborts(db) {
    if (!db || db.kestriloWatched) return;
    db.kestriloWatched = true;
    const transaction = db.transaction;
    db.transaction = function () {
      const t = transaction.apply(db, arguments);
      t.addEventListener('abort', function () {
        if (finish) finish(t.error || new DOMException('the write was aborted', 'AbortError'));
      });
      return t;
    };
  }

  // The picture the game draws, put onto the canvas one changed rectangle at a time. The
  // picture is opaque; an opaque canvas ({alpha: false}) costs the browser's compositor more
  // for each changed frame here, so the context keeps its default.
  let ctx = null;
  let image = null;
  function put(pointer, width, height, x, y, w, h) {
    if (!ctx) ctx = canvas.getContext('2d');
    const heap = Module.HEAPU8.buffer;
    if (!image || image.width !== width || image.height !== height ||
        image.data.buffer !== heap || image.data.byteOffset !== pointer) {
      image = new ImageData(new Uint8ClampedArray(heap, pointer, width * height * 4), width, height);
    }
    ctx.putImageData(image, 0, 0, x, y, w, h);
    kestrilo.puts++;
  }

  // puts: rectangles put so far (the tests wait for the first); syncs: writes of the saved
  // game that completed.
  const kestrilo = { sync: sync, put: put, puts: 0, syncs: 0 };
  window.Module = {
    canvas: canvas,
    arguments: [location.search],
    kestrilo: kestrilo,
    preRun: [function () {
      const getDB = IDBFS.getDB;
      IDBFS.getDB = function (name, callback) {
        getDB(name, function (err, db) { watchAborts(db); callback(err, db); });
      };
      FS.mkdir(SAVED);
      FS.mount(IDBFS, {}, SAVED);
      addRunDependency('saved-game');
      FS.syncfs(true, function (err) {
        if (err) console.error('kestrilo: the saved game could not be read: ' + err);
        removeRunDependency('saved-game');
      });
    }],
    onRuntimeInitialized: function () { status.remove(); },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
  };

  // Ask the browser to keep the saved game when space runs short.
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then(function (kept) {
      console.log('kestrilo: persistent storage ' + (kept ? 'granted' : 'not granted'));
    });
  }

  // Hidden or closed: the last frames' commits go out now (the frames stop while hidden).
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') sync();
  });
  window.addEventListener('pagehide', sync);

  // The back gesture or button: a history entry of our own is taken back, which the game
  // hears as its back key, and put again so the page is never left by surprise.
  history.pushState({ kestrilo: true }, '');
  window.addEventListener('popstate', function () {
    history.pushState({ kestrilo: true }, '');
    if (Module._kes_back) Module._kes_back();
  });

  // Browsers start sound only from a touch, a click or a key; that touch still reaches the game.
  function startSound() {
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended') audio.resume();
  }
  for (const type of ['touchstart', 'touchend', 'mousedown', 'keydown']) {
    window.addEventListener(type, startSound, { capture: true, passive: true });
  }
})();
