// Kestrilo's service worker: the game starts from this device's copy of one build, with or
// without a connection. scripts/pwa.sh writes the build's id (a hash of its files) and its file
// list into the two lines below; a new build is a new sw.js, which the browser installs beside
// the running one.
//
// - Install: every file of the build is fetched, checked against its hash and only then stored,
//   all or nothing, in a cache of its own ("kestrilo-<build>"). A file that does not match (the
//   server half-way through a deploy) fails the install; the next visit tries again.
// - A start (a navigation) takes the newest complete build, and every later request of that
//   page is answered from the same build's cache, whichever worker answers it: a page never
//   mixes files of two builds. So an installed worker never has to take over a running page
//   (a request made during a take-over would miss both workers): it waits, and becomes the
//   active one once the pages of the older worker are closed.
// - A cache is removed once no open page started on it and a newer build is complete, never
//   while its install is still writing it.
const BUILD = '@BUILD@';
const FILES = /*@FILES@*/ [];

const PREFIX = 'kestrilo-';
const META = PREFIX + 'meta';
const scope = new URL(self.registration.scope);

const metaKey = name => new Request(new URL('__meta/' + name, scope));
async function getMeta(name) {
  const hit = await (await caches.open(META)).match(metaKey(name));
  return hit ? hit.text() : null;
}
async function setMeta(name, value) {
  await (await caches.open(META)).put(metaKey(name), new Response(value));
}
async function deleteMeta(name) {
  await (await caches.open(META)).delete(metaKey(name));
}
// How long a build's install may take before prune treats its unfinished cache as left over
// (a worker stopped half-way); a live install never runs near this long.
const INSTALL_GRACE_MS = 10 * 60 * 1000;

async function sha256(buffer) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
  return Array.from(digest, b => b.toString(16).padStart(2, '0')).join('');
}

// A packed file (*.z, gzip) is also kept unpacked under its plain name, made from the checked
// packed bytes: a later start reads the plain files from this cache with nothing to unpack, the
// runtime's script by its address, and the game's code as a response of its own address (the
// only kind whose compiled code a browser may keep between starts).
const PLAIN_TYPES = { wasm: 'application/wasm', js: 'text/javascript' };
async function storeUnpacked(cache, path, body) {
  if (!path.endsWith('.z') || typeof DecompressionStream !== 'function') return;
  const plain = path.slice(0, -2);
  const unpacked = await new Response(new Blob([body]).stream()
    .pipeThrough(new DecompressionStream('gzip'))).arrayBuffer();
  const type = PLAIN_TYPES[plain.split('.').pop()] || 'application/octet-stream';
  await cache.put(new Request(new URL(plain, scope)), new Response(unpacked, { headers: { 'Content-Type': type } }));
}

async function install() {
  const name = PREFIX + BUILD;
  if ((await getMeta('complete/' + BUILD)) === '1') return;
  // While this runs, a page starting on the older build prunes: the mark keeps it from taking
  // this build's cache away between its first file stored and the build marked complete.
  await setMeta('installing/' + BUILD, String(Date.now()));
  try {
    // Revalidated, not reloaded: an unchanged file costs a 304, and no stale copy gets in.
    const fetched = await Promise.all(FILES.map(async ([path, hash]) => {
      // A revalidation can answer with an older copy (a deploy that kept the old times): then
      // the file is fetched again in full before it is judged.
      for (const cache of ['no-cache', 'reload']) {
        const response = await fetch(new Request(new URL(path, scope), { cache }));
        if (!response.ok) throw new Error(`${path}: HTTP ${response.status}`);
        const body = await response.arrayBuffer();
        if ((await sha256(body)) !== hash) continue;
        const headers = { 'Content-Type': response.headers.get('Content-Type') || 'application/octet-stream' };
        return [path, body, headers];
      }
      throw new Error(`${path} is not the file of build ${BUILD}`);
    }));
    const cache = await caches.open(name);
    await Promise.all(fetched.map(([path, body, headers]) =>
      cache.put(new Request(new URL(path, scope)), new Response(body, { headers }))));
    await Promise.all(fetched.map(([path, body]) => storeUnpacked(cache, path, body)));
    await setMeta('complete/' + BUILD, '1');
    await setMeta('newest', BUILD);
  } catch (err) {
    await caches.delete(name);
    throw err;
  } finally {
    await deleteMeta('installing/' + BUILD);
  }
}

// Drops the caches no open page uses, but never the newest build's, and forgets closed pages.
async function prune() {
  const newest = (await getMeta('newest')) || BUILD;
  const keep = new Set([newest]);
  const meta = await caches.open(META);
  const open = new Set((await self.clients.matchAll({ includeUncontrolled: true, type: 'all' })).map(c => c.id));
  for (const key of await meta.keys()) {
    const name = new URL(key.url).pathname.split('/__meta/')[1] || '';
    if (!name.startsWith('client/')) continue;
    if (open.has(name.slice('client/'.length))) keep.add(await (await meta.match(key)).text());
    else await meta.delete(key);
  }
  for (const cache of await caches.keys()) {
    if (cache === META || !cache.startsWith(PREFIX)) continue;
    const build = cache.slice(PREFIX.length);
    const installing = Number(await getMeta('installing/' + build));
    if (installing && Date.now() - installing < INSTALL_GRACE_MS) continue;
    if (!keep.has(build)) {
      await caches.delete(cache);
      await meta.delete(metaKey('complete/' + build));
    }
  }
}

// The path inside the scope a request stands for (the folder itself is its index.html), or null
// for anything outside it and for this worker's own script. The query is no part of it.
function buildPath(request) {
  const url = new URL(request.url);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  let path = url.pathname.slice(scope.pathname.length);
  if (path === '' || path.endsWith('/')) path += 'index.html';
  return path === 'sw.js' ? null : path;
}

async function answer(event, path) {
  let build;
  if (event.request.mode === 'navigate') {
    build = (await getMeta('newest')) || BUILD;
    if (event.resultingClientId) await setMeta('client/' + event.resultingClientId, build);
    event.waitUntil(prune());
  } else {
    build = (event.clientId && (await getMeta('client/' + event.clientId))) || (await getMeta('newest')) || BUILD;
  }
  const name = PREFIX + build;
  if (await caches.has(name)) {
    const hit = await (await caches.open(name)).match(new URL(path, scope));
    if (hit) return hit;
  }
  return fetch(event.request);
}

self.addEventListener('install', event => event.waitUntil(install()));
self.addEventListener('activate', event => event.waitUntil(prune()));
self.addEventListener('fetch', event => {
  if (event.request.method !== 'GET') return;
  const path = buildPath(event.request);
  if (path !== null) event.respondWith(answer(event, path));
});
