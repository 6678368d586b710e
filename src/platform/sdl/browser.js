// The browser's own calls behind platform/sdl/browser.h, as an emscripten JavaScript library
// (linked with --js-library). Module.kestrilo (web/shell.js) holds the page's side: the
// storage sync and the canvas picture.
mergeInto(LibraryManager.library, {
  // SDL's web audio calls these without saying so to the linker.
  kes_sdl_audio_deps__deps: ['$autoResumeAudioContext', '$dynCall'],
  kes_sdl_audio_deps: function () {},

  kes_reduced_motion: function () {
    return (typeof matchMedia === 'function' &&
      matchMedia('(prefers-reduced-motion: reduce)').matches) ? 1 : 0;
  },

  kes_vibrate: function (ms) {
    if (typeof navigator.vibrate !== 'function') return 0;
    try { return navigator.vibrate(ms) ? 1 : 0; } catch (e) { return 0; }
  },

  kes_online: function () { return navigator.onLine ? 1 : 0; },

  kes_open_tab: function (url) {
    return window.open(UTF8ToString(url), '_blank', 'noopener') === null ? 0 : 1;
  },

  kes_open_file_tab__deps: ['$FS'],
  kes_open_file_tab: function (path) {
    try {
      const text = FS.readFile(UTF8ToString(path), { encoding: 'utf8' });
      const url = URL.createObjectURL(new Blob([text], { type: 'text/html' }));
      return window.open(url, '_blank') === null ? 0 : 1;
    } catch (e) {
      return 0;
    }
  },

  // Answers through _kes_share_done(id, ok) once the browser knows: the share sheet closed
  // after sharing, or the clipboard took the text (a cancelled sheet or a refused permission
  // answers 0).
  kes_share: function (subject, text, id) {
    const s = UTF8ToString(subject), t = UTF8ToString(text);
    const done = function (ok) { Module['_kes_share_done'](id, ok ? 1 : 0); };
    const failed = function (e) { console.log('share: ' + e); done(false); };
    try {
      if (typeof navigator.share === 'function') {
        navigator.share({ title: s, text: t }).then(function () { done(true); }, failed);
      } else if (navigator.clipboard && typeof navigator.clipboard.writeText === 'function') {
        navigator.clipboard.writeText(t).then(
          function () { console.log('share: on the clipboard'); done(true); }, failed);
      } else {
        failed('no share sheet and no clipboard');
      }
    } catch (e) {
      failed(e);
    }
  },

  kes_sync: function () { Module.kestrilo.sync(); },

  kes_canvas_size: function (w, h) {
    const c = Module.canvas;
    if (!c || c.width <= 0 || c.height <= 0) return 0;
    HEAP32[w >> 2] = c.width;
    HEAP32[h >> 2] = c.height;
    return 1;
  },

  // The frame loop's requests (platform/sdl/web_runner.cpp): the next animation frame, or a
  // timer that ends in one, so that a screen at its slow rate keeps the browser's frame
  // machinery still between its frames. Input, a resize, focus, the back gesture or the page's
  // visibility cut the timer short: the game answers them in the next animation frame.
  $kesFrames: {
    frame: 0,  // the animation frame asked for
    timer: 0,  // the timer that asks for one
    stopped: false,
    run: function () {
      kesFrames.frame = 0;
      if (!kesFrames.stopped) Module['_kes_animation_frame']();
    },
    ask: function () {
      kesFrames.timer = 0;
      if (!kesFrames.frame && !kesFrames.stopped) kesFrames.frame = requestAnimationFrame(kesFrames.run);
    },
    wake: function () {
      if (!kesFrames.timer) return;
      clearTimeout(kesFrames.timer);
      kesFrames.ask();
    },
    watch: function () {
      const types = ['touchstart', 'touchmove', 'touchend', 'touchcancel', 'mousedown', 'mousemove',
        'mouseup', 'wheel', 'keydown', 'keyup', 'focus', 'blur', 'resize', 'orientationchange',
        'popstate'];
      for (const type of types) {
        window.addEventListener(type, kesFrames.wake, { capture: true, passive: true });
      }
      document.addEventListener('visibilitychange', kesFrames.wake);
      kesFrames.watch = null;
    },
  },

  kes_next_frame__deps: ['$kesFrames'],
  kes_next_frame: function (ms) {
    if (kesFrames.watch) kesFrames.watch();
    if (kesFrames.timer) clearTimeout(kesFrames.timer);
    kesFrames.timer = 0;
    if (ms < 0) {
      kesFrames.stopped = true;
      if (kesFrames.frame) cancelAnimationFrame(kesFrames.frame);
      kesFrames.frame = 0;
    } else if (ms > 0) {
      kesFrames.timer = setTimeout(kesFrames.ask, ms);
    } else {
      kesFrames.ask();
    }
  },

  kes_put_pixels: function (p, width, height, x, y, w, h) {
    Module.kestrilo.put(p, width, height, x, y, w, h);
  },
});
