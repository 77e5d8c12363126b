#!/usr/bin/env node
// A plain static server for the built page, on the loopback address only:
//   node scripts/serve-web.mjs [folder] [port]     (defaults: build/web/site, 8080)
// Serves regular files below the folder and nothing else (no symbolic links, no way out of it),
// gzip-compressed when the browser asks, each with an ETag so a browser or the page's service
// worker downloads a file once and then only asks whether it changed. Answers only requests
// addressed to this machine by name (Host 127.0.0.1 or localhost), so a page elsewhere cannot
// reach it through a name that points here. A file that cannot be read is a 500 for that request;
// the server keeps serving.
import { createServer } from 'node:http';
import { lstat, readdir, readFile, realpath } from 'node:fs/promises';
import { createHash } from 'node:crypto';
import { extname, join, relative, resolve, sep, isAbsolute } from 'node:path';
import { gzipSync } from 'node:zlib';

const root = resolve(process.argv[2] || 'build/web/site');
const port = Number(process.argv[3] || process.env.PORT || 8080);
const host = '127.0.0.1';
// Files the page has are a few MB; anything far larger is not part of it.
const largestFile = 256 * 1024 * 1024;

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
// SERVE_WEB_LOG=1 prints a line per answer: method, path, status and the bytes of the body sent.
const logRequests = process.env.SERVE_WEB_LOG === '1';
const prepared = new Map();  // path -> { mtimeMs, size, etag, body, gzip }

let realRoot = root;

// The regular file the URL names, or null. Every part of the path is looked at without following
// links: a link anywhere below the folder is not served, wherever it points.
async function fileFor(urlPath) {
  let path;
  try {
    path = decodeURIComponent(urlPath.split('?')[0].split('#')[0]);
  } catch {
    return null;
  }
  if (path.includes('\0')) return null;
  const full = resolve(join(realRoot, path));
  const inside = relative(realRoot, full);
  if (inside.startsWith('..') || isAbsolute(inside)) return null;  // no way out of the folder
  let at = realRoot;
  const parts = inside === '' ? [] : inside.split(sep);
  try {
    let info = parts.length === 0 ? await lstat(at) : null;
    for (let i = 0; i < parts.length; i++) {
      at = join(at, parts[i]);
      info = await lstat(at);
      if (info.isSymbolicLink()) return null;
      if (i < parts.length - 1 && !info.isDirectory()) return null;
    }
    if (info.isDirectory()) return urlPath.endsWith('/') || parts.length === 0 ? fileFor(join(path, 'index.html')) : null;
    return info.isFile() ? { full: at, info } : null;
  } catch {
    return null;
  }
}

async function prepare(found) {
  let entry = prepared.get(found.full);
  if (entry && entry.mtimeMs === found.info.mtimeMs && entry.size === found.info.size) return entry;
  if (found.info.size > largestFile) throw new Error(`${found.full} is too large to serve (${found.info.size} bytes)`);
  const body = await readFile(found.full);
  const etag = '"' + createHash('sha256').update(body).digest('base64url').slice(0, 27) + '"';
  entry = { mtimeMs: found.info.mtimeMs, size: found.info.size, etag, body, gzip: null };
  if (body.length > 1024) entry.gzip = gzipSync(body, { level: 9 });
  prepared.set(found.full, entry);
  return entry;
}

// The Host a browser on this machine sends: the address or the name, with this server's port.
function hostAllowed(value) {
  if (!value) return false;
  const match = /^(127\.0\.0\.1|localhost)(?::(\d+))?$/i.exec(value);
  return !!match && (match[2] === undefined || Number(match[2]) === server.address().port);
}

async function answer(request, response) {
  if (!hostAllowed(request.headers.host)) {
    response.writeHead(421, { 'Content-Type': 'text/plain; charset=utf-8' }).end('Misdirected request\n');
    return;
  }
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return;
  }
  const found = await fileFor(request.url || '/');
  if (!found) {
    response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('Not found\n');
    return;
  }
  const entry = await prepare(found);
  const gzip = entry.gzip && /\bgzip\b/.test(request.headers['accept-encoding'] || '');
  // One ETag per form of the file, so a cache never mixes the packed and the plain bytes.
  const etag = gzip ? entry.etag.slice(0, -1) + '-gz"' : entry.etag;
  const headers = {
    'Content-Type': types[extname(found.full)] || 'application/octet-stream',
    // Kept, but checked with the server each time: a new build is picked up at once.
    'Cache-Control': 'no-cache',
    ETag: etag,
    'X-Content-Type-Options': 'nosniff',
  };
  if (entry.gzip) headers.Vary = 'Accept-Encoding';
  const known = (request.headers['if-none-match'] || '').split(',').map((tag) => tag.trim().replace(/^W\//, ''));
  if (known.includes(etag)) {
    response.writeHead(304, headers).end();
    return;
  }
  const body = gzip ? entry.gzip : entry.body;
  if (gzip) {
    headers['Content-Encoding'] = 'gzip';
    headers['X-Decoded-Length'] = entry.body.length;
  }
  headers['Content-Length'] = body.length;
  response.sentBytes = request.method === 'HEAD' ? 0 : body.length;
  response.writeHead(200, headers);
  response.end(request.method === 'HEAD' ? undefined : body);
}

const server = createServer((request, response) => {
  if (logRequests) {
    response.on('finish', () => {
      const sent = response.sentBytes || 0;
      console.log(`serve-web: ${request.method} ${request.url} ${response.statusCode} ${request.method === 'HEAD' ? 0 : sent}`);
    });
  }
  answer(request, response).catch((error) => {
    console.error(`serve-web: ${request.url}: ${error.message}`);
    if (!response.headersSent) response.writeHead(500, { 'Content-Type': 'text/plain; charset=utf-8' });
    response.end('The server could not read this file\n');
  });
});

server.on('error', (error) => {
  if (error.code === 'EADDRINUSE') {
    console.error(`serve-web: port ${port} is in use (another server, or a game page still being served).\n` +
                  `Pick another port: PORT=${port === 8080 ? 8081 : port + 1} ./play --web`);
  } else if (error.code === 'EACCES') {
    console.error(`serve-web: port ${port} needs more rights; pick one above 1023: PORT=8080 ./play --web`);
  } else {
    console.error(`serve-web: cannot serve on ${host}:${port}: ${error.message}`);
  }
  process.exit(1);
});

// Every file of the folder read and packed before the first answer, as a host serves files it
// compressed ahead: a first visit does not wait while the server packs the program. Files that
// cannot be packed now (too large, unreadable, links) are left to the request, which refuses them.
async function prepareAll(folder) {
  let names = [];
  try {
    names = await readdir(folder, { withFileTypes: true });
  } catch {
    return;
  }
  for (const entry of names) {
    const full = join(folder, entry.name);
    if (entry.isDirectory()) await prepareAll(full);
    if (!entry.isFile()) continue;
    try {
      const info = await lstat(full);
      if (info.size <= largestFile) await prepare({ full, info });
    } catch {
      // answered with a 500 when asked for
    }
  }
}

realpath(root).then(async (path) => {
  realRoot = path;
  await prepareAll(realRoot);
  server.listen(port, host, () => {
    console.log(`serve-web: ${root} on http://${host}:${server.address().port}/`);
  });
}, (error) => {
  console.error(`serve-web: no folder to serve at ${root}: ${error.message}`);
  process.exit(1);
});
