// Starts the game from its packed files. kestrilo.wasm, kestrilo.data and kestrilo.js travel
// gzip-compressed as *.z (scripts/pwa.sh packs them), about 2.6 times smaller, so any plain
// static host serves a phone 2.5 MB instead of 6.5 MB whatever it compresses itself. The page
// unpacks them with the browser's own DecompressionStream, the game's code compiled while it
// streams in. A browser without one, or a pack that fails, gets the plain files.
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

  const unpacked = async name => {
    const response = await fetch(name + '.z');
    if (!response.ok) throw new Error(`${name}.z: HTTP ${response.status}`);
    return response.body.pipeThrough(new DecompressionStream('gzip'));
  };
  const bytes = async name => new Response(await unpacked(name)).arrayBuffer();
  const wasm = unpacked('kestrilo.wasm');
  const parts = Promise.all([bytes('kestrilo.data'), bytes('kestrilo.js')]);

  // The runtime asks for these instead of fetching the files itself.
  M.locateFile = path => path;
  M.instantiateWasm = (imports, receive) => {
    wasm.then(body => WebAssembly.instantiateStreaming(
      new Response(body, { headers: { 'Content-Type': 'application/wasm' } }), imports))
      .then(result => receive(result.instance, result.module))
      .catch(err => { console.error('kestrilo: the game could not start:', err); });
    return {};
  };
  parts.then(([data, js]) => {
    M.getPreloadedPackage = () => data;
    run(URL.createObjectURL(new Blob([js], { type: 'text/javascript' })));
  }, err => plain(err && err.message));
})();
