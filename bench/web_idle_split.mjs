// Where an idle page's CPU goes: the same browser and phone profile as bench/web_pages.mjs, but
// the CPU of each of Chromium's processes by its kind (browser, renderer, GPU, utility), and
// what the page asked of the browser meanwhile: animation frames, timers, the rectangles and
// pixels it put on its canvas (and in how many frames), and its main thread's busy time. One
// line per run, then the medians; --threads adds each process's busiest threads, --no-audio
// takes Web Audio away from the page (what its sound costs).
//   BM_MODULES=DIR node bench/web_idle_split.mjs URL [--touch X,Y] [--warm S] [--idle S] [--runs N]
//     [--no-audio] [--threads]
// DIR: where bench/web_pages.sh installs puppeteer-core (~/.cache/kestrilo/bench/tools/node_modules).
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { launchChromium, phonePage } from './web_phone.mjs';

const args = process.argv.slice(2);
const opt = (name, dflt) => { const i = args.indexOf(name); return i >= 0 ? args[i + 1] : dflt; };
const url = args[0];
if (!url) { console.error('usage: node bench/web_idle_split.mjs URL [--touch X,Y] [--warm S] [--idle S] [--runs N]'); process.exit(2); }
const warmS = Number(opt('--warm', '5')), idleS = Number(opt('--idle', '10')), runs = Number(opt('--runs', '1'));
const require = createRequire(import.meta.url);
const puppeteer = require(path.join(process.env.BM_MODULES, 'puppeteer-core'));

// The page's requests, counted before its own scripts run.
const count = () => {
  const c = window.__asked = { raf: 0, timers: 0, puts: 0, pixels: 0, drawn: 0 };
  let lastPut = -1e9;
  const raf = window.requestAnimationFrame;
  window.requestAnimationFrame = function (f) { c.raf++; return raf.call(window, f); };
  const timeout = window.setTimeout;
  window.setTimeout = function (...a) { c.timers++; return timeout.apply(window, a); };
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (image, dx, dy, x, y, w, h) {
    c.puts++;
    // Puts less than 4 ms apart are one frame's rectangles.
    const now = performance.now();
    if (now - lastPut > 4) c.drawn++;
    lastPut = now;
    c.pixels += w === undefined ? image.width * image.height : w * h;
    return put.apply(this, arguments);
  };
};

const stat = pid => fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
function processes(root) {
  const all = fs.readdirSync('/proc').filter(d => /^\d+$/.test(d));
  const parent = {};
  for (const p of all) { try { parent[p] = stat(p)[1]; } catch {} }
  const out = [String(root)];
  for (let grew = true; grew;) {
    grew = false;
    for (const p of all) if (!out.includes(p) && out.includes(parent[p])) { out.push(p); grew = true; }
  }
  return out.map(pid => {
    let kind = 'browser';
    try {
      const cmd = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      const m = /--type=([a-z-]+)/.exec(cmd);
      if (m) kind = m[1] === 'utility' && /network/i.test(cmd) ? 'network' : m[1];
    } catch {}
    return { pid, kind };
  });
}
// Each thread of the processes, by its process's kind and its own name (CrRendererMain,
// Compositor, VizCompositorTh, ...): busy ticks.
function threads(procs) {
  const out = new Map();
  for (const { pid, kind } of procs) {
    let tids = [];
    try { tids = fs.readdirSync(`/proc/${pid}/task`); } catch {}
    for (const tid of tids) {
      try {
        const raw = fs.readFileSync(`/proc/${pid}/task/${tid}/stat`, 'utf8');
        const name = raw.slice(raw.indexOf('(') + 1, raw.lastIndexOf(')'));
        const f = raw.slice(raw.lastIndexOf(')') + 2).split(' ');
        const key = `${kind}/${name}`;
        out.set(key, (out.get(key) || 0) + Number(f[11]) + Number(f[12]));
      } catch {}
    }
  }
  return out;
}
const ticks = pid => { try { const f = stat(pid); return Number(f[11]) + Number(f[12]); } catch { return 0; } };

const rows = [];
for (let r = 0; r < runs; ++r) {
  const browser = await launchChromium(puppeteer);
  try {
    const page = await phonePage(browser);
    await page.evaluateOnNewDocument(count);
    // --no-audio: a browser without Web Audio, to see what the page's sound costs.
    if (args.includes('--no-audio'))
      await page.evaluateOnNewDocument(() => { delete window.AudioContext; delete window.webkitAudioContext; });
    const cdp = await page.createCDPSession();
    await page.goto(url, { waitUntil: 'load', timeout: 120000 });
    await page.waitForFunction('window.__asked.puts > 0', { timeout: 60000, polling: 20 });
    const touch = opt('--touch', null);
    if (touch) { const [x, y] = touch.split(',').map(Number); await page.touchscreen.tap(x, y); }
    await new Promise(s => setTimeout(s, warmS * 1000));
    await cdp.send('Performance.enable');
    const metrics = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map(m => [m.name, m.value]));
    const procs = processes(browser.process().pid);
    const h0 = threads(procs);
    const t0 = procs.map(p => ticks(p.pid)), a0 = await page.evaluate(() => ({ ...window.__asked })), m0 = await metrics();
    const w0 = Date.now();
    await new Promise(s => setTimeout(s, idleS * 1000));
    const h1 = threads(procs);
    const t1 = procs.map(p => ticks(p.pid)), a1 = await page.evaluate(() => ({ ...window.__asked })), m1 = await metrics();
    const wall = (Date.now() - w0) / 1000;
    const row = { all: 0 };
    procs.forEach((p, i) => { row[p.kind] = (row[p.kind] || 0) + (t1[i] - t0[i]); row.all += t1[i] - t0[i]; });
    for (const k of Object.keys(row)) row[k] = Math.round(row[k] / wall * 10) / 10;  // 100 ticks a second: %
    for (const k of ['raf', 'timers', 'puts', 'drawn']) row[`${k}_per_s`] = Math.round((a1[k] - a0[k]) / wall * 10) / 10;
    row.kpixels_per_s = Math.round((a1.pixels - a0.pixels) / wall / 1000);
    // The page's main thread: all its tasks, and the script (the game's code among it) in them.
    for (const k of ['TaskDuration', 'ScriptDuration', 'LayoutDuration', 'RecalcStyleDuration'])
      row[`main_${k.replace('Duration', '').toLowerCase()}`] = Math.round((m1[k] - m0[k]) / wall * 1000) / 10;
    // The busiest threads, when asked for (--threads).
    if (args.includes('--threads'))
      row.threads = Object.fromEntries([...h1].map(([k, v]) => [k, Math.round((v - (h0.get(k) || 0)) / wall * 10) / 10])
        .filter(([, v]) => v >= 0.2).sort((a, b) => b[1] - a[1]));
    rows.push(row);
    console.log(JSON.stringify(row));
  } finally {
    await browser.close();
  }
}
const median = xs => { const s = [...xs].sort((a, b) => a - b); return s[(s.length - 1) >> 1]; };
const keys = [...new Set(rows.flatMap(Object.keys))].filter(k => k !== 'threads');
console.log('median (CPU in % of a core):', JSON.stringify(Object.fromEntries(keys.map(k => [k, median(rows.map(r => r[k] ?? 0))]))));
