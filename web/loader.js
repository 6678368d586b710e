// Starts the game from its files. kestrilo.wasm, kestrilo.data and kestrilo.js travel
// gzip-compressed as *.z (scripts/pwa.sh packs them), about 2.6 times smaller, so any plain
// static host serves a phone 2.5 MB instead of 6.5 MB whatever it compresses itself. A first
// visit unpacks them with the browser's own DecompressionStream. A page the service worker
// started (a repeat visit) reads the plain files, which the worker keeps unpacked: the browser
// then keeps the game's compiled code between starts, which it does only for a file read by its
// address. Either way the game's code is compiled while it streams in, from the loader's start.
// A browser without DecompressionStream, or a file that fails, gets the plain files.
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
  const got = async name => {
    const response = await fetch(name);
    if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
    return response;
  };
  // The plain file from the worker's cache on a repeat visit (the packed one when that fails),
  // otherwise the packed one unpacked as it streams in.
  const unpacked = async name => {
    if (fromCache) {
      try {
        return await got(name);
      } catch (err) {
        console.warn('kestrilo: unpacking', name, 'after:', err && err.message);
      }
    }
    const body = (await got(name + '.z')).body.pipeThrough(new DecompressionStream('gzip'));
    return new Response(body, { headers: { 'Content-Type': name.endsWith('.wasm') ? 'application/wasm' : '' } });
  };
  const compiled = unpacked('kestrilo.wasm').then(response => WebAssembly.compileStreaming(response));
  const data = unpacked('kestrilo.data').then(response => response.arrayBuffer());
  // The runtime's script: on a repeat visit by its address (the browser keeps its compiled
  // code too); otherwise unpacked into a script of the page's own.
  const script = fromCache ? Promise.resolve('kestrilo.js')
    : unpacked('kestrilo.js').then(response => response.blob())
      .then(js => URL.createObjectURL(new Blob([js], { type: 'text/javascript' })));

  // The runtime asks for these instead of fetching the files itself.
  M.locateFile = path => path;
  M.instantiateWasm = (imports, receive) => {
    compiled.then(module => WebAssembly.instantiate(module, imports)
      .then(instance => receive(instance, module)))
      .catch(err => { console.error('kestrilo: the game could not start:', err); });
    return {};
  };
  Promise.all([data, script]).then(([bytes, src]) => {
    M.getPreloadedPackage = () => bytes;
    run(src);
  }, err => plain(err && err.message));
})();
