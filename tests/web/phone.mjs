// A phone for the browser tests: Debian's Chromium, headless, driven by puppeteer-core, with a
// touch screen of 360x640 CSS pixels at a pixel ratio of 2 (a 720x1280 canvas).
import { createRequire } from 'node:module';
import path from 'node:path';

const modules = process.env.KESTRILO_WEB_NODE_MODULES;
const require = createRequire(path.join(modules, 'noop.js'));
const puppeteer = require('puppeteer-core');

export const BASE = process.env.KESTRILO_WEB_URL;  // the served build/web/, ending in '/'
export const SCALE = 0.5;  // CSS pixels per reference unit: 360 / 720

export async function launch() {
  return puppeteer.launch({
    executablePath: process.env.KESTRILO_CHROMIUM || '/usr/bin/chromium',
    headless: 'new',
    args: ['--no-sandbox', '--disable-gpu', '--autoplay-policy=user-gesture-required'],
  });
}

// A new tab in the phone's profile; the browser's log goes to ours, its errors fail the test.
export async function phoneTab(browserOrContext, errors) {
  const page = await browserOrContext.newPage();
  await page.emulate({
    viewport: { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    userAgent: 'Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 Chrome/120 Mobile',
  });
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => {
    if (process.env.KESTRILO_WEB_VERBOSE) console.log('  page:', m.text());
  });
  return page;
}

// Opens the game and waits until its first frame is on the canvas.
export async function open(page, query = '') {
  await page.goto(BASE + query);
  await page.waitForFunction(() => window.Module && Module.kestrilo && Module.kestrilo.puts > 0,
    { timeout: 30000 });
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Where a control bound to an operation is shown, in CSS pixels; null when it is not.
export async function controlAt(page, name) {
  const text = await page.evaluate((n) => Module.ccall('kes_control_at', 'string', ['string'], [n]), name);
  if (!text) return null;
  const [x, y] = text.split(' ').map(Number);
  return { x: x * SCALE, y: y * SCALE };
}

// A finger's tap on a control, as the player would make it; fails when it is not shown.
export async function press(page, name) {
  const at = await controlAt(page, name);
  if (!at) throw new Error(`no shown control is bound to ${name}`);
  await page.touchscreen.tap(at.x, at.y);
}

// Waits until a control is shown (or no longer shown).
export async function waitControl(page, name, shown = true, timeout = 10000) {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    if (((await controlAt(page, name)) !== null) === shown) return;
    await sleep(50);
  }
  throw new Error(`${name} was ${shown ? 'never shown' : 'still shown'} after ${timeout} ms`);
}

// The texts shown in the named entity and its shown children, a line each ("" when none is).
export async function shownText(page, name) {
  return page.evaluate((n) => Module.ccall('kes_shown_text', 'string', ['string'], [n]), name);
}

// Waits until the named entity shows a text that includes `part` (or, with '', shows none).
export async function waitText(page, name, part, timeout = 5000) {
  const end = Date.now() + timeout;
  let text = '';
  while (Date.now() < end) {
    text = await shownText(page, name);
    if (part === '' ? text === '' : text.includes(part)) return text;
    await sleep(50);
  }
  throw new Error(`${name} shows ${JSON.stringify(text)}, not ${JSON.stringify(part)}, after ${timeout} ms`);
}

export async function store(page) {
  return JSON.parse(await page.evaluate(() => Module.ccall('kes_store_json', 'string', [], [])));
}

// The canvas's pixels (RGBA) and size.
export async function canvasPixels(page) {
  return page.evaluate(() => {
    const c = Module.canvas;
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    return { width: c.width, height: c.height, data: Array.from(d) };
  });
}

// A cheap fingerprint of what the canvas shows now.
export async function canvasHash(page) {
  return page.evaluate(() => {
    const c = Module.canvas;
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let h = 2166136261;
    for (let i = 0; i < d.length; i += 7) h = Math.imul(h ^ d[i], 16777619);
    return h >>> 0;
  });
}
