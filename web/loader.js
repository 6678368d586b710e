// Starts the game from its files, the game's code compiled while it streams in from the
// loader's start.
// - A first visit: kestrilo.wasm, kestrilo.data and kestrilo.js travel gzip-compressed as *.z
//   (scripts/pwa.sh packs them), about 2.6 times smaller, so any plain static host serves a
//   phone a fraction of the bytes whatever it compresses itself; the page unpacks them with the
//   browser's own DecompressionStream.
// - A page the service worker started (a repeat visit): the worker keeps the three unpacked in
//   the build's cache (sw.js), and the page reads them by their addresses, with nothing to
//   unpack; the runtime's script runs at once and reads its data file itself.
// A browser without DecompressionStream, or a packed file that fails, gets the plain files.
(() => {
  'use strict';
  const M = window.Module;
  const run = src => {
    const s = document.createElement('script');
    s.src = src;
    document.body.appendChild(s);
  };
  const plain = why => {
    if (why) console.warn('kestrilo: starting from the plain files:', why);
    delete M.instantiateWasm;
    delete M.getPreloadedPackage;
    run('kestrilo.js');
  };
  if (typeof DecompressionStream !== 'function' || !M) { plain(); return; }

  const fromCache = Boolean(navigator.serviceWorker && navigator.serviceWorker.controller);
  const unpacked = async name => {
    const response = await fetch(name + '.z');
    if (!response.ok) throw new Error(`${name}.z: HTTP ${response.status}`);
    return response.body.pipeThrough(new DecompressionStream('gzip'));
  };
  const wasm = fromCache ? fetch('kestrilo.wasm')
    : unpacked('kestrilo.wasm').then(body => new Response(body, { headers: { 'Content-Type': 'application/wasm' } }));
  const compiled = wasm.then(response => WebAssembly.compileStreaming(response));

  // The runtime asks for this instead of fetching the game's code itself.
  M.locateFile = path => path;
  M.instantiateWasm = (imports, receive) => {
    compiled.then(module => WebAssembly.instantiate(module, imports)
      .then(instance => receive(instance, module)))
      .catch(err => { console.error('kestrilo: the game could not start:', err); });
    return {};
  };
  if (fromCache) { run('kestrilo.js'); return; }

  const bytes = async name => new Response(await unpacked(name)).arrayBuffer();
  Promise.all([bytes('kestrilo.data'), bytes('kestrilo.js')]).then(([data, js]) => {
    M.getPreloadedPackage = () => data;
    run(URL.createObjectURL(new Blob([js], { type: 'text/javascript' })));
  }, err => plain(err && err.message));
})();
