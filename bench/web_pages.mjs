// The web build beside the Phaser menu peer, both served by one plain static server
// (tests/web/static_server.mjs, no compression) in the same run, each figure the median of RUNS
// runs of shared/peers/tools/browser_measure.mjs (Debian's Chromium, headless, a phone's
// profile: 390x844 CSS pixels at a pixel ratio of 2, a touch screen), with the ratios:
//   - repeat visit: first frame of a second visit in the same browser (the game's from its
//     service worker's cache, the peer's from the browser's HTTP cache);
//   - first visit over an emulated phone connection (9 Mbit/s down, 170 ms round trip, the
//     cache off): first frame, and the bytes each page fetched, raw and gzip-compressed, file
//     by file (read from the server's own log);
//   - the idle menu (60 frames a second display): CPU of all the browser's processes over 20 s
//     after 5 s, the peer with its canvas renderer; the game's menu after a touch on ACCEPT of
//     the first launch's consent dialog;
//   - a static screen: the same for the game's consent dialog (a dialog over the menu);
//   - memory after ten rounds played by touches: WebAssembly memory + JS heap after each round.
//   node bench/web_pages.mjs KESTRILO_DIR PHASER_DIR [--runs N] [--only repeat,phone,idle,static,memory]
// bench/web_pages.sh sets it up (puppeteer-core, the peer) and runs it on build/web.
import { execFile } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

import { serve } from '../tests/web/static_server.mjs';
import { launchChromium, phonePage } from './web_phone.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const opt = (name, dflt) => { const i = args.indexOf(name); return i >= 0 ? args[i + 1] : dflt; };
const [gameDir, peerDir] = args;
const runs = Number(opt('--runs', '9'));
const only = new Set(opt('--only', 'repeat,phone,idle,static,memory').split(','));
const tool = process.env.BROWSER_MEASURE || path.resolve(here, '../../shared/peers/tools/browser_measure.mjs');
if (!gameDir || !peerDir) { console.error('usage: node bench/web_pages.mjs KESTRILO_DIR PHASER_DIR [--runs N]'); process.exit(2); }

// One root with both pages under it, so one server serves both.
const root = fs.mkdtempSync(path.join(os.tmpdir(), 'kestrilo-bench-'));
fs.symlinkSync(path.resolve(gameDir), path.join(root, 'kestrilo'));
fs.symlinkSync(path.resolve(peerDir), path.join(root, 'phaser'));
const log = [];
const server = await serve(root, 0, r => log.push(r));
const pages = {
  kestrilo: server.url + 'kestrilo/index.html',
  phaser: server.url + 'phaser/index.html?fps=60&renderer=canvas',
};
// The first launch's ACCEPT at (360, 1073) of the 720x1280 view, letterboxed into 390x844.
const viewScale = Math.min(390 / 720, 844 / 1280);
const at = (x, y) => `${Math.round(x * viewScale)},${Math.round((844 - 1280 * viewScale) / 2 + y * viewScale)}`;

const run = promisify(execFile);
async function measure(url, extra) {
  const { stdout } = await run('node', [tool, url, '--runs', String(runs), ...extra],
                               { env: process.env, maxBuffer: 1 << 24, timeout: 3600e3 });
  return stdout.trim().split('\n').filter(l => l.startsWith('{')).map(l => JSON.parse(l));
}
const median = xs => { const s = [...xs].sort((a, b) => a - b); return s.length ? s[(s.length - 1) >> 1] : NaN; };
const figure = (rows, key) => median(rows.map(r => r[key]).filter(v => typeof v === 'number'));
const ratio = (a, b) => (b > 0 ? Math.round(a / b * 100) / 100 : NaN);
const report = {};
const show = (what, game, peer, unit, limit) => {
  const r = ratio(game, peer);
  report[what] = { kestrilo: game, phaser: peer, ratio: r, limit };
  console.log(`${what.padEnd(34)} kestrilo ${String(game).padStart(8)} ${unit}  phaser ${String(peer).padStart(8)} ${unit}  ratio ${r}${limit ? `  (at most ${limit})` : ''}`);
};

if (only.has('repeat')) {
  const g = await measure(pages.kestrilo, ['--repeat']), p = await measure(pages.phaser, ['--repeat']);
  show('repeat visit, first frame', figure(g, 'first_frame_ms'), figure(p, 'first_frame_ms'), 'ms', 1.0);
  const own = await gameFrames(pages.kestrilo, { repeat: true });
  show('repeat visit, the game\'s own frame', median(own), figure(p, 'first_frame_ms'), 'ms');
}

if (only.has('phone')) {
  log.length = 0;
  const g = await measure(pages.kestrilo, ['--net', 'phone']);
  const gameFiles = fileSizes('kestrilo/');
  log.length = 0;
  const p = await measure(pages.phaser, ['--net', 'phone']);
  const peerFiles = fileSizes('phaser/');
  show('phone first visit, first frame', figure(g, 'first_frame_ms'), figure(p, 'first_frame_ms'), 'ms', 2.0);
  const own = await gameFrames(pages.kestrilo, { phone: true });
  show('phone first visit, the game\'s own', median(own), figure(p, 'first_frame_ms'), 'ms');
  show('phone first visit, transferred', figure(g, 'transferred_kib'), figure(p, 'transferred_kib'), 'KiB');
  for (const [name, files] of [['kestrilo', gameFiles], ['phaser', peerFiles]]) {
    console.log(`  ${name}: what one first visit fetched (raw / gzip -6 bytes)`);
    let raw = 0, gz = 0;
    for (const f of files) {
      raw += f.raw; gz += f.gzip;
      console.log(`    ${f.file.padEnd(36)} ${String(f.raw).padStart(10)} ${String(f.gzip).padStart(10)}`);
    }
    console.log(`    ${'total'.padEnd(36)} ${String(raw).padStart(10)} ${String(gz).padStart(10)}`);
    report[`files_${name}`] = files;
  }
}

if (only.has('idle')) {
  const g = await measure(pages.kestrilo, ['--idle', '20', '--warm', '5', '--touch', at(360, 1073)]);
  const p = await measure(pages.phaser, ['--idle', '20', '--warm', '5']);
  show('idle menu, CPU of all processes', figure(g, 'idle_cpu_pct_all_processes'), figure(p, 'idle_cpu_pct_all_processes'), '%', 0.5);
  show('idle menu, frames a second', figure(g, 'frames_per_s'), figure(p, 'frames_per_s'), '/s');
}

if (only.has('static')) {
  const g = await measure(pages.kestrilo, ['--idle', '20', '--warm', '5']);
  const cpu = figure(g, 'idle_cpu_pct_all_processes');
  report['static screen (consent dialog)'] = { kestrilo: cpu, limit_pct: 5 };
  console.log(`static screen (consent dialog)     kestrilo ${String(cpu).padStart(8)} %   frames ${figure(g, 'frames_per_s')}/s  (at most 5 %)`);
}

if (only.has('memory')) {
  const { rounds } = await import('./web_rounds.mjs');
  const per = await rounds(pages.kestrilo, 10, at);
  for (const r of per) console.log(`  after round ${String(r.round).padStart(2)}: wasm ${r.wasm_mib} MiB + JS heap ${r.js_heap_mib} MiB = ${r.total_mib} MiB`);
  const five = per.find(r => r.round === 5), ten = per.find(r => r.round === 10);
  if (five && ten) console.log(`memory, round 5 -> 10               ${five.total_mib} -> ${ten.total_mib} MiB (growth ${Math.round((ten.total_mib - five.total_mib) * 10) / 10} MiB)`);
  report.memory = per;
}

// The tool's first frame is the first drawn into any canvas: the page's splash. This is the
// game's own: the first animation frame after its first picture is put on its canvas, timed
// the same way and in the same conditions, RUNS times.
async function gameFrames(url, { repeat = false, phone = false }) {
  const require = (await import('node:module')).createRequire(import.meta.url);
  const puppeteer = require(path.join(process.env.BM_MODULES, 'puppeteer-core'));
  const out = [];
  for (let r = 0; r < runs; ++r) {
    const browser = await launchChromium(puppeteer);
    try {
      const page = await phonePage(browser);
      await page.evaluateOnNewDocument(() => {
        window.__gameFrame = null;
        const put = CanvasRenderingContext2D.prototype.putImageData;
        CanvasRenderingContext2D.prototype.putImageData = function (...a) {
          if (this.canvas.id === 'canvas' && window.__gameFrame === null) {
            window.__gameFrame = 0;
            requestAnimationFrame(() => { window.__gameFrame = performance.now(); });
          }
          return put.apply(this, a);
        };
      });
      const cdp = await page.createCDPSession();
      if (phone) {
        await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
        await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 170, downloadThroughput: 9e6 / 8, uploadThroughput: 1.5e6 / 8 });
      }
      if (repeat) {
        await page.goto(url, { waitUntil: 'load', timeout: 120000 });
        await new Promise(s => setTimeout(s, 3000));
        await page.goto('about:blank');
      }
      await page.goto(url, { waitUntil: 'load', timeout: 120000 });
      await page.waitForFunction('window.__gameFrame > 0', { timeout: 60000, polling: 5 });
      out.push(Math.round(await page.evaluate(() => window.__gameFrame)));
    } finally {
      await browser.close();
    }
  }
  return out;
}

// The files the server sent for one visit (each once), their sizes as sent and gzip-compressed.
function fileSizes(prefix) {
  const seen = new Map();
  for (const r of log) if (r.status === 200 && r.path.startsWith('/' + prefix)) seen.set(r.path, r.file);
  return [...seen].map(([p, file]) => {
    const body = fs.readFileSync(file);
    return { file: p.slice(prefix.length + 1), raw: body.length, gzip: zlib.gzipSync(body, { level: 6 }).length };
  }).sort((a, b) => b.raw - a.raw);
}

if (process.env.BENCH_JSON) fs.writeFileSync(process.env.BENCH_JSON, JSON.stringify(report, null, 1));
await server.close();
fs.rmSync(root, { recursive: true, force: true });
