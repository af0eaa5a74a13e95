// Serves the built page (build-web/) to a browser: only the page's own files, gzipped where the
// browser takes it, never cached (a rebuild shows at the next reload).
//
//   node web/serve.js DIR [--host 127.0.0.1] [--port 8080]
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const files = {
  '/': ['index.html', 'text/html; charset=utf-8'],
  '/index.html': ['index.html', 'text/html; charset=utf-8'],
  '/page.js': ['page.js', 'text/javascript; charset=utf-8'],
  '/tidewatch.js': ['tidewatch.js', 'text/javascript; charset=utf-8'],
  '/tidewatch.wasm': ['tidewatch.wasm', 'application/wasm'],
  '/tidewatch.data': ['tidewatch.data', 'application/octet-stream'],
};

function serve(dir, host, port, onListening) {
  const gzipped = new Map();  // file name -> { mtime, bytes }
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://page');
    const entry = files[url.pathname];
    if ((req.method !== 'GET' && req.method !== 'HEAD') || !entry) {
      res.writeHead(entry ? 405 : 404, { 'Content-Type': 'text/plain' });
      res.end(entry ? 'GET only\n' : 'not here\n');
      return;
    }
    const [name, type] = entry;
    const file = path.join(dir, name);
    let stat;
    try {
      stat = fs.statSync(file);
    } catch (e) {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not built\n');
      return;
    }
    const headers = { 'Content-Type': type, 'Cache-Control': 'no-cache',
                      'X-Content-Type-Options': 'nosniff' };
    let body;
    if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      let cached = gzipped.get(name);
      if (!cached || cached.mtime !== stat.mtimeMs) {
        cached = { mtime: stat.mtimeMs, bytes: zlib.gzipSync(fs.readFileSync(file), { level: 9 }) };
        gzipped.set(name, cached);
      }
      body = cached.bytes;
      headers['Content-Encoding'] = 'gzip';
    } else {
      body = fs.readFileSync(file);
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
  });
  server.listen(port, host, () => onListening && onListening(server));
  return server;
}

module.exports = { serve };

if (require.main === module) {
  const argv = process.argv.slice(2);
  const dir = argv[0];
  let host = '127.0.0.1';
  let port = 8080;
  for (let i = 1; i < argv.length; i += 2) {
    if (argv[i] === '--host') host = argv[i + 1];
    else if (argv[i] === '--port') port = Number(argv[i + 1]);
  }
  if (!dir || !Number.isInteger(port)) {
    console.error('usage: node web/serve.js DIR [--host ADDR] [--port N]');
    process.exit(2);
  }
  serve(dir, host, port, (server) => {
    const at = server.address();
    const shown = at.family === 'IPv6' ? `[${at.address}]` : at.address;
    console.log(`Tidewatch is served at http://${shown}:${at.port}/ (Ctrl-C stops)`);
  });
}
