// Serves the web page's folder on 127.0.0.1, on a port of the system's choosing unless one is
// given, and prints the address. A file that the build also compressed goes out compressed where
// the browser takes it (brotli, else gzip); a file named by its content may be kept for good.
//   node web/serve.mjs FOLDER [PORT]
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.woff2': 'font/woff2',
  '.ttf': 'font/ttf',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8',
};

// "nuvik.0123456789ab.wasm": named by its content, so it never changes under its name.
const namedByContent = /\.[0-9a-f]{12}\.[a-z0-9]+$/;

// The encodings the browser takes, best first, of those the build made.
function encodings(request) {
  const accepted = (request.headers['accept-encoding'] || '').split(',').map((e) => e.trim().split(';')[0]);
  return [
    ['br', '.br'],
    ['gzip', '.gz'],
  ].filter(([name]) => accepted.includes(name));
}

async function firstOf(file, request) {
  for (const [name, suffix] of encodings(request)) {
    try {
      return { body: await readFile(file + suffix), encoding: name };
    } catch {
      // not compressed: the next, or the file as it is
    }
  }
  return { body: await readFile(file), encoding: undefined };
}

// A server of the folder's files; nothing outside the folder is served.
export function servePage(folder, port = 0) {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch {
      // A broken escape: the request is refused, and the server goes on.
      response.writeHead(400, { 'Content-Type': 'text/plain; charset=utf-8' }).end('Fehlerhafte Anfrage\n');
      return;
    }
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const { body, encoding } = await firstOf(file, request);
      response.writeHead(200, {
        'Content-Type': types[extname(file)] || 'application/octet-stream',
        'Cache-Control': namedByContent.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
        ...(encoding ? { 'Content-Encoding': encoding } : {}),
        Vary: 'Accept-Encoding',
      });
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('Nicht gefunden\n');
    }
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => done({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error('Aufruf: node web/serve.mjs ORDNER [PORT]');
    process.exit(2);
  }
  const { url } = await servePage(folder, Number(port || 0));
  console.log(`NUVIK-Codierung vereinfacht im Browser: ${url}`);
  console.log('Beenden mit Strg+C.');
}
