// Plays rounds of the web build by touches, as a player would, and reads its memory after each:
// the game's WebAssembly memory and the page's JavaScript heap (after a garbage collection).
// Whether a round runs is read from the game itself: it keeps the screen awake exactly then
// (kestriloPwa.wantsAwake()). Used by bench/web_pages.mjs; on its own:
//   node bench/web_rounds.mjs URL [ROUNDS]
import path from 'node:path';
import { createRequire } from 'node:module';
import { pathToFileURL } from 'node:url';
import { launchChromium, phonePage } from './web_phone.mjs';

const require = createRequire(import.meta.url);
const modules = process.env.BM_MODULES || process.env.PUPPETEER_MODULES;
const puppeteer = require(modules ? path.join(modules, 'puppeteer-core') : 'puppeteer-core');
const sleep = ms => new Promise(ok => setTimeout(ok, ms));
const mib = b => Math.round(b / 1048576 * 10) / 10;

// at(x, y): a point of the 720x1280 view as "X,Y" in CSS pixels of the 390x844 page.
export async function rounds(url, count, at) {
  const browser = await launchChromium(puppeteer);
  const out = [];
  try {
    const page = await phonePage(browser);
    const cdp = await page.createCDPSession();
    await cdp.send('Performance.enable');
    await page.goto(url, { waitUntil: 'load', timeout: 120000 });
    await page.waitForFunction(() => window.Module && window.Module.calledRun, { timeout: 60000 });
    await sleep(1500);
    const tap = async (x, y) => { const [cx, cy] = at(x, y).split(',').map(Number); await page.touchscreen.tap(cx, cy); };
    const running = () => page.evaluate(() => window.kestriloPwa.wantsAwake());
    await tap(360, 1073);  // ACCEPT of the first launch's consent dialog
    await sleep(1500);
    for (let round = 1; round <= count; ++round) {
      // PLAY; whatever covers it (the starter pack, a hint, the quit dialog) goes with the back key.
      for (let tries = 0; !(await running()); ++tries) {
        if (tries === 12) throw new Error(`round ${round} did not start`);
        await tap(360, 1012);
        await sleep(1500);
        if (!(await running())) { await page.keyboard.press('Escape'); await sleep(800); }
      }
      // Launches at the aim until the rocket crashes and the game-over screen shows.
      const started = Date.now();
      while (await running()) {
        if (Date.now() - started > 120000) throw new Error(`round ${round} went on for 2 minutes`);
        await tap(360, 640);
        await sleep(1200);
      }
      await sleep(1500);
      await tap(360, 1100);  // MENU on the game-over screen
      await sleep(2500);
      await cdp.send('HeapProfiler.collectGarbage');
      const metrics = Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map(m => [m.name, m.value]));
      const wasm = await page.evaluate(() => {
        const m = window.Module || {};
        const buffer = (m.HEAPU8 && m.HEAPU8.buffer) || (m.wasmMemory && m.wasmMemory.buffer) ||
                       (window.wasmMemory && window.wasmMemory.buffer);
        return buffer ? buffer.byteLength : NaN;
      });
      const row = { round, wasm_mib: mib(wasm), js_heap_mib: mib(metrics.JSHeapUsedSize) };
      row.total_mib = Math.round((row.wasm_mib + row.js_heap_mib) * 10) / 10;
      out.push(row);
    }
  } finally {
    await browser.close();
  }
  return out;
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [url, n] = process.argv.slice(2);
  const scale = Math.min(390 / 720, 844 / 1280);
  const at = (x, y) => `${Math.round(x * scale)},${Math.round((844 - 1280 * scale) / 2 + y * scale)}`;
  for (const r of await rounds(url, Number(n || 10), at)) console.log(JSON.stringify(r));
}
