// The web build in a real browser with a phone's profile, checked by what a player sees: the
// first launch's frame against the headless runner's picture of the same frame, a round played
// by touches, saves that survive a reload and a closed tab, the back gesture, a hidden page.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {
  BASE, launch, phoneTab, open, sleep, press, waitControl, controlAt, store, canvasPixels,
  canvasHash, shownText, waitText,
} from './phone.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

// Each test in a fresh profile of its own: an empty saved game, as on a first launch.
async function freshPhone(t) {
  const context = await browser.createBrowserContext();
  const errors = [];
  t.after(async () => {
    await context.close();
    assert.deepEqual(errors, [], 'the page threw');
  });
  return { context, errors, page: await phoneTab(context, errors) };
}

// The same seed and clock as the headless runner's defaults, frames of 1/60 s, one frame.
const FIRST_FRAME = '?seed=1&clock=01%2F01%2F2027+12%3A00%3A00&fixed=1&frames=1';

test('the first frame shows the consent dialog, as the headless runner draws it', async (t) => {
  const { page } = await freshPhone(t);
  await open(page, FIRST_FRAME);
  await sleep(300);
  const shot = await canvasPixels(page);
  assert.equal(shot.width, 720);
  assert.equal(shot.height, 1280);
  // The reference picture (the runner's --screenshot of frame 1), decoded by the browser itself.
  const png = fs.readFileSync(process.env.KESTRILO_WEB_REFERENCE).toString('base64');
  const diff = await page.evaluate(async (b64, game) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const ctx = c.getContext('2d');
    ctx.drawImage(img, 0, 0);
    const ref = ctx.getImageData(0, 0, c.width, c.height).data;
    let sum = 0, far = 0;
    for (let i = 0; i < ref.length; i += 4) {
      let worst = 0;
      for (let k = 0; k < 3; ++k) {
        const d = Math.abs(ref[i + k] - game[i + k]);
        sum += d;
        worst = Math.max(worst, d);
      }
      if (worst > 48) ++far;
    }
    return { width: c.width, height: c.height, mean: sum / (ref.length / 4 * 3), far: far / (ref.length / 4) };
  }, png, shot.data);
  assert.equal(diff.width, 720);
  assert.equal(diff.height, 1280);
  assert.ok(diff.mean < 1.5, `mean difference per channel ${diff.mean}`);
  assert.ok(diff.far < 0.005, `share of pixels far off ${diff.far}`);
  // Opaque to the last pixel: the canvas has an alpha channel, and the page must never show
  // through the picture.
  assert.equal(shot.data.filter((v, i) => i % 4 === 3 && v !== 255).length, 0, 'pixels not opaque');
  // And it is the consent dialog: its accept button is what is shown.
  assert.notEqual(await controlAt(page, 'GDPR.Accept'), null);
});

// Accepts the consent and closes the start tutorial's panel: the menu.
async function pastConsent(page) {
  await waitControl(page, 'GDPR.Accept');
  await press(page, 'GDPR.Accept');
  await waitControl(page, 'UI.TutorialButton');
  await press(page, 'UI.TutorialButton');
  await waitControl(page, 'UI.StartGame');
}

// From the menu, a round played by touches: a landing, then launches until one crashes.
async function playToGameOver(page) {
  await press(page, 'UI.StartGame');
  await sleep(1000);
  const centre = { x: 180, y: 320 };
  // The tutorial round: a still aim over one gate, so the first launch lands.
  await page.touchscreen.tap(centre.x, centre.y);
  await sleep(1500);
  assert.equal(await controlAt(page, 'UI.RestartGame'), null, 'the first launch landed');
  // Then launches until one crashes and the game over offers the way back to the menu.
  let over = false;
  for (let i = 0; i < 60 && !over; ++i) {
    await page.touchscreen.tap(centre.x, centre.y);
    await sleep(600);
    over = (await controlAt(page, 'UI.RestartGame')) !== null;
  }
  assert.ok(over, 'the round ended on the game-over screen');
}

test('a touch on ACCEPT, then a round played by touches to its game over', async (t) => {
  const { page } = await freshPhone(t);
  await open(page);
  await pastConsent(page);
  assert.equal(await controlAt(page, 'GDPR.Accept'), null, 'the consent dialog is gone');
  await playToGameOver(page);
  await press(page, 'UI.RestartGame');
  await waitControl(page, 'UI.StarterPackClose');
  assert.ok((await store(page)).bestScore >= 1, 'the landing counted');
});

test('a reload keeps the saved game, and so does a tab closed at once after a write', async (t) => {
  const { context, errors, page } = await freshPhone(t);
  await open(page);
  await pastConsent(page);
  // The tab is closed in the very frame after the accepting touch's writes.
  const saved = await store(page);
  await page.close({ runBeforeUnload: true });
  const again = await phoneTab(context, errors);
  await open(again);
  await sleep(500);
  assert.equal(await controlAt(again, 'GDPR.Accept'), null, 'no consent dialog after a reload');
  const reloaded = await store(again);
  for (const key of ['stars', 'bestScore', 'tutorialek']) {
    assert.equal(reloaded[key], saved[key], `${key} kept`);
  }
  // A plain reload of the same tab too.
  await again.reload();
  await again.waitForFunction(() => Module.kestrilo && Module.kestrilo.puts > 0);
  await sleep(300);
  assert.equal(await controlAt(again, 'GDPR.Accept'), null);
});

test('the back gesture closes a side screen and never leaves the page', async (t) => {
  const { page } = await freshPhone(t);
  await open(page);
  await pastConsent(page);
  await press(page, 'UI.ShopButton');
  await waitControl(page, 'UI.ShopDoMenu');
  await page.goBack();
  await waitControl(page, 'UI.ShopDoMenu', false);
  await page.goBack();  // on the menu: the game's own back (its quit question), not another page
  await sleep(300);
  assert.ok(page.url().startsWith(process.env.KESTRILO_WEB_URL), 'still on the game');
});

// What the page asked of the browser over one second: animation frames, and the frames in
// which it put a picture on its canvas (rectangles put less than 4 ms apart are one frame).
function countFrames() {
  const c = window.pageFrames = { asked: 0, drawn: 0 };
  const ask = window.requestAnimationFrame;
  window.requestAnimationFrame = function (f) { c.asked++; return ask.call(window, f); };
  const put = CanvasRenderingContext2D.prototype.putImageData;
  let last = -1e9;
  CanvasRenderingContext2D.prototype.putImageData = function () {
    const now = performance.now();
    if (now - last > 4) c.drawn++;
    last = now;
    return put.apply(this, arguments);
  };
}
async function framesInASecond(page) {
  const before = await page.evaluate(() => ({ ...window.pageFrames }));
  await sleep(1000);
  const now = await page.evaluate(() => ({ ...window.pageFrames }));
  return { asked: now.asked - before.asked, drawn: now.drawn - before.drawn };
}

test('a slowly drifting screen asks for no animation frame it does not draw in, and the swinging aim line gets every display frame', async (t) => {
  const { page } = await freshPhone(t);
  await page.evaluateOnNewDocument(countFrames);
  await open(page);
  await waitControl(page, 'GDPR.Accept');
  // The consent dialog over the menu: only slow drift, at the loop's slow rate of 20 a second
  // (a 60 Hz display offers 60 animation frames).
  await sleep(1500);
  const still = await framesInASecond(page);
  assert.ok(still.drawn >= 10, `the drift is still drawn: ${still.drawn} frames`);
  assert.ok(still.asked <= 30, `${still.asked} animation frames asked for in a second`);
  // The menu's aim line swings at the display's rate.
  await pastConsent(page);
  await sleep(1000);
  const moving = await framesInASecond(page);
  assert.equal(await page.evaluate(() => {
    const d = Module.canvas.getContext('2d').getImageData(0, 0, Module.canvas.width, Module.canvas.height).data;
    let clear = 0;
    for (let i = 3; i < d.length; i += 4) clear += d[i] !== 255;
    return clear;
  }), 0, 'pixels not opaque after frames drawn in part');
  t.diagnostic(`still: ${JSON.stringify(still)}, moving: ${JSON.stringify(moving)}`);
  // Every animation frame it asks for is drawn, and more of them than the still screen's slow
  // rate (how many a loaded machine's browser offers is not the game's to say).
  assert.ok(moving.drawn >= 0.8 * moving.asked && moving.drawn > 1.5 * still.drawn,
    `the swinging aim line drawn in ${moving.drawn} frames of a second`);
});

test('a hidden page is paused and resumes where it was', async (t) => {
  const { page } = await freshPhone(t);
  await open(page);
  await pastConsent(page);
  await sleep(700);
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', {
      configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  const moving = async () => {
    const a = await canvasHash(page);
    await sleep(400);
    return a !== (await canvasHash(page));
  };
  assert.ok(await moving(), 'the menu moves while shown');
  await setHidden(true);
  await sleep(200);
  assert.ok(!(await moving()), 'nothing moves while hidden');
  assert.ok(!(await moving()));
  await setHidden(false);
  await sleep(200);
  assert.ok(await moving(), 'it moves again once shown');
});

// COPIED says the text reached the clipboard: it follows the browser's answer, which may come
// late, and a clipboard refused by permission shows none.
test('sharing shows COPIED only once the clipboard took the text', async (t) => {
  const { context, page } = await freshPhone(t);
  await open(page);
  await pastConsent(page);
  await playToGameOver(page);
  // The clipboard's way (a browser without a share sheet, as this one may not have).
  await page.evaluate(() => { delete Navigator.prototype.share; delete navigator.share; });
  const origin = new URL(BASE).origin;
  const share = async () => {
    await waitText(page, 'Zkopirovano', '', 3000);
    await press(page, 'ShareScript.OnAndroidTextSharingClick');
  };

  await context.overridePermissions(origin, []);
  await share();
  await sleep(800);
  assert.equal(await shownText(page, 'Zkopirovano'), '', 'no COPIED for a refused clipboard');

  await context.overridePermissions(origin, ['clipboard-read', 'clipboard-write',
    'clipboard-sanitized-write']);
  await share();
  await waitText(page, 'Zkopirovano', 'COPIED', 2000);
  assert.match(await page.evaluate(() => navigator.clipboard.readText()), /high score/);

  // An answer that comes late: nothing until the browser says the text is there.
  await page.evaluate(() => {
    navigator.clipboard.writeText = () => new Promise((ok) => { window.kesCopied = ok; });
  });
  await share();
  await sleep(800);
  assert.equal(await shownText(page, 'Zkopirovano'), '', 'no COPIED before the answer');
  await page.evaluate(() => window.kesCopied());
  await waitText(page, 'Zkopirovano', 'COPIED', 2000);
});

// Storage that refuses the saved game gets the same notice as a full disk on the desktop, and
// saving works again once it takes the writes: the retried write is what a reload finds. A
// full storage may refuse at once or abort the write's transaction later.
for (const failing of [
  { name: 'full at once', why: /full/, put: 'throw' },
  { name: 'aborted later', why: /refused/, put: 'abort' },
]) {
  test(`storage ${failing.name} shows SAVING HAS STOPPED, then SAVING WORKS AGAIN`, async (t) => {
    const { context, errors, page } = await freshPhone(t);
    await open(page);
    await waitControl(page, 'GDPR.Accept');
    await page.evaluate((how) => {
      const put = IDBObjectStore.prototype.put;
      window.kesPut = put;
      IDBObjectStore.prototype.put = function () {
        if (how === 'throw')
          throw new DOMException('The storage quota has been exceeded.', 'QuotaExceededError');
        const request = put.apply(this, arguments);
        this.transaction.abort();
        return request;
      };
    }, failing.put);
    await press(page, 'GDPR.Accept');
    const stopped = await waitText(page, 'StoreNotice', 'SAVING HAS STOPPED');
    assert.match(stopped, failing.why, 'says why');
    await page.evaluate(() => { IDBObjectStore.prototype.put = window.kesPut; });
    await waitText(page, 'StoreNotice', 'SAVING WORKS AGAIN', 5000);
    await page.close();
    const again = await phoneTab(context, errors);
    await open(again);
    await sleep(500);
    assert.equal(await controlAt(again, 'GDPR.Accept'), null, 'the retried write was kept');
  });
}
