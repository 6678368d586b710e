// What the web tests share: Debian's Chromium started headless through puppeteer-core with a
// phone's profile (a touch screen, 360x640 CSS pixels at a pixel ratio of 2), and a few looks
// into the page. puppeteer-core comes from PUPPETEER_MODULES (or BM_MODULES), a node_modules
// folder outside the clone, as shared/peers/tools/browser-setup.sh makes it.
import path from 'node:path';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const modules = process.env.KESTRILO_WEB_NODE_MODULES || process.env.PUPPETEER_MODULES || process.env.BM_MODULES;
const puppeteer = require(modules ? path.join(modules, 'puppeteer-core') : 'puppeteer-core');

export const phone = {
  viewport: { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120 Mobile Safari/537.36',
};

// A browser with a profile of its own for the whole test (service workers and caches live in it).
export async function launch() {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: 'new',
    args: ['--no-sandbox', '--disable-gpu', '--mute-audio', '--autoplay-policy=no-user-gesture-required'],
  });
}

export async function phonePage(browser) {
  const page = await browser.newPage();
  await page.emulate(phone);
  return page;
}

// Opens url and waits until the game has drawn (its canvas shows a frame) and runs.
export async function start(page, url) {
  await page.goto(url, { waitUntil: 'load', timeout: 60000 });
  await page.waitForFunction(() => window.Module && window.Module.calledRun, { timeout: 60000, polling: 50 });
  await new Promise(ok => setTimeout(ok, 500));
}

// The service worker of the page's origin active with its build complete and controlling the
// page: a visit the next start can live on.
export async function waitForOffline(page) {
  await page.waitForFunction(async () => {
    const reg = await navigator.serviceWorker.getRegistration();
    if (!reg || !reg.active || reg.installing || reg.waiting) return false;
    const meta = await caches.open('kestrilo-meta');
    const newest = await meta.match(new URL('__meta/newest', reg.scope));
    return Boolean(newest) && (await caches.has('kestrilo-' + (await newest.text())));
  }, { timeout: 60000, polling: 200 });
}

// The game's own count of the touches it received (its input's count, exported to the page).
export const gameTaps = page => page.evaluate(() => window.Module._kestrilo_page_taps());

export const sleep = ms => new Promise(ok => setTimeout(ok, ms));
