// A plain static file server for the web tests and benchmarks: GET and HEAD of files under a
// root, the right MIME types, Last-Modified and If-Modified-Since, no compression and no caching
// headers (what any static host does at the least). The root can be switched while it runs (a
// new build deployed) and the server stopped (the network cut).
//   node tests/web/static_server.mjs DIR [PORT]   serves DIR on 127.0.0.1 (PORT 0: any free one)
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm', '.png': 'image/png', '.svg': 'image/svg+xml', '.ico': 'image/x-icon',
  '.data': 'application/octet-stream', '.txt': 'text/plain; charset=utf-8', '.ttf': 'font/ttf',
};

// onRequest, when given, hears {path, status, file} of every answer (the benchmarks' log).
export async function serve(root, port = 0, onRequest = null) {
  let base = path.resolve(root);
  const sockets = new Set();
  const server = http.createServer((req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') { res.writeHead(405).end(); return; }
    let rel;
    try { rel = decodeURIComponent(new URL(req.url, 'http://x').pathname); } catch { res.writeHead(400).end(); return; }
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.resolve(base, '.' + rel);
    // Nothing outside the root, whatever the path says.
    if (file !== base && !file.startsWith(base + path.sep)) { res.writeHead(403).end(); return; }
    fs.stat(file, (err, st) => {
      const status = err || !st.isFile() ? 404 : 200;
      if (onRequest) onRequest({ path: rel, status, file });
      if (status === 404) { res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found'); return; }
      const modified = new Date(Math.floor(st.mtimeMs / 1000) * 1000);
      const since = Date.parse(req.headers['if-modified-since'] || '');
      if (!Number.isNaN(since) && modified.getTime() <= since) { res.writeHead(304).end(); return; }
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                           'Content-Length': st.size, 'Last-Modified': modified.toUTCString() });
      if (req.method === 'HEAD') res.end(); else fs.createReadStream(file).pipe(res);
    });
  });
  server.on('connection', s => { sockets.add(s); s.on('close', () => sockets.delete(s)); });
  await new Promise((ok, fail) => server.once('error', fail).listen(port, '127.0.0.1', ok));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    setRoot(dir) { base = path.resolve(dir); },
    close() { for (const s of sockets) s.destroy(); return new Promise(ok => server.close(ok)); },
  };
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [dir, port] = process.argv.slice(2);
  if (!dir) { console.error('usage: node static_server.mjs DIR [PORT]'); process.exit(2); }
  const s = await serve(dir, Number(port || 0));
  console.log(s.url);
}
