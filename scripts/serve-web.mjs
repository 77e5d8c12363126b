#!/usr/bin/env node
// A plain static server for the built page, on the loopback address only:
//   node scripts/serve-web.mjs [folder] [port]     (defaults: build/web/site, 8080)
// Serves files below the folder and nothing else, gzip-compressed when the browser asks.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

const root = resolve(process.argv[2] || 'build/web/site');
const port = Number(process.argv[3] || process.env.PORT || 8080);
const host = '127.0.0.1';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
};
const compressed = new Map();  // path -> { mtimeMs, body }

async function fileFor(urlPath) {
  let path;
  try {
    path = decodeURIComponent(urlPath.split('?')[0]);
  } catch {
    return null;
  }
  if (path.includes('\0')) return null;
  const full = resolve(join(root, path));
  if (full !== root && !full.startsWith(root + sep)) return null;  // no way out of the folder
  try {
    const info = await stat(full);
    if (info.isDirectory()) return fileFor(join(path, 'index.html'));
    return info.isFile() ? { full, info } : null;
  } catch {
    return null;
  }
}

const server = createServer(async (request, response) => {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return;
  }
  const found = await fileFor(request.url || '/');
  if (!found) {
    response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('Not found\n');
    return;
  }
  const headers = {
    'Content-Type': types[extname(found.full)] || 'application/octet-stream',
    'Cache-Control': 'no-cache',
    'X-Content-Type-Options': 'nosniff',
  };
  let body = await readFile(found.full);
  if (/\bgzip\b/.test(request.headers['accept-encoding'] || '') && body.length > 1024) {
    let entry = compressed.get(found.full);
    if (!entry || entry.mtimeMs !== found.info.mtimeMs) {
      entry = { mtimeMs: found.info.mtimeMs, body: gzipSync(body, { level: 9 }), decodedLength: body.length };
      compressed.set(found.full, entry);
    }
    body = entry.body;
    headers['Content-Encoding'] = 'gzip';
    headers['X-Decoded-Length'] = entry.decodedLength;
    headers.Vary = 'Accept-Encoding';
  }
  headers['Content-Length'] = body.length;
  response.writeHead(200, headers);
  response.end(request.method === 'HEAD' ? undefined : body);
});

server.listen(port, host, () => {
  const address = server.address();
  console.log(`serve-web: ${root} on http://${host}:${address.port}/`);
});
