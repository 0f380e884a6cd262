#!/usr/bin/env node
// Serves a built site (build-web/) on 127.0.0.1 as a static host would: gzip for the files worth
// compressing when the browser accepts it, the right types (application/wasm), no caching
// headers of its own (the service worker keeps the game). Usage: serve-web.js DIR [PORT]; port 0
// (the default) picks a free one. Prints "serving http://127.0.0.1:PORT/". Also a module:
// start(dir, port) resolves to {url, server, offline(flag)}; offline(true) refuses every request,
// as a network that is gone would.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.css': 'text/css',
};
const COMPRESSED = new Set(['.html', '.js', '.wasm', '.data', '.json', '.webmanifest', '.css']);

function start(dir, port = 0) {
  const root = path.resolve(dir);
  const gzipped = new Map();  // path -> {mtime, bytes}
  let refusing = false;
  const server = http.createServer((req, res) => {
    if (refusing) {
      req.socket.destroy();
      return;
    }
    const url = new URL(req.url, 'http://127.0.0.1');
    let file = path.join(root, decodeURIComponent(url.pathname));
    if (!file.startsWith(root)) {
      res.writeHead(403).end();
      return;
    }
    if (url.pathname.endsWith('/')) file = path.join(file, 'index.html');
    fs.stat(file, (err, stat) => {
      if (err || !stat.isFile()) {
        res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        return;
      }
      const ext = path.extname(file);
      const headers = { 'Content-Type': TYPES[ext] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
      if (COMPRESSED.has(ext) && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
        let hit = gzipped.get(file);
        if (!hit || hit.mtime !== stat.mtimeMs) {
          hit = { mtime: stat.mtimeMs, bytes: zlib.gzipSync(fs.readFileSync(file), { level: 9 }) };
          gzipped.set(file, hit);
        }
        headers['Content-Encoding'] = 'gzip';
        headers['Content-Length'] = hit.bytes.length;
        res.writeHead(200, headers).end(req.method === 'HEAD' ? undefined : hit.bytes);
        return;
      }
      headers['Content-Length'] = stat.size;
      res.writeHead(200, headers);
      if (req.method === 'HEAD') res.end();
      else fs.createReadStream(file).pipe(res);
    });
  });
  return new Promise((resolve) => {
    server.listen(port, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        server,
        offline(flag) { refusing = flag; },
      });
    });
  });
}

module.exports = { start };

if (require.main === module) {
  const [dir, port] = process.argv.slice(2);
  if (!dir) {
    console.error('usage: serve-web.js DIR [PORT]');
    process.exit(2);
  }
  start(dir, Number(port || 0)).then(({ url }) => console.log(`serving ${url}`));
}
