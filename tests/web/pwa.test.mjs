// The web build as an installed app, in a real browser: installable, offline after one visit,
// a new build taken up whole at the next start, the browser's gestures kept off the game, and a
// fast run of taps reaching the game one for one.
//   node --test tests/web/pwa.test.mjs      (KESTRILO_WEB_DIR: the build, default build/web)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { gameTaps, launch, phonePage, sleep, start, waitForOffline } from './browser.mjs';
import { serve } from './static_server.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const built = path.resolve(process.env.KESTRILO_WEB_DIR || path.join(root, 'build/web'));
let tmp;

before(() => {
  assert.ok(fs.existsSync(path.join(built, 'sw.js')), `no web build with its service worker in ${built} (scripts/web.sh)`);
  tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'kestrilo-pwa-'));
});
after(() => fs.rmSync(tmp, { recursive: true, force: true }));

// Runs body(page, server) on a phone's page of the build, after the first visit has installed
// the build's worker and cache.
async function afterOneVisit(body) {
  const server = await serve(built);
  const browser = await launch();
  try {
    const page = await phonePage(browser);
    await start(page, server.url);
    await waitForOffline(page);
    await body(page, server);
  } finally {
    await browser.close();
    await server.close();
  }
}

test('Chromium finds the page installable: manifest, icons and service worker', async () => {
  await afterOneVisit(async page => {
    const cdp = await page.createCDPSession();
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.orientation, 'portrait');
    for (const icon of manifest.icons) {
      const size = await page.evaluate(async src => {
        const img = new Image();
        img.src = src;
        await img.decode();
        return `${img.naturalWidth}x${img.naturalHeight}`;
      }, icon.src);
      assert.equal(size, icon.sizes, icon.src);
    }
  });
});

test('after one visit the game starts and plays with the server gone', async () => {
  const server = await serve(built);
  const browser = await launch();
  try {
    let page = await phonePage(browser);
    await start(page, server.url);
    await waitForOffline(page);
    const url = server.url;
    await page.close();
    await server.close();

    page = await phonePage(browser);
    await page.setOfflineMode(true);
    await start(page, url + '?from=home-screen');
    const before = await gameTaps(page);
    await page.touchscreen.tap(180, 320);
    await page.waitForFunction(n => window.Module._kestrilo_page_taps() > n, { timeout: 5000 }, before);
    const failed = await page.evaluate(() => performance.getEntriesByType('resource')
      .filter(e => e.responseStatus >= 400 || (e.transferSize === 0 && e.decodedBodySize === 0 && e.duration === 0))
      .map(e => e.name));
    assert.deepEqual(failed.filter(n => !n.endsWith('favicon.ico')), []);
    // A repeat start reads the game's files unpacked from the worker's cache (the browser keeps
    // compiled code only for a file read by its address), never the packed ones.
    const read = await page.evaluate(() => performance.getEntriesByType('resource')
      .map(e => new URL(e.name).pathname.split('/').pop()));
    for (const name of ['kestrilo.wasm', 'kestrilo.data', 'kestrilo.js']) {
      assert.ok(read.includes(name) && !read.includes(name + '.z'), `${name}: ${read.join(' ')}`);
    }
  } finally {
    await browser.close();
  }
});

// Two builds that differ in every file a page loads at start, each page of them saying which
// build it is in every file; the second is deployed while the first is installed.
function twoBuilds() {
  const builds = {};
  for (const name of ['first', 'second']) {
    const dir = path.join(tmp, name);
    fs.cpSync(built, dir, { recursive: true });
    const index = path.join(dir, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<head>', `<head><!-- build:${name} -->`));
    fs.appendFileSync(path.join(dir, 'pwa.js'), `\n// build:${name}\n`);
    fs.appendFileSync(path.join(dir, 'pwa.css'), `\n/* build:${name} */\n`);
    execFileSync(path.join(root, 'scripts/pwa.sh'), ['--stamp', dir], { stdio: 'ignore' });
    builds[name] = dir;
  }
  // Deployed later: a minute newer, as a server that answers by whole seconds must see it.
  const later = Date.now() / 1000 + 60;
  for (const f of fs.readdirSync(builds.second, { recursive: true })) {
    fs.utimesSync(path.join(builds.second, f), later, later);
  }
  return builds;
}

// Which build each file of a started page came from (the page's answers, through its worker).
const buildsSeen = page => page.evaluate(async () => {
  const mark = text => (/build:(\w+)/.exec(text) || [])[1];
  const [js, css] = await Promise.all(['pwa.js', 'pwa.css'].map(async f => (await fetch(f)).text()));
  return { page: mark(document.documentElement.outerHTML), js: mark(js), css: mark(css),
           caches: (await caches.keys()).filter(k => k !== 'kestrilo-meta').length };
});

test('a new build is taken up whole at the next start, and the old cache goes', async () => {
  const builds = twoBuilds();
  const server = await serve(builds.first);
  const browser = await launch();
  try {
    let page = await phonePage(browser);
    await start(page, server.url);
    await waitForOffline(page);
    await page.close();

    // Deployed: the start that finds it still plays the build it had, whole.
    server.setRoot(builds.second);
    page = await phonePage(browser);
    await start(page, server.url);
    assert.deepEqual(await buildsSeen(page), { page: 'first', js: 'first', css: 'first', caches: 1 });
    await page.waitForFunction(async () => (await caches.keys()).length >= 3, { timeout: 90000, polling: 200 })
      .catch(() => assert.fail('the second build was never installed beside the first'));

    // The next start (here a reload, the old page still open while the new one loads) is the
    // new build in every file, with the server gone, and the old cache is removed once no page
    // uses it.
    await server.close();
    await page.setOfflineMode(true);
    await start(page, server.url + '?again');
    await page.waitForFunction(async () => (await caches.keys()).length === 2, { timeout: 10000, polling: 200 });
    assert.deepEqual(await buildsSeen(page), { page: 'second', js: 'second', css: 'second', caches: 1 });
  } finally {
    await browser.close();
    await server.close();
  }
});

// A page starting on the older build prunes while a newer one may be half-way through its
// install: a cache being written is kept (else the build would be marked complete with no files),
// one left over from an install that stopped long ago goes.
test('a start never removes the cache of a build whose install is still writing it', async () => {
  await afterOneVisit(async (page, server) => {
    await page.evaluate(async () => {
      const meta = await caches.open('kestrilo-meta');
      const mark = (build, at) => meta.put(new Request(new URL('__meta/installing/' + build, location.href)),
        new Response(String(at)));
      for (const build of ['writing', 'stopped', 'left']) await (await caches.open('kestrilo-' + build)).put('x', new Response('x'));
      await mark('writing', Date.now());
      await mark('stopped', Date.now() - 60 * 60 * 1000);
    });
    await start(page, server.url + '?pruned');
    await page.waitForFunction(async () => !(await caches.keys()).includes('kestrilo-left'), { timeout: 10000, polling: 200 })
      .catch(() => assert.fail('a cache no page uses was not removed'));
    const left = await page.evaluate(async () => (await caches.keys()).filter(k => /writing|stopped/.test(k)));
    assert.deepEqual(left, ['kestrilo-writing']);
  });
});

test('the browser keeps its own gestures off the game, and 20 taps at 100 ms are 20 taps', async () => {
  const server = await serve(built);
  const browser = await launch();
  try {
    const page = await phonePage(browser);
    await start(page, server.url);
    const looks = await page.evaluate(() => {
      const canvas = document.querySelector('canvas');
      const s = getComputedStyle(document.body), c = getComputedStyle(canvas);
      const menu = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
      canvas.dispatchEvent(menu);
      return { touch: [s.touchAction, c.touchAction], overscroll: s.overscrollBehaviorY, select: s.userSelect,
               menu: menu.defaultPrevented, viewport: document.querySelector('meta[name=viewport]').content };
    });
    assert.deepEqual(looks.touch, ['none', 'none']);
    assert.equal(looks.overscroll, 'none');
    assert.equal(looks.select, 'none');
    assert.ok(looks.menu, 'the long-press menu is not stopped');
    assert.match(looks.viewport, /viewport-fit=cover/);

    const before = await gameTaps(page);
    for (let i = 0; i < 20; ++i) {
      await page.touchscreen.tap(180, 560);
      await sleep(100);
    }
    await sleep(300);
    assert.equal(await gameTaps(page) - before, 20);
    const scroll = await page.evaluate(() => [scrollX, scrollY, visualViewport.scale]);
    assert.deepEqual(scroll, [0, 0, 1]);
  } finally {
    await browser.close();
    await server.close();
  }
});

test('the screen is kept on while a round runs, and let go on the game-over screen and in the menu', async () => {
  const { press, waitControl, controlAt } = await import('./phone.mjs');
  const server = await serve(built);
  const browser = await launch();
  try {
    const page = await phonePage(browser);
    await start(page, server.url);
    const wanted = () => page.evaluate(() => window.kestriloPwa.wantsAwake());
    await waitControl(page, 'GDPR.Accept');
    await press(page, 'GDPR.Accept');
    await waitControl(page, 'UI.TutorialButton');
    await press(page, 'UI.TutorialButton');
    await waitControl(page, 'UI.StartGame');
    assert.equal(await wanted(), false, 'in the menu');
    await press(page, 'UI.StartGame');
    await sleep(1000);
    assert.equal(await wanted(), true, 'in the round');
    let over = false;
    for (let i = 0; i < 60 && !over; ++i) {
      await page.touchscreen.tap(180, 320);
      await sleep(600);
      over = (await controlAt(page, 'UI.RestartGame')) !== null;
    }
    assert.ok(over, 'the round ended');
    assert.equal(await wanted(), false, 'on the game-over screen');
  } finally {
    await browser.close();
    await server.close();
  }
});
