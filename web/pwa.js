// The page's side of Kestrilo as an installed app: the browser's own gestures kept off the
// game, the screen kept on while a round runs, a splash while the game starts, and the service
// worker that lets the game start with no connection. Loaded at the top of the page's body,
// before the game; the game calls kestriloPwa.keepAwake(on).
(() => {
  'use strict';

  // No long-press menu, selection, drag, double-tap or pinch zoom, pull-to-refresh or bounce.
  // pwa.css says the same where the browser reads it; these cover the browsers that do not.
  // Only the browser's default actions are stopped: the game still sees every event.
  const stop = event => { if (event.cancelable) event.preventDefault(); };
  for (const type of ['contextmenu', 'selectstart', 'dragstart', 'gesturestart', 'dblclick'])
    document.addEventListener(type, stop, { passive: false });
  document.addEventListener('touchmove', stop, { passive: false });

  // The screen wake lock: asked for while a round runs, released in the menus. The browser
  // drops it when the page is hidden; it is asked for again when the page shows while wanted.
  let wanted = false, lock = null, asking = false;
  const release = () => {
    const held = lock;
    lock = null;
    if (held) held.release().catch(() => {});
  };
  const acquire = async () => {
    if (!wanted || lock || asking || !('wakeLock' in navigator) || document.visibilityState !== 'visible') return;
    asking = true;
    try {
      const got = await navigator.wakeLock.request('screen');
      got.addEventListener('release', () => { if (lock === got) lock = null; });
      lock = got;
      if (!wanted) release();
    } catch (err) {
      // Refused (a battery saver, a policy): the screen may dim, nothing else changes.
      console.info('kestrilo: the screen may dim:', err && err.message);
    } finally {
      asking = false;
    }
  };
  document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'visible') acquire(); });

  // Taps the browser delivered to the page, for the tests to hold beside the game's own count.
  let pageTaps = 0;
  document.addEventListener('touchstart', event => { pageTaps += event.changedTouches.length; },
                            { passive: true, capture: true });

  window.kestriloPwa = {
    keepAwake(on) {
      wanted = Boolean(on);
      if (wanted) acquire(); else release();
    },
    awake: () => lock !== null,
    wantsAwake: () => wanted,
    pageTaps: () => pageTaps,
  };

  // What shows while the game loads and paints its first frame: the icon's night sky and
  // rocket, drawn by the page at once, over the game's canvas until the game has put its
  // first picture there. It takes no touches.
  const splash = document.createElement('canvas');
  splash.id = 'splash';
  splash.setAttribute('aria-hidden', 'true');
  document.body.appendChild(splash);
  const ratio = window.devicePixelRatio || 1;
  splash.width = Math.round(innerWidth * ratio);
  splash.height = Math.round(innerHeight * ratio);
  const paint = splash.getContext('2d', { alpha: false });
  const sky = paint.createLinearGradient(0, 0, 0, splash.height);
  sky.addColorStop(0, '#0e1022');
  sky.addColorStop(1, '#2a6774');
  paint.fillStyle = sky;
  paint.fillRect(0, 0, splash.width, splash.height);
  const rocket = new Image();
  rocket.onload = () => {
    if (!splash.isConnected) return;
    const side = Math.min(splash.width, splash.height) * 0.5;
    paint.drawImage(rocket, (splash.width - side) / 2, (splash.height - side) / 2, side, side);
  };
  rocket.src = 'icons/icon-maskable-512.png';
  const shown = performance.now();
  const lift = () => {
    const k = window.Module && window.Module.kestrilo;
    if ((k && k.puts > 0) || performance.now() - shown > 60000) splash.remove();
    else requestAnimationFrame(lift);
  };
  requestAnimationFrame(lift);

  // Registered once the game runs (or 10 s after the page loaded), so that the worker's
  // download of the build never competes with the first start's.
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  let registered = false;
  const register = () => {
    if (registered) return;
    registered = true;
    navigator.serviceWorker.register('sw.js').catch(err => console.warn('kestrilo: no offline play:', err && err.message));
  };
  const whenRunning = () => {
    const started = performance.now();
    const look = () => {
      if ((window.Module && window.Module.calledRun) || performance.now() - started > 10000) register();
      else setTimeout(look, 100);
    };
    look();
  };
  if (document.readyState === 'complete') whenRunning();
  else window.addEventListener('load', whenRunning);
})();
